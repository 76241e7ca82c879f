/*
 * Starts the real game scene from a chosen past and gives the tests short ways to act on it and
 * read it. The constructor registers the fake services, writes the stored dates and variables, and
 * only then loads the table. Clicks and the back key let the scene settle first; time away is a
 * pause, a step of the clock and a resume.
 */
#include "RewardsScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Settings.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/UiTestDriver.h"
#include "game/foundation/DumpSections.h"
#include "game/localization/LocalizationManager.h"
#include "game/progression/DailyRewardManager.h"
#include "game/progression/PlayerPropertiesManager.h"
#include "game/progression/RewardManager.h"

#include <gtest/gtest.h>

namespace game::test {

RewardsScene::RewardsScene(const Start& start) {
    LocalizationManager::Instance()->SelectLanguageInLoading("English");
    engine::GameObject& tools = engine::GameObject::Create("TestServices");
    // The services must outlive the scene load further down, since the scene and the accessors go
    // on using them.
    engine::DontDestroyOnLoad(tools);
    clock_ = &tools.AddComponent<ManualClock>();
    analytics_ = &tools.AddComponent<RecordingAnalytics>();
    if (start.ads) {
        // Without an ending in the start, ads_ stays null and ads() must not be called.
        ads_ = &tools.AddComponent<ScriptedAds>(*start.ads);
        ads_->ready = start.videoReady;
    }
    engine::Settings::SetInt(PlayerPropertiesManager::kFirstTimeKey, 1);
    // Before() reads the clock, so the clock is added above. An absent value writes no key, which
    // is how a first start looks.
    if (start.offlineAway) engine::Settings::SetString(RewardManager::kLastOpenedKey, Before(*start.offlineAway));
    if (start.dailyAway) engine::Settings::SetString(DailyRewardManager::kClaimedDateKey, Before(*start.dailyAway));
    variable("PlayerCoins").SetRuntimeValue(start.coins);
    variable("CurrentCoinGeneratorCapacity").SetRuntimeValue(start.cap);
    table_.Load();
    table_.ClearTable();
    Settle();
}

RewardManager& RewardsScene::rewards() const { return *table_.Find<RewardManager>(); }

DailyRewardManager& RewardsScene::daily() const { return *table_.Find<DailyRewardManager>(); }

void RewardsScene::AwayFor(long long seconds) {
    table_.runtime().SetApplicationPaused(true);
    // The clock moves between pause and resume, so the pause sees the old time and the resume the
    // new one. Running frames does not move it.
    clock_->now.value += std::chrono::seconds(seconds);
    table_.runtime().SetApplicationPaused(false);
}

bool RewardsScene::Click(std::string_view path) {
    Settle();
    return engine::UiTestDriver::Click(path);
}

void RewardsScene::Back() {
    Settle();
    // The key is only injected here; the frame after it lets the scene handle it.
    table_.input().InjectBackKey();
    table_.Frame();
}

bool RewardsScene::Active(std::string_view path) const {
    const engine::GameObject* object = engine::GameObject::Find(path);
    return object && object->activeInHierarchy();
}

std::string RewardsScene::Text(std::string_view path) const {
    const engine::GameObject* object = engine::GameObject::Find(path);
    const auto* label = object ? object->GetComponent<engine::RtlText>() : nullptr;
    // A missing label fails the test but does not end it, so an empty text is returned instead of
    // reading through null.
    EXPECT_NE(label, nullptr) << path;
    return label ? label->text() : std::string();
}

nlohmann::ordered_json RewardsScene::Dump() const {
    nlohmann::ordered_json dump;
    DumpSections::Current()->WriteInto(dump);
    return dump;
}

std::string RewardsScene::Before(long long seconds) const {
    return DateTime{clock_->now.value - std::chrono::seconds(seconds)}.ToText();
}

}  // namespace game::test
