#pragma once

#include "engine/core/Component.h"
#include "game/services/IShopPurchasePopUp.h"

namespace game {

// Until the shop exists: the purchase is confirmed through the general dialogue, which shows
// the title, the picture and the price and asks yes or no.
class ShopPurchasePopUpStandIn final : public engine::ComponentOf<ShopPurchasePopUpStandIn>, public IShopPurchasePopUp {
public:
    // The ShopPurchasePopUp service while it lives.
    void Awake() override;
    void OnDestroy() override;

    void InitializeShopPopUp(const std::string& titleKey, const std::string& descriptionKey,
                             const std::string& buttonKey, const std::string& icon, const PackItems& price,
                             engine::Action<> onPurchase) override;
};

}  // namespace game
