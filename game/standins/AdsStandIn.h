#pragma once

#include "game/table/IAds.h"

namespace game {

// Until the ads manager exists: no ad network runs on the desktop, so no video is ready.
class AdsStandIn final : public IAds {
public:
    bool IsThereAnyVideo(AdsType type) override;
};

}  // namespace game
