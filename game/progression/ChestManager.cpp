/*
 * Gives out chests one at a time and remembers the uncollected ones in the settings. ChestReward
 * records the chest in _owed and stores the list, then Present opens it, or queues it while _open
 * names another. The popup receives an action that leads to Collected, which strikes the chest
 * off, pays it and opens the next one waiting. Start sends the chests left by an earlier run down
 * the same path. A chest is known by its index in the sorted list, so Awake has to sort before an
 * index is used.
 */
#include "game/progression/ChestManager.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/Json.h"
#include "engine/platform/Settings.h"
#include "game/foundation/GeneralFunctions.h"
#include "game/progression/ChestCollectPopup.h"
#include "game/services/IRewardManager.h"

#include <algorithm>

namespace game {

engine::RegisteredStatic<engine::Ref<ChestManager>> ChestManager::_instance;

ChestManager* ChestManager::Instance() { return _instance->Get(); }

nlohmann::ordered_json ChestManager::DumpState() {
    const ChestManager* manager = Instance();
    const ChestCollectPopup* popup = manager ? manager->_chestCollectPopup.Get() : nullptr;
    if (!popup || popup->state() == ChestCollectPopup::State::Hidden) return nullptr;
    // Indexed by the popup's State, so the names must keep the enum's order, from Hidden at 0 to
    // Opened at 3.
    static constexpr const char* kStates[] = {"hidden", "closed", "opening", "opened"};
    return {{"index", manager->_open},
            {"state", kStates[static_cast<int>(popup->state())]},
            {"cards", popup->CardTexts()},
            {"waiting", manager->_waiting}};
}

void ChestManager::Awake() {
    // The sort fixes what an index means, for callers and for the stored list alike. Tiers needing
    // 300, 100 and 200 become 100, 200, 300, so index 0 needs the least; equal scores keep their
    // order from the data.
    std::stable_sort(_chestsInformation.begin(), _chestsInformation.end(),
                     [](const ChestInformation& a, const ChestInformation& b) {
                         return a.ScoreNeededToUnlock < b.ScoreNeededToUnlock;
                     });
    _instance = engine::Ref<ChestManager>(*this);
    engine::Services::Register<IChests>(*this);
}

void ChestManager::Start() {
    // The stored list is read once, before the loop, because without a popup Present reaches
    // StoreOwed, which rewrites the same key.
    for (const int chestIndex : LoadOwed()) {
        if (!Valid(chestIndex)) {
            engine::Log::Warning("Chests: the chest {} owed from an earlier run is not one of {}; it is dropped",
                                 chestIndex, _chestsInformation.size());
            continue;
        }
        engine::Log::Info("Chests: chest {} given in an earlier run opens again", chestIndex);
        _owed.push_back(chestIndex);
        Present(chestIndex);
    }
    // Writes the list back without the dropped indexes; if nothing is owed any more, the key goes
    // too.
    StoreOwed();
}

void ChestManager::OnDestroy() { engine::Services::Unregister<IChests>(*this); }

void ChestManager::ChestReward(int chestIndex) {
    if (!Valid(chestIndex)) {
        engine::Log::Warning("Chests: there is no chest {} of {}; nothing opens", chestIndex,
                             _chestsInformation.size());
        return;
    }
    // Recorded and stored before the popup shows, so the chest is already owed if the run ends
    // while it is on screen.
    _owed.push_back(chestIndex);
    StoreOwed();
    Present(chestIndex);
}

void ChestManager::Present(int chestIndex) {
    if (_open >= 0) {
        engine::Log::Info("Chests: chest {} waits for chest {} to be collected", chestIndex, _open);
        _waiting.push_back(chestIndex);
        return;
    }
    Open(chestIndex);
}

void ChestManager::Open(int chestIndex) {
    ChestCollectPopup* popup = _chestCollectPopup.Get();
    if (!popup) {
        engine::Log::Warning("Chests: no chest popup; chest {} is paid at once", chestIndex);
        // Going through Collected also clears the debt and moves on to the next waiting chest.
        Collected(chestIndex);
        return;
    }
    _open = chestIndex;
    popup->Initialize(_chestsInformation[static_cast<std::size_t>(chestIndex)],
                      engine::Action<>::Keyed(this, chestIndex, [this, chestIndex] { Collected(chestIndex); }));
    engine::Log::Info("Unlock chest {}", chestIndex);
}

void ChestManager::Collected(int chestIndex) {
    _open = -1;
    // Removes one entry only: when chest 2 was given twice, {2, 2} becomes {2} and the second one
    // stays owed.
    if (const auto owed = std::find(_owed.begin(), _owed.end(), chestIndex); owed != _owed.end()) _owed.erase(owed);
    // The debt is struck off before the payment, so a run that ends between the two does not leave
    // a paid chest owed.
    StoreOwed();
    GetChestReward(chestIndex);
    if (_waiting.empty()) return;
    const int next = _waiting.front();
    _waiting.pop_front();
    Open(next);
}

void ChestManager::StoreOwed() const {
    if (_owed.empty()) {
        if (engine::Settings::HasKey(kOwedKey)) engine::Settings::DeleteKey(kOwedKey);
        return;
    }
    engine::Settings::SetString(kOwedKey, engine::Json::Write(nlohmann::ordered_json(_owed)));
}

std::vector<int> ChestManager::LoadOwed() {
    if (!engine::Settings::HasKey(kOwedKey)) return {};
    return engine::Json::Read<std::vector<int>>(engine::Settings::GetString(kOwedKey), kOwedKey)
        .value_or(std::vector<int>{});
}

void ChestManager::GetChestReward(int chestIndex) {
    // Checked again because this method is public and can be reached without ChestReward's check.
    if (!Valid(chestIndex)) {
        engine::Log::Warning("Chests: there is no chest {} to pay", chestIndex);
        return;
    }
    for (const PropertiesReward& reward : _chestsInformation[static_cast<std::size_t>(chestIndex)].Rewards) {
        if (reward.Amount < 1) {
            engine::Log::Warning("Chests: chest {} holds {} of reward {}; nothing to pay", chestIndex, reward.Amount,
                                 static_cast<int>(reward.Type));
            continue;
        }
        if (reward.Type != PropertiesRewardType::collectable) {
            if (auto rewards = engine::Services::Get<IRewardManager>()) {
                rewards->PropertiesReward(reward.Type, reward.Amount);
            }
            continue;
        }
        // An amount of 3 becomes three single prizes, due after 0, 0.3 and 0.6 seconds.
        for (int prize = 0; prize < reward.Amount; ++prize) {
            GeneralFunctions::ActionWithDelay(*this, engine::Action<>::Keyed(this, 0, [] {
                if (auto rewards = engine::Services::Get<IRewardManager>()) rewards->CollectableReward();
            }), static_cast<float>(prize) * kPrizeInterval);
        }
    }
}

}  // namespace game
