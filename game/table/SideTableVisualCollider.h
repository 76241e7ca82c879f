#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// An effect trigger beside the table: shows the burst of an object falling off a side for
// a moment (a second loss restarts it).
class SideTableVisualCollider final : public engine::ComponentOf<SideTableVisualCollider> {
public:
    static constexpr double kEffectSeconds = 2.0;

    engine::Ref<engine::GameObject> _visualEffect;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PlayEffect();
    engine::Routine ShowEffect();

    engine::RoutineHandle _effectRoutine;
};

}  // namespace game
