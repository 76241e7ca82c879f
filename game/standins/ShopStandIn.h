#pragma once

#include "engine/core/Component.h"
#include "game/services/IShop.h"

namespace game {

// Until the shop exists: logs where it was asked to open.
class ShopStandIn final : public engine::ComponentOf<ShopStandIn>, public IShop {
public:
    // The Shop service while it lives.
    void Awake() override;
    void OnDestroy() override;

    void ShowShopPanelWithNavigation(ShopCurrency currency) override;

    int OpenCount() const { return _openCount; }

private:
    int _openCount = 0;
};

}  // namespace game
