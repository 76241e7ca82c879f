#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/CollectableData.h"
#include "game/foundation/DroppableData.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/IntVariable.h"
#include "game/services/HapticType.h"
#include "game/table/TableLists.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace game {

class CoinDropSystem;
class Dozer;
class ObjectPooler;

// The table as a whole: fills it when the game scene starts (the saved layout or the
// initial one), freezes it with the gameplay pause, shakes it, drops an occasional random
// coin after wins, and offers a few table-wide operations.
class TableManager final : public engine::ComponentOf<TableManager> {
public:
    // The shake pushes up and toward the player; not normalised.
    static constexpr glm::vec3 kShakeDirection{0.0f, 1.6f, -1.0f};
    // With this many active table objects the table counts as full.
    static constexpr std::size_t kFullTableCount = 96;

    engine::Ref<IntVariable> PlayerCoins;
    engine::Ref<IntVariable> _playerXp;
    engine::Ref<IntVariable> _playerScore;
    engine::Ref<BoolVariable> _gamePlayPause;
    engine::Ref<BoolVariable> _vibrationMute;
    engine::Ref<ObjectPooler> _objectPooler;
    engine::Ref<Dozer> _dozer;
    // The box the coins lie on; its upper face is the table's top.
    engine::Ref<engine::BoxCollider> _surface;
    engine::Ref<CoinDropSystem> _dropSystem;
    engine::Ref<GameEvent> _tableShake;
    engine::Ref<GameEvent> _spawnRandomCoinsEvent;
    engine::Ref<IntGameEvent> _cameraShake;
    // Wired to the channel the pool raises once its pools exist, so placing follows them.
    engine::Ref<GameEvent> _onCreatePools;

    float _randomSpawnCooldown = 5.0f;  // seconds
    float _shakeForce = 1.0f;           // impulse per unit of shake direction
    // The most objects one placing puts on the table from layouts (saved or initial, coins and
    // prizes together): a crafted or damaged layout of thousands would take minutes and
    // gigabytes. The first ones are placed, the rest left out with one log line.
    int _maxLayoutObjects = 400;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void PlaceObjects();
    void PauseGamePlay();
    void TableShake();
    void TableShake(float tableShakeForce, int cameraShakeStage);
    void AddForceToActiveObjects(float force, const glm::vec3& direction);
    bool IsTableFullOfCoins() const;
    // Still on the table: not below the top of its surface, so not falling off an edge (a
    // win or a loss on its way). Without a surface everything counts as on it.
    bool IsOnTable(const glm::vec3& position) const;
    // The plate's world z, none without a plate.
    std::optional<float> PusherPosition() const;
    void SpawnRandomCoins();
    void SpawnCollactable(int collectionId, int collectableId);
    void ChangesPlayerPropertiesValues(int coins, int xp, int score);

    float RandomSpawnTimer() const { return _randomSpawnTimer; }
    bool IsPaused() const { return _pause; }

private:
    void PlayHaptic(HapticType type) const;
    bool PlaysAsFirstTime() const;
    // The plate goes where it was when the saved layout is placed, and stays at rest with the
    // initial one (captured with the plate at rest).
    // `prizesSaved`: the saved prizes are placed on their own, so a coin layout that falls
    // back to the initial one brings back none of the initial prizes (already won).
    void PlaceDroppables(const std::optional<std::vector<DroppableData>>& loaded, std::optional<float> pusher,
                         bool fromCloud, bool prizesSaved);
    bool CollectablesUsable(const std::optional<std::vector<CollectableData>>& loaded, bool fromCloud) const;
    void PlaceCollectables(const std::optional<std::vector<CollectableData>>& loaded, bool fromCloud);
    void PlaceLayout(const std::vector<DroppableData>& layout);
    void PlaceCollectable(const CollectableData& record);
    void InitializeTheTable(bool withPrizes);
    // False once this placing has put _maxLayoutObjects on the table (said once).
    bool TakeLayoutSlot();

    float _randomSpawnTimer = 0.0f;
    SharedDroppableDataList _runtimeDroppableData;
    SharedRigidbodyList _runtimeDroppablesRigidbodys;
    bool _pause = false;
    int _layoutObjectsPlaced = 0;
};

}  // namespace game
