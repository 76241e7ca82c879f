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
// it is spawned, so it is never lost to a slot's reuse, nor to the manager going away.
//
// A batch waits for its turn in the main interface's popup queue, as a particle entry, and
// gives its place back once credited (or stopped); a batch spawned while another holds the
// open place flies at once beside it. Without a main interface every batch flies at once.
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
    // Credits every batch still in flight or waiting for its turn.
    void OnDisable() override;
    // The same before the game closes, so that the closing save finds every reward credited.
    void OnApplicationQuit() override;

    // Flies a batch of `currency` from world point `startPosition`; `onCompelete` runs once,
    // when the particles arrive (at once for a currency that does not fly).
    void Spawn(const glm::vec3& startPosition, PropertiesRewardType currency, engine::Action<> onCompelete);

    int BatchesInFlight() const;
    int BatchesWaiting() const { return static_cast<int>(_waitingBatches.size()); }
    const std::vector<engine::Ref<engine::ParticleSystem>>& Effects() const { return _particles; }

private:
    // The batch that holds a slot.
    struct BatchSlot {
        std::uint64_t batch = 0;
        engine::RoutineHandle routine;
        engine::Ref<engine::ParticleSystem> effect;
        // The reward owed until the batch is credited; empty from then on.
        engine::Action<> onCompelete;
        // The batch holds the open place of the popup queue until it is credited.
        bool RegisteredInPopupWaitlist = false;
    };
    // A batch queued for its turn in the popup queue.
    struct WaitingBatch {
        std::uint64_t id = 0;
        glm::vec3 startPosition{0.0f};
        PropertiesRewardType currency = PropertiesRewardType::coin;
        engine::Action<> onCompelete;
    };
    // What a stopped batch leaves to settle once the manager's state is consistent again.
    struct Leftover {
        engine::Action<> owed;
        bool heldQueuePlace = false;
    };

    const CollectParticleData* FindData(PropertiesRewardType currency) const;
    // The data of a currency that can fly now; null (with a line when that is a fault) for
    // one to credit at once.
    const CollectParticleData* Flyable(PropertiesRewardType currency) const;
    void StartWaitingBatch(std::uint64_t id);
    void StartBatch(const glm::vec3& startPosition, const CollectParticleData& data, engine::Action<> onCompelete,
                    bool holdsQueuePlace);
    void CreditEveryBatch();
    // Stops the slot's batch and puts its effect away.
    Leftover Vacate(BatchSlot& slot);
    // Credits what is owed, then gives the queue place back (which may open the next popup).
    static void Settle(const Leftover& leftover);
    engine::Routine Fly(std::size_t slotIndex, std::uint64_t batch, engine::Ref<engine::GameObject> target);

    // Effects in the order they are taken.
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;
    std::vector<BatchSlot> _batchSlots;
    std::vector<WaitingBatch> _waitingBatches;
    std::size_t _nextSlot = 0;
    std::uint64_t _batchesStarted = 0;
    std::uint64_t _batchesQueued = 0;
};

}  // namespace game
