/*
 * Stores what the test network is told about its units in two ordered lists, one for availability
 * and one for endings, and works out which setting holds for a unit. Both setters go through Add,
 * which removes the entries the new one makes pointless and appends it; both getters go through
 * Find, which searches from the newest entry back, and use a default when nothing matches. The
 * name tables supply the text for the JSON that Dump builds.
 */
#include "services/ads/TestAdSettings.h"

#include <algorithm>
#include <array>

namespace services {

namespace {
// The Name functions index these tables by the enumerator's value without a bounds check, so order
// and length must follow the enums; an enumerator added without a name here would read past the
// end.
constexpr std::array<std::string_view, 3> kNetworkNames = {"Admob", "Tapsell", "Appodeal"};
constexpr std::array<std::string_view, 3> kFormatNames = {"Banner", "Interstitial", "Rewarded"};
constexpr std::array<std::string_view, 3> kAvailabilityNames = {"Ready", "None", "LoadFail"};
constexpr std::array<std::string_view, 4> kEndingNames = {"Complete", "Fail", "Cancel", "Close"};

// `wide` covers `narrow` when every part it names is named alike by `narrow`.
template <class T>
bool Covers(const std::optional<T>& wide, const std::optional<T>& narrow) {
    // A named `wide` against an empty `narrow` compares unequal, which is right: "Tapsell only"
    // does not cover "any network".
    return !wide || wide == narrow;
}

// All three parts must cover. {Admob, any, any} covers {Admob, Rewarded, any}, but not {any,
// Rewarded, any}, which it only overlaps.
bool Covers(const TestAdSelector& wide, const TestAdSelector& narrow) {
    return Covers(wide.network, narrow.network) && Covers(wide.format, narrow.format) &&
           Covers(wide.unitId, narrow.unitId);
}

nlohmann::ordered_json ToJson(const TestAdSelector& selector) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // An empty part is written as null rather than left out, so every entry has the same keys.
    json["network"] = selector.network ? nlohmann::ordered_json(Name(*selector.network)) : nullptr;
    json["format"] = selector.format ? nlohmann::ordered_json(Name(*selector.format)) : nullptr;
    json["unit"] = selector.unitId ? nlohmann::ordered_json(*selector.unitId) : nullptr;
    return json;
}
}  // namespace

std::string_view Name(AdNetworkName network) { return kNetworkNames[static_cast<std::size_t>(network)]; }
std::string_view Name(AdFormat format) { return kFormatNames[static_cast<std::size_t>(format)]; }
std::string_view Name(TestAdAvailability availability) {
    return kAvailabilityNames[static_cast<std::size_t>(availability)];
}
std::string_view Name(TestAdEnding ending) { return kEndingNames[static_cast<std::size_t>(ending)]; }

nlohmann::ordered_json ToJson(const TestAdUnit& unit) {
    // nlohmann turns a list of pairs that each begin with a string into an object, so this is one
    // object with three keys, not nested arrays.
    return {{"network", Name(unit.network)}, {"format", Name(unit.format)}, {"unit", unit.unitId}};
}

void TestAdSettings::SetAvailability(const TestAdSelector& selector, TestAdAvailability availability) {
    Add(availability_, selector, availability);
}

void TestAdSettings::SetEnding(const TestAdSelector& selector, TestAdShowEnding ending) {
    Add(endings_, selector, ending);
}

TestAdAvailability TestAdSettings::AvailabilityOf(const TestAdUnit& unit) const {
    const TestAdAvailability* found = Find(availability_, unit);
    return found ? *found : TestAdAvailability::None;
}

TestAdShowEnding TestAdSettings::EndingOf(const TestAdUnit& unit) const {
    const TestAdShowEnding* found = Find(endings_, unit);
    return found ? *found : TestAdShowEnding{};
}

bool TestAdSettings::Matches(const TestAdSelector& selector, const TestAdUnit& unit) {
    return (!selector.network || *selector.network == unit.network) &&
           (!selector.format || *selector.format == unit.format) && (!selector.unitId || *selector.unitId == unit.unitId);
}

// Entries keep the list's order, oldest first, so for a given unit the last matching entry is the
// one in force.
nlohmann::ordered_json TestAdSettings::Dump() const {
    nlohmann::ordered_json availability = nlohmann::ordered_json::array();
    for (const auto& setting : availability_) {
        nlohmann::ordered_json entry = ToJson(setting.selector);
        entry["availability"] = Name(setting.value);
        availability.push_back(std::move(entry));
    }
    nlohmann::ordered_json endings = nlohmann::ordered_json::array();
    for (const auto& setting : endings_) {
        nlohmann::ordered_json entry = ToJson(setting.selector);
        entry["ending"] = Name(setting.value.ending);
        entry["after"] = setting.value.afterSeconds ? nlohmann::ordered_json(*setting.value.afterSeconds) : nullptr;
        endings.push_back(std::move(entry));
    }
    return {{"availability", std::move(availability)}, {"endings", std::move(endings)}};
}

template <class V>
void TestAdSettings::Add(std::vector<Setting<V>>& settings, const TestAdSelector& selector, V value) {
    // Erasing must come before the push, since a selector covers itself and the new setting would
    // be removed too. With Rewarded = Ready followed by everything = None, only the second stays;
    // in the reverse order both stay, and rewarded units find Ready first. Repeating a selector
    // replaces its entry instead of growing the list.
    std::erase_if(settings, [&selector](const Setting<V>& earlier) { return Covers(selector, earlier.selector); });
    settings.push_back({selector, std::move(value)});
}

template <class V>
const V* TestAdSettings::Find(const std::vector<Setting<V>>& settings, const TestAdUnit& unit) {
    const auto last = std::find_if(settings.rbegin(), settings.rend(),
                                   [&unit](const Setting<V>& setting) { return Matches(setting.selector, unit); });
    // The pointer leads into the vector and is good only until the next Add; both callers copy the
    // value at once.
    return last == settings.rend() ? nullptr : &last->value;
}

}  // namespace services
