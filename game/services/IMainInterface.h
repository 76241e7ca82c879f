#pragma once

#include "engine/core/Action.h"

namespace game {

// The main interface as the table sees it.
class IMainInterface {
public:
    virtual ~IMainInterface() = default;
    // No interface panel is open.
    virtual bool IsPlayerOnMainPage() = 0;

    // The popup queue, which opens the reward-like popups one at a time. `onShow` runs when
    // the entry's turn comes (never, if its owner is gone by then); `isParticle` marks a
    // burst of reward particles, which other bursts may join while it is open.
    virtual void QueuePopup(engine::Action<> onShow, bool isParticle) = 0;
    // The entry whose turn it was has finished; the next one may open.
    virtual void PopupFinished() = 0;
    // The entry open now is a burst of reward particles.
    virtual bool ParticlesOnShow() = 0;
};

}  // namespace game
