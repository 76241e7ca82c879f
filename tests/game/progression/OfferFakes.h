#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Services.h"
#include "game/foundation/PropertiesReward.h"
#include "game/progression/RewardManager.h"
#include "game/services/IAds.h"
#include "game/services/ISoundEffects.h"

#include <utility>
#include <vector>

namespace game::test {

// An ads service whose rewarded video is ready as the test says and whose shows end only when
// the test ends them; it keeps what was asked of it.
class HeldAds final : public engine::ComponentOf<HeldAds>, public IAds {
public:
    void Awake() override { engine::Services::Register<IAds>(*this); }
    bool IsThereAnyVideo(AdsType type) override { return ready && type == AdsType::rewarded; }
    void SetVideoCallbacks(engine::Action<> completed, engine::Action<> failed, engine::Action<> cancelled) override {
        completed_ = std::move(completed);
        failed_ = std::move(failed);
        cancelled_ = std::move(cancelled);
    }
    void ShowAd(AdsType type, int unit) override {
        ++shows;
        lastType = type;
        lastUnit = unit;
    }
    void ShowDeactivityAd(engine::Action<>, engine::Action<>) override { ++idleAds; }

    // The show in flight ends so, once; its callbacks are spent.
    void Complete() { std::exchange(completed_, {})(); }
    void Fail() { std::exchange(failed_, {})(); }
    void Cancel() { std::exchange(cancelled_, {})(); }

    bool ready = true;
    int shows = 0;
    int idleAds = 0;
    AdsType lastType = AdsType::banner;
    int lastUnit = -1;

private:
    engine::Action<> completed_;
    engine::Action<> failed_;
    engine::Action<> cancelled_;
};

// Keeps the cues played, in order.
class RecordingSounds final : public engine::ComponentOf<RecordingSounds>, public ISoundEffects {
public:
    void Awake() override { engine::Services::Register<ISoundEffects>(*this); }
    void PlaySoundEffect(SoundEffectType soundEffect) override { cues.push_back(soundEffect); }
    std::vector<SoundEffectType> cues;
};

// The amounts on their way to a counter, in the order they started.
inline std::vector<PropertiesReward> Flying(const RewardManager& rewards) {
    std::vector<PropertiesReward> flying;
    for (const RewardManager::RewardInFlight& credit : rewards.RewardsInFlight()) {
        flying.push_back({credit.Type, credit.Amount.value_or(-1)});
    }
    return flying;
}

}  // namespace game::test
