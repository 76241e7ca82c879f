#pragma once

#include "engine/core/Component.h"
#include "game/services/IAds.h"

namespace game {

// Until the ads manager exists: no ad network runs on the desktop, so no video is ready
// and a video asked for fails at once.
class AdsStandIn final : public engine::ComponentOf<AdsStandIn>, public IAds {
public:
    // The Ads service while it lives.
    void Awake() override;
    void OnDestroy() override;

    bool IsThereAnyVideo(AdsType type) override;
    void SetVideoCallbacks(engine::Action<> completed, engine::Action<> failed, engine::Action<> cancelled) override;
    void ShowAd(AdsType type, int unit) override;

private:
    engine::Action<> _failed;
};

}  // namespace game
