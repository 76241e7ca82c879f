/*
 * Sends a reward off as a burst of particles and runs its completion when they near the counter.
 * Spawn either runs the completion at once, starts a batch in the next slot, or queues the batch
 * with the main interface, which later calls back into StartWaitingBatch. The slots are reused as
 * a ring, and the Fly routine of each batch moves the particles, credits the reward and frees the
 * slot. Completions and queue releases can re-enter the manager, so Vacate first empties a slot
 * and Settle runs the callbacks afterwards.
 */
#include "game/table/CollectParticlesManager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Debugger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "game/services/IMainInterface.h"
#include "game/services/ServiceCalls.h"

#include <glm/common.hpp>

#include <algorithm>
#include <utility>

namespace game {
namespace {
void ReleaseQueuePlace() {
    if (auto mainInterface = engine::Services::Find<IMainInterface>()) mainInterface->PopupFinished();
}
}  // namespace

void CollectParticlesManager::RemapReferences(const engine::CloneMap& map) {
    for (CollectParticleData& data : _collectParticlesData) data.FinalPosition = map.Remap(data.FinalPosition);
}

void CollectParticlesManager::Awake() {
    // A negative pool size counts as zero. Flyable refuses every currency while there are no
    // slots, which also keeps the modulo in StartBatch from dividing by zero.
    _batchSlots.resize(static_cast<std::size_t>(std::max(0, _poolSize)));
    // Without a template the slots still exist with empty effects, so a batch runs its full timing
    // and credits its reward with nothing drawn.
    if (!_particlePrefab) {
        if (!_batchSlots.empty()) engine::Log::Warning("CollectParticlesManager: no particle template; rewards fly unseen");
        return;
    }
    for (BatchSlot& slot : _batchSlots) {
        engine::GameObject& effect = engine::Instantiate(*_particlePrefab, &transform());
        effect.SetActive(false);
        slot.effect = effect.GetComponent<engine::ParticleSystem>();
        _particles.push_back(slot.effect);
    }
}

void CollectParticlesManager::OnDisable() { CreditEveryBatch(); }

void CollectParticlesManager::OnApplicationQuit() { CreditEveryBatch(); }

// Everything is taken out before anything is settled: a released queue place may open the
// next popup at once.
void CollectParticlesManager::CreditEveryBatch() {
    std::vector<Leftover> leftovers;
    // Idle slots yield an empty completion, and Settle calls it without a test, so an empty Action
    // must do nothing when called.
    for (BatchSlot& slot : _batchSlots) leftovers.push_back(Vacate(slot));
    // A waiting batch holds no place yet, hence false. Its queued action stays with the main
    // interface; when that runs, StartWaitingBatch no longer finds the id and only gives the place
    // back.
    for (WaitingBatch& waiting : _waitingBatches) leftovers.push_back({std::move(waiting.onCompelete), false});
    _waitingBatches.clear();
    for (const Leftover& leftover : leftovers) Settle(leftover);
}

void CollectParticlesManager::Spawn(const glm::vec3& startPosition, PropertiesRewardType currency,
                                    engine::Action<> onCompelete) {
    const CollectParticleData* data = Flyable(currency);
    if (!data) {
        onCompelete();
        return;
    }
    auto mainInterface = engine::Services::Find<IMainInterface>();
    if (!mainInterface || mainInterface->ParticlesOnShow()) {
        // This batch flies beside the one holding the open place, so it must not release that
        // place when it is credited.
        StartBatch(startPosition, *data, std::move(onCompelete), false);
        return;
    }
    const std::uint64_t id = ++_batchesQueued;
    // The record is stored before the action is queued, so the id can be found even if the queue
    // runs the action straight away. The action carries the id because positions in
    // _waitingBatches shift as entries are erased.
    _waitingBatches.push_back({id, startPosition, currency, std::move(onCompelete)});
    mainInterface->QueuePopup(engine::Action<>::Keyed(this, id, [this, id] { StartWaitingBatch(id); }), true);
}

int CollectParticlesManager::BatchesInFlight() const {
    return static_cast<int>(std::count_if(_batchSlots.begin(), _batchSlots.end(),
                                          [](const BatchSlot& slot) { return static_cast<bool>(slot.routine); }));
}

// The first entry for a currency wins. The pointer leads into _collectParticlesData and holds only
// while that vector is unchanged.
const CollectParticleData* CollectParticlesManager::FindData(PropertiesRewardType currency) const {
    const auto found = std::find_if(_collectParticlesData.begin(), _collectParticlesData.end(),
                                    [currency](const CollectParticleData& data) { return data.Currency == currency; });
    return found == _collectParticlesData.end() ? nullptr : &*found;
}

const CollectParticleData* CollectParticlesManager::Flyable(PropertiesRewardType currency) const {
    const CollectParticleData* data = FindData(currency);
    if (!data) {
        engine::Debugger::LogError("We dont have this pool in our CollectParticles pool");
        return nullptr;
    }
    if (!data->Active) return nullptr;
    if (_batchSlots.empty() || !data->FinalPosition || !IsActiveAndEnabled()) {
        engine::Log::Warning("CollectParticlesManager: reward {} cannot fly (no slots, no counter or switched off); "
                             "credited at once",
                             static_cast<int>(currency));
        return nullptr;
    }
    return data;
}

// A batch credited while it waited (the manager was switched off) has only its place to
// give back.
void CollectParticlesManager::StartWaitingBatch(std::uint64_t id) {
    const auto found = std::find_if(_waitingBatches.begin(), _waitingBatches.end(),
                                    [id](const WaitingBatch& waiting) { return waiting.id == id; });
    if (found == _waitingBatches.end()) {
        ReleaseQueuePlace();
        return;
    }
    // Taken out of the list before anything is run, since a completion may call Spawn and grow the
    // vector.
    WaitingBatch waiting = std::move(*found);
    _waitingBatches.erase(found);
    // Checked again because the currency or the manager may have been switched off during the
    // wait. The place is held by now, so crediting at once must also release it.
    const CollectParticleData* data = Flyable(waiting.currency);
    if (!data) {
        Settle({std::move(waiting.onCompelete), true});
        return;
    }
    StartBatch(waiting.startPosition, *data, std::move(waiting.onCompelete), true);
}

// The batch that held the slot is credited once the new one is set up, so a completion that
// spawns another batch finds the slots in order.
void CollectParticlesManager::StartBatch(const glm::vec3& startPosition, const CollectParticleData& data,
                                         engine::Action<> onCompelete, bool holdsQueuePlace) {
    ServiceCalls::PlaySound(SoundEffectType::Popup_ClaimReward);
    const std::size_t index = _nextSlot;
    // With six slots the indices run 0 to 5 and then return to 0, so the slot taken is the one
    // that was started longest ago.
    _nextSlot = (_nextSlot + 1) % _batchSlots.size();
    BatchSlot& slot = _batchSlots[index];
    const Leftover displaced = Vacate(slot);
    // Numbers start at 1 and are not reused, so a routine can tell whether its slot has passed to
    // another batch.
    slot.batch = ++_batchesStarted;
    slot.onCompelete = std::move(onCompelete);
    slot.RegisteredInPopupWaitlist = holdsQueuePlace;
    if (engine::ParticleSystem* effect = slot.effect.Get()) {
        effect->transform().SetPosition(startPosition + kStartOffset);
        effect->material = data.ParticleMaterial;
        effect->gameObject().SetActive(true);
        // Drops particles left from the batch that used this effect before.
        effect->Clear();
        effect->Play();
    }
    slot.routine = StartRoutine(Fly(index, slot.batch, data.FinalPosition));
    Settle(displaced);
}

// The exchanges leave the slot owing nothing, so vacating it twice cannot credit a reward twice.
// The batch number stays as it was.
CollectParticlesManager::Leftover CollectParticlesManager::Vacate(BatchSlot& slot) {
    StopRoutine(slot.routine);
    slot.routine = {};
    if (engine::ParticleSystem* effect = slot.effect.Get()) effect->gameObject().SetActive(false);
    return {std::exchange(slot.onCompelete, {}), std::exchange(slot.RegisteredInPopupWaitlist, false)};
}

void CollectParticlesManager::Settle(const Leftover& leftover) {
    leftover.owed();
    if (leftover.heldQueuePlace) ReleaseQueuePlace();
}

// The particles burst, then close in on the counter a little more each frame; the reward
// is credited on the way, and the batch ends when they are all there.
engine::Routine CollectParticlesManager::Fly(std::size_t slotIndex, std::uint64_t batch,
                                             engine::Ref<engine::GameObject> target) {
    co_await engine::Wait(kLaunchDelaySeconds);
    glm::vec3 destination = target ? target->transform().position() : glm::vec3(0.0f);
    // Progress counts frames, not seconds. Credit comes on step 57 (0.171), about 0.95 s after the
    // launch delay at 60 frames per second, and the end on step 334 (1.002), about 5.6 s. Each
    // pass closes a share of the remaining distance, so by step 57 a particle there from the start
    // has under 1% left, its own motion aside.
    for (float progress = 0.0f;; progress += kProgressPerFrame) {
        BatchSlot& slot = _batchSlots[slotIndex];
        // Followed each frame in case the counter moves; if it is destroyed, the last known
        // position is kept.
        if (target) destination = target->transform().position();
        if (engine::ParticleSystem* effect = slot.effect.Get()) {
            const glm::vec3 local = effect->transform().InverseTransformPoint(destination);
            for (engine::Particle& particle : effect->particles) {
                particle.position = glm::mix(particle.position, local, progress);
            }
        }
        // Both fields are emptied before Settle runs, so this branch is taken once per batch.
        if (progress > kCreditProgress && (slot.onCompelete || slot.RegisteredInPopupWaitlist)) {
            Settle({std::exchange(slot.onCompelete, {}), std::exchange(slot.RegisteredInPopupWaitlist, false)});
            // The completion, or the popup it let open, may have started a batch in this very slot.
            if (_batchSlots[slotIndex].batch != batch) co_return;
        }
        if (progress >= 1.0f) break;
        co_await engine::NextFrame();
    }
    BatchSlot& slot = _batchSlots[slotIndex];
    // Cleared first so that Vacate does not stop the routine that is running it. Its result can be
    // dropped, as the reward was settled in the loop.
    slot.routine = {};
    Vacate(slot);
}

}  // namespace game
