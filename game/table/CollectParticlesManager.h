#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/foundation/PropertiesRewardType.h"
#include "game/table/CollectParticleData.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace game {

// Rewards that fly as particles from a point to their counter and are credited when they
// get there. `_poolSize` effects are made from the template when the manager wakes; a batch
// takes the next slot (and its effect) in turn. A batch whose slot is taken again before
// its particles arrived is credited then, before it is stopped: a reward is owed the moment
// it starts flying, so it is never lost to a slot's reuse, nor to the manager going away.
class CollectParticlesManager final : public engine::ComponentOf<CollectParticlesManager> {
public:
    // Seconds the particles burst out before they head for the counter.
    static constexpr float kLaunchDelaySeconds = 0.6f;
    // Each frame the particles close this much more of their distance to the counter.
    static constexpr float kProgressPerFrame = 0.003f;
    // The reward is credited once the progress passes this, well before the last ones land.
    static constexpr float kCreditProgress = 0.17f;
    // The effect starts this far in front of the point it was asked at (towards the camera).
    static constexpr glm::vec3 kStartOffset{0.0f, 0.0f, -2.0f};

    engine::Ref<engine::GameObject> _particlePrefab;
    std::vector<CollectParticleData> _collectParticlesData;
    // More than the batches that can fly at once.
    int _poolSize = 6;

    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;
    // Credits every batch still in flight.
    void OnDisable() override;

    // Flies a batch of `currency` from world point `startPosition`; `onCompelete` runs once,
    // when the particles arrive (at once for a currency that does not fly).
    void Spawn(const glm::vec3& startPosition, PropertiesRewardType currency, engine::Action<> onCompelete);

    int BatchesInFlight() const;
    const std::vector<engine::Ref<engine::ParticleSystem>>& Effects() const { return _particles; }

private:
    // The batch that holds a slot.
    struct BatchSlot {
        std::uint64_t batch = 0;
        engine::RoutineHandle routine;
        engine::Ref<engine::ParticleSystem> effect;
        // The reward owed until the batch is credited; empty from then on.
        engine::Action<> onCompelete;
    };

    const CollectParticleData* FindData(PropertiesRewardType currency) const;
    void StartBatch(const glm::vec3& startPosition, const CollectParticleData& data, engine::Action<> onCompelete);
    // Stops the slot's batch and puts its effect away; gives back what it still owes.
    engine::Action<> Vacate(BatchSlot& slot);
    engine::Routine Fly(std::size_t slotIndex, std::uint64_t batch, engine::Ref<engine::GameObject> target);

    // Effects in the order they are taken.
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;
    std::vector<BatchSlot> _batchSlots;
    std::size_t _nextSlot = 0;
    std::uint64_t _batchesStarted = 0;
};

}  // namespace game
