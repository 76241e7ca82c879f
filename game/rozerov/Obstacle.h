#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class SpriteRenderer;
}

namespace game::Rozerov {

// A peg: a static circle that lights up when the ball hits it, bumps, shakes the board's
// camera and fades back to its resting colour.
class Obstacle final : public engine::ComponentOf<Obstacle> {
public:
    glm::vec4 _activeColor{1.0f, 0.85f, 0.30f, 1.0f};
    glm::vec4 _deactiveColor{0.55f, 0.62f, 0.80f, 1.0f};
    float _timeRemainsActiveAfterCollision = 0.5f;  // seconds
    // The picture swells to _bumpScale of its size and back over twice _bumpTime seconds.
    float _bumpScale = 1.3f;
    float _bumpTime = 0.08f;
    // The peg's picture (a child, so the bump leaves the collider alone).
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;

    void RemapReferences(const engine::CloneMap& map) override;
    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Lit since the last hit and not yet faded back.
    bool IsLit() const { return _lit; }

private:
    engine::Routine Highlight();
    void Bump();

    engine::RoutineHandle _activeCoroutine;
    glm::vec3 _restScale{1.0f};
    bool _lit = false;
};

}  // namespace game::Rozerov
