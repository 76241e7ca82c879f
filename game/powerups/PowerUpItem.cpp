/*
 * Fills a shop card for one power-up, plays its entrance and passes a press on to the manager.
 * Initialize must come before Action, since it stores the manager, the index and the free flag
 * that the press depends on; without a manager a press does nothing.
 */
#include "game/powerups/PowerUpItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "game/localization/Localize.h"
#include "game/powerups/PowerUpManager.h"

namespace game {

void PowerUpItem::Initialize(const std::string& titleKey, const std::string& mainIcon, const PackItems& price,
                             PowerUpManager& manager, int index, bool free) {
    gameObject().SetActive(false);
    Index = index;
    if (Localize* description = DescriptionLocalize.Get()) description->SetKey(titleKey);
    if (engine::Image* icon = MainIcon.Get(); icon && !mainIcon.empty()) icon->SetSprite(mainIcon);
    const auto currency = static_cast<std::size_t>(price.ItemType);
    // The conversion to an unsigned type turns a negative currency into a huge index, so this one
    // test covers both ends. Out of range, the button keeps its icon.
    if (engine::Image* icon = ButtonIcon.Get(); icon && currency < PropertiesIcon.size()) {
        icon->SetSprite(PropertiesIcon[currency]);
    }
    if (engine::RtlText* label = ButtonText.Get()) label->SetText(std::to_string(price.Amount));
    _price = price;
    _powerupManager = engine::Ref<PowerUpManager>(manager);
    freeItem = free;
    gameObject().SetActive(true);
    // A card filled again while still growing would otherwise have the old tween working against
    // the new one.
    engine::Tweens::Kill(transform());
    transform().SetLocalScale(_starterAnimationScale);
    engine::Tweens::Scale(transform(), glm::vec3(1.0f), _animationTime).SetEase(_animationEase);
}

void PowerUpItem::Action() {
    PowerUpManager* manager = _powerupManager.Get();
    if (!manager) return;
    // The same index goes either way; only the free flag decides whether the confirmation is
    // skipped.
    freeItem ? manager->PurchasePowerUp(Index, true) : manager->PowerUpsPurchaseConfrimation(Index);
}

}  // namespace game
