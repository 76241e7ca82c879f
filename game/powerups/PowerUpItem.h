#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "game/services/PackItems.h"
#include "game/ui/ButtonUi.h"

#include <glm/vec3.hpp>

#include <string>

namespace game {

class PowerUpManager;

// A power-up shop card: the power-up's picture and title, its price in its currency, and a
// press that buys it (a free card at once, any other through the confirmation).
class PowerUpItem final : public engine::ComponentOf<PowerUpItem, ButtonUi> {
public:
    using ComponentOf::ComponentOf;

    glm::vec3 _starterAnimationScale{0.6f};
    engine::Ease _animationEase = engine::Ease::OutBack;
    float _animationTime = 0.3f;  // seconds
    // The power-up the card sells (an index into the manager's records).
    int Index = -1;
    engine::Ref<PowerUpManager> _powerupManager;
    bool freeItem = false;

    void Initialize(const std::string& titleKey, const std::string& mainIcon, const PackItems& price,
                    PowerUpManager& manager, int index, bool free);
    void Action() override;

    const PackItems& PriceShown() const { return _price; }

private:
    PackItems _price;
};

}  // namespace game
