#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/GameEvent.h"

namespace game {

// Until the tutorial exists: the features its stages would switch on are switched on once
// the start-up has ended.
class TutorialStandIn final : public engine::ComponentOf<TutorialStandIn> {
public:
    engine::Ref<GameEvent> _onLoadingEnded;
    engine::Ref<BoolVariable> _jackpotEnabled;
    engine::Ref<BoolVariable> _shakeButtonEnabled;
    engine::Ref<BoolVariable> _powerUpShopEnabled;
    engine::Ref<BoolVariable> _adOffersEnabled;

    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadingEnded();
    static void SwitchOn(BoolVariable* feature, const char* name);
};

}  // namespace game
