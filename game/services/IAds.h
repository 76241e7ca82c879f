#pragma once

#include "engine/core/Action.h"
#include "game/foundation/AdsType.h"

namespace game {

// The ads manager as the game sees it.
class IAds {
public:
    virtual ~IAds() = default;
    virtual bool IsThereAnyVideo(AdsType type) = 0;
    // The results of the next video shown: one of the three runs, once.
    virtual void SetVideoCallbacks(engine::Action<> completed, engine::Action<> failed, engine::Action<> cancelled) = 0;
    virtual void ShowAd(AdsType type, int unit) = 0;
    // The interstitial shown to an idle player; its two callbacks are not used.
    virtual void ShowDeactivityAd(engine::Action<> onCompelete, engine::Action<> onCanceled) = 0;
};

}  // namespace game
