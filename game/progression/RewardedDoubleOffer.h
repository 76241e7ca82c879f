#pragma once

#include "engine/core/Action.h"

namespace game {

// A popup's one-time offer to double its reward for a rewarded ad. The offer may be taken
// while a rewarded video is ready and the ad was not asked for yet; ads may become ready
// after the popup opened, so the popup asks every frame it is open. Once asked for, the ad
// plays or has ended, whatever its end, and the offer stays gone until the popup opens again.
class RewardedDoubleOffer {
public:
    void Open() { _ended = false; }
    void End() { _ended = true; }
    bool Offered() const;
    // Ends the offer and shows the ad; failed runs for a failed or cancelled ad, and at once
    // without an ads service. Nothing happens once the offer has ended.
    void Take(engine::Action<> completed, const engine::Action<>& failed);

private:
    bool _ended = false;
};

}  // namespace game
