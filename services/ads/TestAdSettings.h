#pragma once

#include "services/ads/AdFormat.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

enum class AdNetworkName { Admob, Tapsell, Appodeal };

// Which units a setting of the test network applies to; an empty part matches every unit.
struct TestAdSelector {
    std::optional<AdNetworkName> network = std::nullopt;
    std::optional<AdFormat> format = std::nullopt;
    std::optional<std::string> unitId = std::nullopt;
};

enum class TestAdAvailability { Ready, None, LoadFail };
enum class TestAdEnding { Complete, Fail, Cancel, Close };

std::string_view Name(AdNetworkName network);
std::string_view Name(AdFormat format);
std::string_view Name(TestAdAvailability availability);
std::string_view Name(TestAdEnding ending);

// One ad unit as the network knows it: Admob units by unit id, Tapsell zones by zone id,
// Appodeal's single unit of each type as "0".
struct TestAdUnit {
    AdNetworkName network = AdNetworkName::Admob;
    AdFormat format = AdFormat::Rewarded;
    std::string unitId;

    bool operator==(const TestAdUnit&) const = default;
};

nlohmann::ordered_json ToJson(const TestAdUnit& unit);

// How a show ends, and after how many real seconds (none: the ending's own delay).
struct TestAdShowEnding {
    TestAdEnding ending = TestAdEnding::Complete;
    std::optional<double> afterSeconds;
};

// What the test network is told about its units, kept as a list of settings in the order
// given: a unit follows the last setting whose selector matches it, so a later setting
// overrides an earlier one only where they overlap.
class TestAdSettings {
public:
    void SetAvailability(const TestAdSelector& selector, TestAdAvailability availability);
    void SetEnding(const TestAdSelector& selector, TestAdShowEnding ending);

    // None (no ad ready) for a unit no setting names.
    TestAdAvailability AvailabilityOf(const TestAdUnit& unit) const;
    // Complete for a unit no setting names.
    TestAdShowEnding EndingOf(const TestAdUnit& unit) const;

    static bool Matches(const TestAdSelector& selector, const TestAdUnit& unit);

    nlohmann::ordered_json Dump() const;

private:
    template <class V>
    struct Setting {
        TestAdSelector selector;
        V value;
    };

    // A new setting hides every earlier one whose units it covers: those are dropped.
    template <class V>
    static void Add(std::vector<Setting<V>>& settings, const TestAdSelector& selector, V value);
    template <class V>
    static const V* Find(const std::vector<Setting<V>>& settings, const TestAdUnit& unit);

    std::vector<Setting<TestAdAvailability>> availability_;
    std::vector<Setting<TestAdShowEnding>> endings_;
};

}  // namespace services
