/*
 * Pays a prize's reward once when the ball passes through it during an open turn. Initialize arms
 * the prize and starts the icon's sway; OnTriggerEnter2D filters the contacts and hands over to
 * Collect, which disarms the prize, swaps icon and bag for the collect effect and reports the
 * reward to RozerovGameManager. _active is the state that ties these steps together.
 */
#include "game/rozerov/Price.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/rozerov/RozerovGameManager.h"
#include "game/services/ServiceCalls.h"

namespace game::Rozerov {
void Price::RemapReferences(const engine::CloneMap& map) {
    _bagSprite = map.Remap(_bagSprite);
    _collectParticle = map.Remap(_collectParticle);
    _spriteRenderer = map.Remap(_spriteRenderer);
}

void Price::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!_active || other.gameObject().tag() != RozerovGameManager::kBallTag) return;
    const RozerovGameManager* manager = RozerovGameManager::Instance();
    if (!manager || !manager->TurnOpen()) return;
    Collect();
}

void Price::Initialize(PropertiesReward properties) {
    _reward = properties;
    _active = true;
    if (engine::GameObject* bag = _bagSprite.Get()) bag->SetActive(properties.Amount > 1);
    if (engine::GameObject* effect = _collectParticle.Get()) effect->SetActive(false);
    if (engine::SpriteRenderer* icon = _spriteRenderer.Get()) {
        const auto type = static_cast<std::size_t>(properties.Type);
        // A type with no entry in the sprite list leaves the icon's picture as it was.
        if (type < _currenciesSprites.size()) icon->sprite = _currenciesSprites[type];
        icon->gameObject().SetActive(true);
    }
    Idle(true);
}

void Price::Collect() {
    ServiceCalls::PlaySound(SoundEffectType::Rozerov_CollectCoins);
    // Cleared before the reward is paid, so a further contact stops at the check in
    // OnTriggerEnter2D until Initialize arms the prize again.
    _active = false;
    if (engine::GameObject* effect = _collectParticle.Get()) effect->SetActive(true);
    if (engine::SpriteRenderer* icon = _spriteRenderer.Get()) icon->gameObject().SetActive(false);
    if (engine::GameObject* bag = _bagSprite.Get()) bag->SetActive(false);
    Idle(false);
    RozerovGameManager::CollectPrice(_reward);
}

bool Price::BagShown() const {
    const engine::GameObject* bag = _bagSprite.Get();
    return bag && bag->activeSelf();
}

void Price::Idle(bool play) {
    engine::SpriteRenderer* icon = _spriteRenderer.Get();
    if (!icon) return;
    engine::Transform& picture = icon->transform();
    // The endless yoyo is stopped and the scale put back to 1 first; otherwise a new sway could
    // start from a half-swollen icon.
    engine::Tweens::Kill(picture);
    picture.SetLocalScale(glm::vec3(1.0f));
    if (play) engine::Tweens::Scale(picture, _idleScale, _idleTime).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game::Rozerov
