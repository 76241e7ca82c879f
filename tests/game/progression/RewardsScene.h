#pragma once

#include "../table/TableScene.h"
#include "ProgressionFakes.h"
#include "game/foundation/DateTime.h"
#include "game/services/INetworkClock.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {
class DailyRewardManager;
class RewardManager;
}  // namespace game

namespace game::test {

// "Now" as the test sets it.
class ManualClock final : public engine::ComponentOf<ManualClock>, public INetworkClock {
public:
    void Awake() override { engine::Services::Register<INetworkClock>(*this); }
    DateTime CurrentTime() override { return now; }
    DateTime now{std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours{9}};
};

// The real game scene, in English, on a clock the test moves, for a player who has played
// before: the stored dates, the coins and the generator's cap are what the test gives
// before the scene starts.
class RewardsScene {
public:
    struct Start {
        // Seconds since each stored date; none leaves the key absent.
        std::optional<long long> offlineAway;
        std::optional<long long> dailyAway;
        int coins = 10;
        int cap = 50;
        // How rewarded videos end; none: no ads at all.
        std::optional<ScriptedAds::Ending> ads;
        // A video is ready as the scene starts.
        bool videoReady = true;
    };

    static constexpr const char* kOffline = "Popups/OfflineReward";
    static constexpr const char* kCollect = "Popups/OfflineReward/Panel/Collect";
    static constexpr const char* kDouble = "Popups/OfflineReward/Panel/Double";
    static constexpr const char* kDaily = "Popups/DailyReward";
    static constexpr const char* kDailyCollect = "Popups/DailyReward/Panel/Collect";
    static constexpr const char* kReRoll = "Popups/DailyReward/Panel/ReRoll";

    explicit RewardsScene(const Start& start);

    TableScene& table() { return table_; }
    ManualClock& clock() { return *clock_; }
    RecordingAnalytics& analytics() { return *analytics_; }
    // The scene's ads; only when the start gave them.
    ScriptedAds& ads() { return *ads_; }
    RewardManager& rewards() const;
    DailyRewardManager& daily() const;
    IntVariable& variable(std::string_view name) { return *table_.assets().Get<IntVariable>(std::string(name)); }
    int coins() { return variable("PlayerCoins").RuntimeValue(); }

    // The application goes to the background for `seconds` of the clock and comes back.
    void AwayFor(long long seconds);
    void Settle() { table_.Run(1.0); }
    bool Click(std::string_view path);
    void Back();
    bool Active(std::string_view path) const;
    std::string Text(std::string_view path) const;
    nlohmann::ordered_json Dump() const;
    // The clock's now, less `seconds`, as stored.
    std::string Before(long long seconds) const;

private:
    TableScene table_;
    ManualClock* clock_ = nullptr;
    RecordingAnalytics* analytics_ = nullptr;
    ScriptedAds* ads_ = nullptr;
};

}  // namespace game::test
