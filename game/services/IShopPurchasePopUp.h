#pragma once

#include "engine/core/Action.h"
#include "game/services/PackItems.h"

#include <string>

namespace game {

// The shop's purchase confirmation: asks whether to buy something at a price and runs
// `onPurchase` only on a yes. Nothing is charged here; the caller charges.
class IShopPurchasePopUp {
public:
    virtual ~IShopPurchasePopUp() = default;
    // Keys of the title, the description and the confirming button; `icon` is a sprite name.
    virtual void InitializeShopPopUp(const std::string& titleKey, const std::string& descriptionKey,
                                     const std::string& buttonKey, const std::string& icon, const PackItems& price,
                                     engine::Action<> onPurchase) = 0;
};

}  // namespace game
