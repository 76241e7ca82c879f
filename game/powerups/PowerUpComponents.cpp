/*
 * Registers the power-up manager, the offer buttons, the shop cards and, through
 * RegisterPowerUpEffects, the effects. The Describe overloads cover the plain records nested in
 * the manager's fields, and the Register functions cover the components. Limits are set field by
 * field, while a rule on a price's currency needs the whole manager and runs in its Validate step.
 * State that is set at run time is left out of the registration.
 */
#include "game/powerups/PowerUpComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "game/localization/Localize.h"
#include "game/powerups/AdsOfferButtons.h"
#include "game/powerups/EffectsComponents.h"
#include "game/powerups/EffectsComponents.h"
#include "game/powerups/PowerUpItem.h"
#include "game/powerups/PowerUpManager.h"
#include "game/powerups/PowerUpScript.h"
#include "game/powerups/PowerUpsDump.h"
#include "game/table/CollectSignsManager.h"
#include "game/ui/ButtonUiFields.h"
#include "game/ui/ItemUi.h"
#include "game/ui/PopUp.h"

#include <limits>

namespace game {

// Found by the loader through ADL.
void Describe(engine::RecordFields<PackItems>& fields) {
    // Amounts may be 0 but not negative.
    fields.Field("ItemType", &PackItems::ItemType).Field("Amount", &PackItems::Amount, engine::AtLeast(0));
}

void Describe(engine::RecordFields<PowerUpManager::PowerUp>& fields) {
    using P = PowerUpManager::PowerUp;
    // Bounded so that a sum of all weights cannot overflow.
    const engine::Limits<int> weight{0, 1'000'000};
    // With weights up to 1,000,000, a 32-bit int has room for the sum of 2,147 records at the
    // limit. PowerUpDraw::Select adds the weights in an int, so raising the limit lowers that
    // number.
    fields.Field("Script", &P::Script)
        .Field("Icon", &P::Icon)
        .Field("Title", &P::Title)
        .Field("TitleKey", &P::TitleKey)
        .Field("UpdateButtonUi", &P::UpdateButtonUi)
        .Field("Price", &P::Price)
        .Field("SelectAdsChance", &P::SelectAdsChance, weight)
        .Field("SelectShopChance", &P::SelectShopChance, weight);
}

namespace {
// The player's currencies are indexed by a price's currency, so only coins and gems can be
// paid; any other is a warning and the nearer of the two.
void CheckCurrency(PackItems& price, engine::LoadContext& context, const char* what) {
    if (price.ItemType == ShopCurrency::Coin || price.ItemType == ShopCurrency::Gem) return;
    // Nearest by number: 0 or a negative value becomes coins, and 3 or more becomes gems.
    const ShopCurrency nearest = static_cast<int>(price.ItemType) > 2 ? ShopCurrency::Gem : ShopCurrency::Coin;
    // Warned before the price is changed, so that the message shows the loaded currency next to
    // the one used.
    context.Warn("{} is paid in currency {}, not coins (1) or gems (2); {} is used", what,
                 static_cast<int>(price.ItemType), static_cast<int>(nearest));
    price.ItemType = nearest;
}

void RegisterManager(engine::ComponentRegistry& registry) {
    using M = PowerUpManager;
    // For a float, min is the smallest positive normal value, not the most negative one. As a
    // lower bound it rules out 0 for the times below, which a bound of 0 would let through. The
    // on-screen time is also what an offer button's bar is divided by.
    const float least = std::numeric_limits<float>::min();
    registry.Add<M>("PowerUpManager")
        .Field("_signsManager", &M::_signsManager)
        .Field("_powerupWithAdsEnabled", &M::_powerupWithAdsEnabled)
        .Field("_powerUps", &M::_powerUps)
        .Field("_onPowerUpCollectEvent", &M::_onPowerUpCollectEvent)
        .Field("_powerUpsButtons", &M::_powerUpsButtons)
        .Field("_PowerUpsUiRefreshTime", &M::_PowerUpsUiRefreshTime, engine::AtLeast(least))
        .Field("_maxCountOfPowerUpsInUi", &M::_maxCountOfPowerUpsInUi, engine::AtLeast(0))
        .Field("_powerUpsWithAdsOnScreenTime", &M::_powerUpsWithAdsOnScreenTime, engine::AtLeast(least))
        .Field("_onPowerupPlaying", &M::_onPowerupPlaying)
        .Field("_powerupShopEnabled", &M::_powerupShopEnabled)
        .Field("_gamePlayPause", &M::_gamePlayPause)
        .Field("_shopButton", &M::_shopButton)
        .Field("_playerProperties", &M::_playerProperties)
        .Field("_shopOffersRefreshRateByHours", &M::_shopOffersRefreshRateByHours, engine::AtLeast(0.0f))
        .Field("_offersCount", &M::_offersCount, engine::AtLeast(1))
        .Field("_powerupShopPanel", &M::_powerupShopPanel)
        .Field("_powerupShopPopup", &M::_powerupShopPopup)
        .Field("_notificationIcon", &M::_notificationIcon)
        .Field("_powerupShopItemPrefab", &M::_powerupShopItemPrefab)
        .Field("_powerupShopItemsParent", &M::_powerupShopItemsParent)
        .Field("_refreshPrice", &M::_refreshPrice)
        .Field("_refreshButton", &M::_refreshButton)
        .Field("_propertiesIcons", &M::_propertiesIcons)
        .Validate([](M& manager, engine::LoadContext& context) {
            // Taken by reference, since CheckCurrency mends the price in place; a copy would leave
            // the record as it was loaded.
            for (M::PowerUp& record : manager._powerUps) CheckCurrency(record.Price, context, "a power-up");
            // The refresh price stands outside the records and is held to the same two currencies.
            CheckCurrency(manager._refreshPrice, context, "the refresh");
        });
}

void RegisterButtons(engine::ComponentRegistry& registry) {
    using A = AdsOfferButtons;
    // _onScreenTime and _timer are not listed, because AdsOfferButtons::Initialize sets both for
    // each offer.
    registry.Add<A>("AdsOfferButtons")
        .Field("Icon", &A::Icon)
        .Field("Title", &A::Title)
        .Field("_timerBar", &A::_timerBar)
        .Field("_gamePlayPause", &A::_gamePlayPause)
        .Field("_mainScale", &A::_mainScale);
    using I = PowerUpItem;
    // The builder is kept in a variable so that AddButtonUiFields can add the fields of the shared
    // button base to it before the card's own follow. Index, freeItem and _powerupManager are left
    // out, as PowerUpItem::Initialize fills them in.
    auto item = registry.Add<I>("PowerUpItem");
    AddButtonUiFields(item)
        .Field("_starterAnimationScale", &I::_starterAnimationScale)
        .Field("_animationEase", &I::_animationEase)
        .Field("_animationTime", &I::_animationTime, engine::AtLeast(0.0f));
}
}  // namespace

// The one entry point for this group of components; a new power-up component that is not an effect
// belongs in one of the two functions above.
void RegisterPowerUpComponents(engine::ComponentRegistry& registry) {
    RegisterManager(registry);
    RegisterButtons(registry);
    RegisterPowerUpEffects(registry);
}

// Passes the call on, so that a caller needs only this header and not the dump's own.
void RegisterPowerUpDump(DumpSections& sections) { PowerUpsDump::Register(sections); }

}  // namespace game
