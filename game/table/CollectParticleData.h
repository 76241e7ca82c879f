#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleMaterial.h"
#include "game/foundation/PropertiesRewardType.h"

namespace game {

// How one kind of reward flies: to which counter, drawn how, and whether it flies at all
// (an inactive kind is credited at once).
struct CollectParticleData {
    PropertiesRewardType Currency = PropertiesRewardType::coin;
    engine::Ref<engine::GameObject> FinalPosition;
    engine::ParticleMaterial ParticleMaterial;
    bool Active = true;
};

}  // namespace game
