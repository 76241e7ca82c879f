/*
 * Lays out the table when the pools are ready, then runs what acts on it as a whole: pause,
 * shakes, random coins and the player's totals. OnEnable connects the methods to event channels.
 * PlaceObjects has to run before pausing or shaking can reach a body, because it takes over the
 * pool's shared lists that they walk. It places the saved layout if that is usable and the
 * built-in one otherwise, and coins and prizes draw on one common budget of layout slots.
 */
#include "game/table/TableManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Resources.h"
#include "game/table/CoinDropSystem.h"
#include "game/table/Dozer.h"
#include "game/services/IPlayerProperties.h"
#include "game/table/JsonHelper.h"
#include "game/table/ObjectPooler.h"
#include "engine/core/Services.h"
#include "game/services/IDeviceServices.h"
#include "game/services/ISavedGame.h"

#include <algorithm>

namespace game {
namespace {
constexpr const char* kInitialDroppables = "Json/DroppablesIntialization";
constexpr const char* kInitialCollectables = "Json/CollectableIntialization";

PooledObjectProperties PoseOf(ObjectType tag, const glm::vec3& position, const glm::vec3& eulerDegrees) {
    return PooledObjectProperties(tag, position, engine::Transform::Euler(eulerDegrees));
}

// A missing resource and text that yields no list both give an empty layout, so callers loop over
// nothing and need no error path.
template <class T>
std::vector<T> LoadLayout(const char* resource) {
    std::optional<std::string> text = engine::Resources::LoadText(resource);
    if (!text) return {};
    return JsonHelper::FromJson<T>(*text, resource).value_or(std::vector<T>{});
}
}  // namespace

void TableManager::OnEnable() {
    if (_onCreatePools) _onCreatePools->RegisterFunction(engine::Action<>(this, &TableManager::PlaceObjects));
    if (_tableShake) _tableShake->RegisterFunction(engine::Action<>(this, &TableManager::TableShake));
    if (_spawnRandomCoinsEvent) {
        _spawnRandomCoinsEvent->RegisterFunction(engine::Action<>(this, &TableManager::SpawnRandomCoins));
    }
    if (_gamePlayPause) _gamePlayPause->AddListener(engine::Action<>(this, &TableManager::PauseGamePlay));
}

// Rebuilds the same object and method pairs that OnEnable registered. A channel added there needs
// its twin here, or it would go on calling a disabled manager.
void TableManager::OnDisable() {
    if (_onCreatePools) _onCreatePools->RemoveFunction(engine::Action<>(this, &TableManager::PlaceObjects));
    if (_tableShake) _tableShake->RemoveFunction(engine::Action<>(this, &TableManager::TableShake));
    if (_spawnRandomCoinsEvent) {
        _spawnRandomCoinsEvent->RemoveFunction(engine::Action<>(this, &TableManager::SpawnRandomCoins));
    }
    if (_gamePlayPause) _gamePlayPause->RemoveListener(engine::Action<>(this, &TableManager::PauseGamePlay));
}

// The timer runs while paused too, so the first win after a pause may spawn at once.
void TableManager::Update() { _randomSpawnTimer += engine::Time::DeltaTime(); }

// Whether the saved prizes are usable is settled before any coin is placed, because the built-in
// layout brings prizes of its own and the two sets must not both appear. Coins go first and so
// have first claim on the slots.
void TableManager::PlaceObjects() {
    _layoutObjectsPlaced = 0;
    _runtimeDroppableData = *ObjectPooler::RuntimeDroppableData;
    if (ObjectPooler* pooler = _objectPooler.Get()) _runtimeDroppablesRigidbodys = pooler->RuntimeDroppablesRigidbodys;
    auto saved = engine::Services::Get<ISavedGame>();
    if (!saved) {
        PlaceDroppables(std::nullopt, std::nullopt, false, false);
        return;
    }
    const bool fromCloud = saved->LoadedFromCloud();
    const bool prizesSaved = CollectablesUsable(saved->LoadedCollectableData(), fromCloud);
    PlaceDroppables(saved->LoadedDroppableData(), saved->LoadedPusherPosition(), fromCloud, prizesSaved);
    PlaceCollectables(saved->LoadedCollectableData(), fromCloud);
}

bool TableManager::PlaysAsFirstTime() const {
    auto properties = engine::Services::Get<IPlayerProperties>();
    if (!properties) {
        engine::Log::Warning("Table Manager : no player properties; placing as for a first game");
        return true;
    }
    return properties->IsPlayingForTheFirstTime() || properties->InitializeEveryTime();
}

void TableManager::PlaceDroppables(const std::optional<std::vector<DroppableData>>& loaded,
                                   std::optional<float> pusher, bool fromCloud, bool prizesSaved) {
    // In a first game just a cloud save counts, and one record in it is enough. Later a save needs
    // at least two records, so one with a single coin gives way to the built-in layout.
    const bool usable = PlaysAsFirstTime() ? loaded && fromCloud && !loaded->empty() : loaded && loaded->size() >= 2;
    if (usable) {
        Dozer* dozer = _dozer.Get();
        // The pusher is set to its saved place before the pieces, so that they are laid out around
        // it as they were saved.
        if (dozer && pusher) dozer->PlaceOnStroke(*pusher);
        PlaceLayout(*loaded);
        return;
    }
    InitializeTheTable(!prizesSaved);
}

// Unlike the coins, prizes have no minimum: a saved list that is empty is still usable, and it
// keeps the built-in prizes from coming back after the player has won them all.
bool TableManager::CollectablesUsable(const std::optional<std::vector<CollectableData>>& loaded,
                                      bool fromCloud) const {
    return loaded && (fromCloud || !PlaysAsFirstTime());
}

void TableManager::PlaceCollectables(const std::optional<std::vector<CollectableData>>& loaded, bool fromCloud) {
    if (!CollectablesUsable(loaded, fromCloud)) return;
    for (const CollectableData& record : *loaded) PlaceCollectable(record);
}

void TableManager::PlaceLayout(const std::vector<DroppableData>& layout) {
    engine::Log::Info("Table Manager : Loading data");
    ObjectPooler* pooler = _objectPooler.Get();
    if (!pooler) return;
    for (const DroppableData& record : layout) {
        // Prizes need their collection ids, which this record does not supply, so
        // PlaceCollectables handles them. Skipping comes before the slot is taken, so such a
        // record costs none.
        if (record.PoolTag == ObjectType::Collectable) continue;
        if (!TakeLayoutSlot()) return;
        pooler->SpawnFromPool(PoseOf(record.PoolTag, record.Position, record.Rotation), true);
    }
}

void TableManager::PlaceCollectable(const CollectableData& record) {
    ObjectPooler* pooler = _objectPooler.Get();
    if (!pooler || !TakeLayoutSlot()) return;
    pooler->SpawnFromPool(PoseOf(ObjectType::Collectable, record.Position, record.Rotation),
                          PoseOf(ObjectType::Collectable, record.ChildPosition, record.ChildRotation),
                          record.CollectionId, record.CollectableId);
}

void TableManager::InitializeTheTable(bool withPrizes) {
    ObjectPooler* pooler = _objectPooler.Get();
    if (!pooler) {
        engine::Log::Error("Table Manager : no object pooler; the table stays empty");
        return;
    }
    for (const DroppableData& record : LoadLayout<DroppableData>(kInitialDroppables)) {
        if (!TakeLayoutSlot()) break;
        pooler->SpawnFromPool(PoseOf(record.PoolTag, record.Position, record.Rotation));
    }
    if (!withPrizes) return;
    for (const CollectableData& record : LoadLayout<CollectableData>(kInitialCollectables)) {
        if (!TakeLayoutSlot()) return;
        pooler->SpawnFromPool(PoseOf(ObjectType::Collectable, record.Position, record.Rotation), record.CollectionId,
                              record.CollectableId);
    }
}

// Grants a place until the budget is spent and warns once. With a maximum of 3, calls one to three
// succeed; the fourth finds the counter at 3, warns and moves it to 4; later calls just fail.
// PlaceObjects resets the counter, and with it the warning.
bool TableManager::TakeLayoutSlot() {
    if (_layoutObjectsPlaced < _maxLayoutObjects) {
        ++_layoutObjectsPlaced;
        return true;
    }
    if (_layoutObjectsPlaced++ == _maxLayoutObjects) {
        engine::Log::Warning("Table Manager : the layout holds more than the {} objects the table can hold; "
                             "the first {} are placed",
                             _maxLayoutObjects, _maxLayoutObjects);
    }
    return false;
}

void TableManager::PauseGamePlay() {
    _pause = _gamePlayPause && _gamePlayPause->RuntimeValue();
    if (_runtimeDroppablesRigidbodys) {
        // Bodies that are gone are dropped first, since the loop below uses each reference without
        // a test. The list is shared, so its other holders see it shortened too.
        std::erase_if(*_runtimeDroppablesRigidbodys, [](const engine::Ref<engine::Rigidbody>& body) { return !body; });
        for (const engine::Ref<engine::Rigidbody>& body : *_runtimeDroppablesRigidbodys) body->SetIsKinematic(_pause);
    }
    if (Dozer* dozer = _dozer.Get()) dozer->Active = !_pause;
}

void TableManager::TableShake() {
    if (_cameraShake) _cameraShake->Raise(2);
    PlayHaptic(HapticType::MediumImpact);
    AddForceToActiveObjects(_shakeForce, kShakeDirection);
}

// The stage also picks the haptic, three places further on in HapticType: stage 2 plays the type
// with value 5. A caller has to pass a stage for which that sum is a real type.
void TableManager::TableShake(float tableShakeForce, int cameraShakeStage) {
    PlayHaptic(static_cast<HapticType>(cameraShakeStage + 3));
    if (_cameraShake) _cameraShake->Raise(cameraShakeStage);
    AddForceToActiveObjects(tableShakeForce, kShakeDirection);
}

void TableManager::AddForceToActiveObjects(float force, const glm::vec3& direction) {
    if (!_runtimeDroppablesRigidbodys) return;
    for (const engine::Ref<engine::Rigidbody>& body : *_runtimeDroppablesRigidbodys) {
        // A frozen (paused) body is not moved by it.
        if (!body || body->isKinematic()) continue;
        body->AddForce(direction * force, engine::ForceMode::Impulse);
    }
}

bool TableManager::IsTableFullOfCoins() const {
    // Before placing, the pool's current list is the one the table will take.
    const SharedDroppableDataList& list = _runtimeDroppableData ? _runtimeDroppableData : *ObjectPooler::RuntimeDroppableData;
    return list && list->size() >= kFullTableCount;
}

// Compares height alone, against the middle of the surface's top face in world space; x and z play
// no part. A box centred at 0 with a height of 2 has that point at local y 1. With no surface set,
// every position counts as on the table.
bool TableManager::IsOnTable(const glm::vec3& position) const {
    const engine::BoxCollider* surface = _surface.Get();
    if (!surface) return true;
    const glm::vec3 topCentre = surface->center() + glm::vec3(0.0f, surface->size().y * 0.5f, 0.0f);
    return position.y >= surface->transform().TransformPoint(topCentre).y;
}

std::optional<float> TableManager::PusherPosition() const {
    const Dozer* dozer = _dozer.Get();
    if (!dozer) return std::nullopt;
    return dozer->transform().position().z;
}

void TableManager::SpawnRandomCoins() {
    if (_randomSpawnTimer <= _randomSpawnCooldown) return;
    // The timer restarts before the roll, so a roll of 50 or less, which spawns nothing, costs a
    // full cooldown as well.
    _randomSpawnTimer = 0.0f;
    if (engine::Random::Range(0, 100) <= 50) return;
    if (CoinDropSystem* dropSystem = _dropSystem.Get()) dropSystem->SpawnRandomCoin();
}

void TableManager::SpawnCollactable(int collectionId, int collectableId) {
    if (CoinDropSystem* dropSystem = _dropSystem.Get()) dropSystem->SpawnCollectable(collectionId, collectableId);
}

void TableManager::ChangesPlayerPropertiesValues(int coins, int xp, int score) {
    if (PlayerCoins) PlayerCoins->AddNewValue(coins);
    if (_playerXp) _playerXp->AddNewValue(xp);
    if (_playerScore) _playerScore->AddNewValue(score);
}

// An unset mute variable counts as not muted, and without a device service nothing plays.
void TableManager::PlayHaptic(HapticType type) const {
    if (_vibrationMute && _vibrationMute->RuntimeValue()) return;
    if (auto device = engine::Services::Get<IDeviceServices>()) device->PlayHaptic(type);
}

}  // namespace game
