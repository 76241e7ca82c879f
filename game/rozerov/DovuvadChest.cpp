/*
 * Draws a score at Start, shows it as digit sprites and hands it to RozerovGameManager when the
 * ball enters during an open turn. The points are collected before GameFinished is called, so they
 * are in when the turn ends.
 */
#include "game/rozerov/DovuvadChest.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rozerov/RozerovGameManager.h"
#include "game/services/ServiceCalls.h"

#include <string>

namespace game::Rozerov {
// Without this a cloned chest would switch the digits of the chest it was copied from.
void DovuvadChest::RemapReferences(const engine::CloneMap& map) {
    for (auto& digit : _digits) digit = map.Remap(digit);
}

void DovuvadChest::Start() {
    _score = engine::Random::Range(_chestScoreMinValue, _chestScoreMaxValue);
    ShowScore();
}

void DovuvadChest::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().tag() != RozerovGameManager::kBallTag) return;
    const RozerovGameManager* manager = RozerovGameManager::Instance();
    // Outside an open turn the ball neither scores nor ends anything here.
    if (!manager || !manager->TurnOpen()) return;
    ServiceCalls::PlaySound(SoundEffectType::Rozerov_BallHitTarget);
    RozerovGameManager::CollectChestPoint(_score);
    if (engine::Rigidbody2D* ball = other.attachedRigidbody()) {
        // Stops the ball in the chest instead of letting it fall on through.
        ball->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    }
    RozerovGameManager::GameFinished();
}

void DovuvadChest::ShowScore() {
    const std::string digits = std::to_string(_score);
    // Aligns the number to the right: with four pictures and a score of 37, two are unused, so
    // pictures 0 and 1 are hidden and pictures 2 and 3 show 3 and 7.
    const std::size_t unused = _digits.size() > digits.size() ? _digits.size() - digits.size() : 0;
    for (std::size_t i = 0; i < _digits.size(); ++i) {
        engine::SpriteRenderer* digit = _digits[i].Get();
        if (!digit) continue;
        const bool shown = i >= unused && i - unused < digits.size();
        digit->gameObject().SetActive(shown);
        if (shown) digit->sprite = _digitSprite + digits[i - unused];
    }
}

}  // namespace game::Rozerov
