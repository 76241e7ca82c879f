#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/ObjectType.h"

#include <glm/vec3.hpp>

namespace game {

class JackpotManager;

// The jackpot's target: a trigger volume above the pile that counts every table object
// falling through it, with a short effect on each pass. The object falls on.
class Jackpot final : public engine::ComponentOf<Jackpot> {
public:
    // How long the collect effect stays after the latest pass, in seconds.
    static constexpr float kCollectEffectSeconds = 1.5f;

    engine::Ref<JackpotManager> _jackpotManager;
    engine::Ref<engine::GameObject> _collectEffect;
    glm::vec3 _biggerVersionScale{1.5f};
    // Local positions; growing and shrinking change only y and z, so the sweep goes on.
    glm::vec3 _defaultVersionPosition{0.0f};
    glm::vec3 _biggerVersionPosition{0.0f};

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void CoinCollect(ObjectType type);
    // Grows to the bigger version, or shrinks back, over `time` seconds.
    void Scale(float time, bool becomeBigger);

    const glm::vec3& DefaultScale() const { return _defaultScale; }

private:
    engine::Routine CollectEffect();

    glm::vec3 _defaultScale{1.0f};
    engine::RoutineHandle _currentPlayingEffect;
};

}  // namespace game
