#pragma once

#include "game/foundation/AdsType.h"

namespace game {

// The ads manager as the table sees it.
class IAds {
public:
    virtual ~IAds() = default;
    virtual bool IsThereAnyVideo(AdsType type) = 0;
};

}  // namespace game
