#include "game/standins/ShopPurchasePopUpStandIn.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "game/services/IGeneralPopups.h"

#include <utility>

namespace game {
namespace {
// The dialogue's message names the price: "# coins" or "# gems" in the player's language.
constexpr const char* kCoinPriceKey = "shop_purchase_price_coins";
constexpr const char* kGemPriceKey = "shop_purchase_price_gems";
}  // namespace

void ShopPurchasePopUpStandIn::Awake() { engine::Services::Register<IShopPurchasePopUp>(*this); }

void ShopPurchasePopUpStandIn::OnDestroy() { engine::Services::Unregister<IShopPurchasePopUp>(*this); }

// The dialogue has no label of its own for the confirming button: its yes stands in for it.
void ShopPurchasePopUpStandIn::InitializeShopPopUp(const std::string& titleKey, const std::string& descriptionKey,
                                                   const std::string& buttonKey, const std::string& icon,
                                                   const PackItems& price, engine::Action<> onPurchase) {
    (void)descriptionKey;
    (void)buttonKey;
    auto popups = engine::Services::Get<IGeneralPopups>();
    if (!popups) {
        engine::Log::Warning("Shop purchase stand-in: no dialogue to ask about '{}'; nothing is bought", titleKey);
        return;
    }
    DialoguePopup dialogue;
    dialogue.title_key = titleKey;
    dialogue.message_key = price.ItemType == ShopCurrency::Gem ? kGemPriceKey : kCoinPriceKey;
    dialogue.localizationReplaceStrings = {std::to_string(price.Amount)};
    dialogue.headerIcon = IconType::Question;
    dialogue.image = icon;
    dialogue.activeCloseBtn = false;
    dialogue.activeYesNoBtn = true;
    dialogue.onYesBtnAction = std::move(onPurchase);
    dialogue.gamePlayPause = true;
    popups->OpenDialoguePopup(dialogue);
}

}  // namespace game
