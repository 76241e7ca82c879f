// Plays the whole game headless with an autoplayer that takes every ad offer, the desktop
// test networks ready and ending each show at random, and checks that the ads paid what they
// served: by feature, the shows that completed (the ads manager's completions, each credited
// to the feature whose button asked for that request) against the rewards the feature paid
// (its own evidence: the analytics design and resource events of the save folder, the
// power-up starts by ad, the level-up reward raised doubled, the daily re-rolls used). Now
// and then the player spends every coin, leaves the game and comes back later (the game
// restarts with the network clock moved on), so the offline popup (it pays only below the
// generator's cap), a new day's panel and the no-coins dialogue come, and their ad buttons
// are taken. A fresh save folder in the temporary folder; the same seed prints the
// same.
//
//   ads_hour [--data DIR] [--seed S] [--seconds N] [--away-every N] [--away-for N]
//
// Exits with 1 when a feature paid other than its completed shows, a result reached no
// request, a completion came with no feature's request in flight, or a request or the loading
// overlay was still up once the last show had had time to end.
#include "engine/core/ObjectQueries.h"
#include "game/ads/AdsManager.h"
#include "game/foundation/AssetRegistry.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/IntGameEvent.h"
#include "game/powerups/PowerUpManager.h"
#include "game/progression/DailyRewardManager.h"
#include "game/progression/RewardManager.h"
#include "game/scenes/AutoPlayer.h"
#include "game/scenes/GameSession.h"
#include "game/services/ServiceCalls.h"
#include "game/ui/GeneralPopupsManager.h"
#include "services/analytics/DesktopAnalytics.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Offer = game::AutoPlayer::Offer;

constexpr float kFrame = 1.0f / 60.0f;
// After the run, the last show is given the manager's show bound and a little more to end.
constexpr double kSettleMargin = 10.0;
constexpr const char* kLevelUpRewardEvent = "LevelUpRewardEvent";
constexpr const char* kGamePlayPause = "GamePlayPause";
constexpr const char* kPlayerCoins = "PlayerCoins";
// Game seconds the player plays on with no coins before leaving, so the no-coins dialogue comes.
constexpr double kBrokeSeconds = 30.0;
constexpr int kDoubled = 2;

struct Counts {
    int pressed = 0;
    int completed = 0;
    int paid = 0;
};

std::size_t Index(Offer offer) { return static_cast<std::size_t>(offer); }

std::filesystem::path FreshSaveFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ads_hour-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

class AdsHour {
public:
    AdsHour(const std::string& dataDir, std::uint32_t seed, std::filesystem::path saveDir)
        : saveDir_(std::move(saveDir)), session_(Config(dataDir, seed, saveDir_)) {}

    // False, with the reason on the error stream, when the game did not start or the ads are not there.
    bool Play(double seconds, double awayEvery, std::int64_t awayFor) {
        session_.Start();
        if (!session_.SetAds("ready") || !session_.SetAds("random")) return Fail("the test ad network did not start");
        session_.SetAutoplayOffers(true);
        ListenToLevelUpRewards();
        double sinceAway = 0.0;
        bool broke = false;
        for (double elapsed = 0.0; elapsed < seconds; elapsed += kFrame, sinceAway += kFrame) {
            if (!broke && sinceAway >= awayEvery - kBrokeSeconds) {
                session_.SetVariable(kPlayerCoins, "0");
                broke = true;
            }
            if (sinceAway >= awayEvery && Settled()) {
                GoAway(awayFor);
                sinceAway = 0.0;
                broke = false;
            }
            Step();
        }
        // The player stops taking offers; whatever is in flight is left to end.
        session_.SetAutoplayOffers(false);
        const game::AdsManager* manager = game::AdsManager::Instance();
        if (!manager) return Fail("no ads manager");
        const double bound = manager->_showTimeout + kSettleMargin;
        for (double elapsed = 0.0; elapsed < bound && Ads()["request"].is_object(); elapsed += kFrame) Step();
        end_ = Ads();
        overlayShown_ = OverlayShown();
        session_.Close();
        CountAnalytics();
        return true;
    }

    // False on any mismatch; prints the table either way.
    bool Report(std::uint32_t seed, double seconds) const {
        fmt::print("ads_hour: seed {}, {} s of game time\n", seed, seconds);
        fmt::print("{:<18} {:>8} {:>10} {:>6}\n", "feature", "pressed", "completed", "paid");
        bool sound = true;
        for (std::size_t i = 0; i < counts_.size(); ++i) {
            const Counts& row = counts_[i];
            const bool match = row.completed == row.paid;
            sound = sound && match;
            fmt::print("{:<18} {:>8} {:>10} {:>6}{}\n", game::AutoPlayer::OfferName(static_cast<Offer>(i)), row.pressed,
                       row.completed, row.paid, match ? "" : "  MISMATCH");
        }
        const nlohmann::ordered_json& results = end_["results"];
        const int orphaned = results.value("orphaned", 0);
        const bool requestLeft = end_["request"].is_object();
        fmt::print("results: completed {}, failed {}, cancelled {}, orphaned {}\n", results.value("completed", 0),
                   results.value("failed", 0), results.value("cancelled", 0), orphaned);
        fmt::print("unattributed completions {}; at the end: request {}, overlay {}\n", unattributed_,
                   requestLeft ? "in flight" : "none", overlayShown_ ? "up" : "down");
        return sound && orphaned == 0 && unattributed_ == 0 && !requestLeft && !overlayShown_;
    }

private:
    static game::GameConfig Config(const std::string& dataDir, std::uint32_t seed, const std::filesystem::path& saveDir) {
        game::GameConfig config;
        config.dataDir = dataDir;
        config.saveDir = saveDir;
        config.seed = seed;
        config.accountAnswer = game::AccountStatus::Guest;
        config.answerPanels = true;
        return config;
    }

    static bool Fail(const std::string& why) {
        fmt::print(stderr, "ads_hour: {}\n", why);
        return false;
    }

    static nlohmann::ordered_json Ads() {
        const game::AdsManager* manager = game::AdsManager::Instance();
        return manager ? manager->Dump() : nlohmann::ordered_json();
    }

    static bool OverlayShown() {
        const game::GeneralPopupsManager* popups = game::GeneralPopupsManager::Instance();
        const engine::GameObject* overlay = popups ? popups->_loading_go.Get() : nullptr;
        return overlay && overlay->activeInHierarchy();
    }

    // No ad is showing and no offline popup waits: leaving then cuts nothing short.
    static bool Settled() {
        const game::RewardManager* rewards = engine::FindObjectOfType<game::RewardManager>();
        const bool offlineWaits = rewards && rewards->OfflinePopupState() != game::RewardManager::OfflinePopup::None;
        return !offlineWaits && !Ads()["request"].is_object();
    }

    // The game is left and started again `seconds` later, as the loading scene starts it.
    void GoAway(std::int64_t seconds) {
        session_.MoveClock(seconds);
        const auto* assets = session_.runtime().FindModule<game::AssetRegistry>();
        game::ServiceCalls::RestartTheGame(
            assets ? dynamic_cast<game::BoolVariable*>(assets->Find(kGamePlayPause)) : nullptr);
    }

    // One request runs at a time and the player presses only while none is up, so a
    // completion belongs to the request of the press before it.
    void Step() {
        session_.Frame(kFrame);
        const nlohmann::ordered_json ads = Ads();
        const int completed = ads.is_object() ? ads["results"].value("completed", 0) : completed_;
        for (; completed_ < completed; ++completed_) {
            if (asking_) {
                ++counts_[Index(*asking_)].completed;
            } else {
                ++unattributed_;
            }
        }
        if (ads.is_object() && !ads["request"].is_object()) asking_.reset();
        CountPresses();
        CountReRolls();
        CountPowerUpsByAd();
        WatchOfflinePopup();
    }

    // The amount each offline popup owed when it went, in the order they went.
    void WatchOfflinePopup() {
        const game::RewardManager* rewards = engine::FindObjectOfType<game::RewardManager>();
        if (!rewards) return;
        const bool shown = rewards->OfflinePopupState() == game::RewardManager::OfflinePopup::Shown;
        if (shown) owedOffline_ = rewards->OfflineRewardCoinsCount();
        if (!shown && owedOffline_) offlineOwed_.push_back(*std::exchange(owedOffline_, std::nullopt));
    }

    void CountPresses() {
        const game::AutoPlayer* player = engine::FindObjectOfType<game::AutoPlayer>();
        if (!player) return;
        for (std::size_t i = 0; i < counts_.size(); ++i) {
            const int presses = player->Presses(static_cast<Offer>(i));
            if (presses == counts_[i].pressed) continue;
            counts_[i].pressed = presses;
            asking_ = static_cast<Offer>(i);
        }
    }

    // Each completed re-roll uses one of the day's re-rolls.
    void CountReRolls() {
        const game::DailyRewardManager* daily = engine::FindObjectOfType<game::DailyRewardManager>();
        if (!daily) return;
        const int left = daily->ReRollsLeft();
        if (reRollsLeft_ && left < *reRollsLeft_) counts_[Index(Offer::DailyReRoll)].paid += *reRollsLeft_ - left;
        reRollsLeft_ = left;
    }

    void ListenToLevelUpRewards() {
        const auto* assets = session_.runtime().FindModule<game::AssetRegistry>();
        auto* event = assets ? dynamic_cast<game::IntGameEvent*>(assets->Find(kLevelUpRewardEvent)) : nullptr;
        if (!event) return;
        event->RegisterFunction(engine::Action<int>::Of([this](int factor) {
            if (factor == kDoubled) ++counts_[Index(Offer::LevelUpDouble)].paid;
        }));
    }

    // Each game start has its own power-up manager, counting from 0.
    void CountPowerUpsByAd() {
        game::PowerUpManager* powerUps = game::PowerUpManager::Instance();
        if (!powerUps) return;
        if (powerUps != powerUps_.Get()) {
            powerUpsBefore_ = counts_[Index(Offer::PowerUp)].paid;
            powerUps_ = *powerUps;
        }
        counts_[Index(Offer::PowerUp)].paid = powerUpsBefore_ + powerUps->Dump()["starts"].value("ad", 0);
    }

    // The offers' completions are design events; an offline payment is a coin resource event,
    // doubled when it is twice what its popup owed.
    void CountAnalytics() {
        std::ifstream log(saveDir_ / services::DesktopAnalytics::kLogFile);
        std::size_t offlinePaid = 0;
        for (std::string line; std::getline(log, line);) {
            const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
            if (!record.is_object()) continue;
            if (record.value("itemId", "") == "OfflineCoinReward") {
                const double amount = record.value("amount", 0.0);
                const int owed = offlinePaid < offlineOwed_.size() ? offlineOwed_[offlinePaid] : 0;
                if (owed > 0 && amount == kDoubled * static_cast<double>(owed)) ++counts_[Index(Offer::OfflineDouble)].paid;
                ++offlinePaid;
            }
            const std::string name = record.value("name", "");
            if (name == "SpecialOffersAds:Collectable:CompeletedWithAds") ++counts_[Index(Offer::Prize)].paid;
            if (name == "SpecialOffersAds:SpecialCoins:CompeletedWithAds") ++counts_[Index(Offer::SpecialCoin)].paid;
            if (name == "SpecialOffersAds:AdCoins:CompeletedWithAds") ++counts_[Index(Offer::Coins)].paid;
        }
    }

    std::filesystem::path saveDir_;
    game::GameSession session_;
    std::array<Counts, game::AutoPlayer::kOfferCount> counts_{};
    // The feature whose request is in flight.
    std::optional<Offer> asking_;
    int completed_ = 0;
    int unattributed_ = 0;
    std::optional<int> reRollsLeft_;
    engine::Ref<game::PowerUpManager> powerUps_;
    int powerUpsBefore_ = 0;
    std::optional<int> owedOffline_;
    std::vector<int> offlineOwed_;
    nlohmann::ordered_json end_;
    bool overlayShown_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Plays the game taking every ad offer and checks the ads paid what they served"};
    std::string dataDir = COINPUSHER_DATA_DIR;
    std::uint32_t seed = 1;
    double seconds = 3600.0;
    double awayEvery = 600.0;
    // A day and an hour: a new day's panel, and the most the offline reward pays.
    std::int64_t awayFor = 90000;
    cli.add_option("--data", dataDir, "The game's data folder")->check(CLI::ExistingDirectory);
    cli.add_option("--seed", seed, "Seeds the game and the networks' endings");
    cli.add_option("--seconds", seconds, "Game seconds to play")->check(CLI::PositiveNumber);
    cli.add_option("--away-every", awayEvery, "Game seconds between two times away")->check(CLI::PositiveNumber);
    cli.add_option("--away-for", awayFor, "Clock seconds each time away")->check(CLI::PositiveNumber);
    CLI11_PARSE(cli, argc, argv);
    // Standard output carries the table; the log goes to standard error, and only its
    // warnings and errors.
    spdlog::set_default_logger(spdlog::stderr_color_mt("ads_hour"));
    spdlog::set_level(spdlog::level::warn);

    const std::filesystem::path saveDir = FreshSaveFolder();
    if (saveDir.empty()) {
        fmt::print(stderr, "ads_hour: no temporary save folder\n");
        return 1;
    }
    bool sound = false;
    {
        AdsHour run(dataDir, seed, saveDir);
        sound = run.Play(seconds, awayEvery, awayFor) && run.Report(seed, seconds);
    }
    std::error_code ignored;
    std::filesystem::remove_all(saveDir, ignored);
    return sound ? 0 : 1;
}
