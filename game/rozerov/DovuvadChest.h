#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game::Rozerov {

// A chest target at the bottom of the board: a ball landing in it adds its points to the
// chest score and ends the turn. The points are drawn once, when the target starts, and
// kept for the visit; its digits show them.
class DovuvadChest final : public engine::ComponentOf<DovuvadChest> {
public:
    int _chestScoreMinValue = 10;
    int _chestScoreMaxValue = 50;  // excluded
    // The digit pictures, most significant first; those a score does not need are hidden.
    std::vector<engine::Ref<engine::SpriteRenderer>> _digits;
    // Digit d is the sprite _digitSprite followed by d.
    std::string _digitSprite = "ui/rozerov_digit_";

    void RemapReferences(const engine::CloneMap& map) override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    int Score() const { return _score; }

private:
    void ShowScore();

    int _score = 0;
};

}  // namespace game::Rozerov
