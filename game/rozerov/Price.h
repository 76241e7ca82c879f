#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/PropertiesReward.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game::Rozerov {

// A prize pocket between the rows: the ball passing through pays its reward into the
// visit's winnings, once.
class Price final : public engine::ComponentOf<Price> {
public:
    // Sprites by PropertiesRewardType.
    std::vector<std::string> _currenciesSprites;
    // The bag behind the icon, shown for amounts above 1.
    engine::Ref<engine::GameObject> _bagSprite;
    engine::Ref<engine::GameObject> _collectParticle;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    // The idle sway: the icon swells to _idleScale of its size and back, every
    // _idleTime seconds each way.
    float _idleScale = 1.1f;
    float _idleTime = 0.6f;
    PropertiesReward _reward;
    bool _active = true;

    void RemapReferences(const engine::CloneMap& map) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void Initialize(PropertiesReward properties);
    void Collect();

    bool BagShown() const;

private:
    void Idle(bool play);
};

}  // namespace game::Rozerov
