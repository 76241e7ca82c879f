/*
 * Gathers the offline, daily, chest and notification states into one JSON section, built afresh
 * each time the registered function is called. Without a reward manager in the scene the whole
 * section is null; without a daily manager only the daily part is. The notifications come from a
 * function that the caller hands to Register.
 */
#include "game/progression/RewardsDump.h"

#include "engine/core/ObjectQueries.h"
#include "engine/platform/Settings.h"
#include "game/progression/ChestManager.h"
#include "game/progression/DailyRewardManager.h"
#include "game/progression/RewardManager.h"
#include "game/progression/StoredDate.h"
#include "game/services/ServiceCalls.h"

#include <utility>

namespace game {
namespace {
using Document = nlohmann::ordered_json;

// Indexed by the value of RewardManager::OfflinePopup, so the order must match the enum and a new
// state needs its text here.
constexpr const char* kPopupStates[] = {"none", "queued", "shown"};
constexpr const char* kDailyTypes[] = {"gems", "coins", "fillShake", "collectable", "RandomPowerup"};

// The stored text as it is (null when absent): the dump never writes what it reads.
Document StoredText(const char* key) {
    if (!engine::Settings::HasKey(key)) return nullptr;
    return engine::Settings::GetString(key);
}

Document Reward(const DailyReward& reward) {
    const auto type = static_cast<std::size_t>(reward.Type);
    // A type outside the five texts is written as its plain number, so a value of 5 shows as 5.
    return {{"type", type < std::size(kDailyTypes) ? Document(kDailyTypes[type]) : Document(static_cast<int>(type))},
            {"value", reward.Value}};
}

Document Offline(RewardManager& rewards) {
    return {{"storedDate", StoredText(RewardManager::kLastOpenedKey)},
            {"amount", rewards.OfflineRewardCoinsCount()},
            {"popup", kPopupStates[static_cast<int>(rewards.OfflinePopupState())]},
            {"notificationAsked", rewards.RechargeNotificationScheduled()},
            {"speed", rewards.OfflineSpeed()},
            {"cap", rewards._offlineRewardCap}};
}

Document Daily() {
    const DailyRewardManager* daily = engine::FindObjectOfType<DailyRewardManager>();
    if (!daily) return nullptr;
    const auto stored = DateTime::Parse(engine::Settings::GetString(DailyRewardManager::kClaimedDateKey));
    const DateTime now = ServiceCalls::Now();
    // A date that does not parse or lies ahead of now does not count as a claim, nor does one that
    // is kDaySeconds old or older.
    const bool claimed = stored && stored->value <= now.value &&
                         StoredDate::SecondsBetween(*stored, now) < DailyRewardManager::kDaySeconds;
    Document set = Document::array();
    for (const DailyReward& reward : daily->Rewards()) set.push_back(Reward(reward));
    return {{"storedDate", StoredText(DailyRewardManager::kClaimedDateKey)},
            {"claimed", claimed},
            {"set", std::move(set)},
            {"current", daily->PanelShown() ? Reward(daily->CurrentReward()) : Document()},
            {"powerupIndex", daily->PowerupIndex()},
            {"reRollsLeft", daily->ReRollsLeft()},
            {"panelShown", daily->PanelShown()}};
}
}  // namespace

Document RewardsDump::Section(const DumpSections::Section& notifications) {
    RewardManager* rewards = engine::FindObjectOfType<RewardManager>();
    if (!rewards) return nullptr;
    return {{"offline", Offline(*rewards)},
            {"daily", Daily()},
            {"chest", ChestManager::DumpState()},
            {"notifications", notifications ? notifications() : Document::array()}};
}

void RewardsDump::Register(DumpSections& sections, DumpSections::Section notifications) {
    // The function is moved into the stored one and lives as long as it does. The managers are
    // looked up at each dump, not at registration.
    sections.Add("rewards", [notifications = std::move(notifications)] { return Section(notifications); });
}

}  // namespace game
