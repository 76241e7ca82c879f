#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/IntVariable.h"
#include "game/foundation/PowerUpType.h"
#include "game/table/CoinDropChance.h"

#include <glm/vec2.hpp>
#include <cstdint>
#include <glm/vec3.hpp>

#include <vector>

namespace game {

class ObjectPooler;
class TableManager;

// Turns a tap on the table into a dropped coin, and is the one way every other coin or
// collectable enters the table. A tap costs a coin; out of coins it offers an ad (a few
// times a day) or the shop.
class CoinDropSystem final : public engine::ComponentOf<CoinDropSystem> {
public:
    static constexpr const char* kLastCoinOfferDateKey = "LastCoinOfferDate";
    static constexpr const char* kCoinOfferCountKey = "CoinOfferCount";
    // The tap ray starts this far in front of the camera and reaches this far.
    static constexpr float kPointerDistance = 17.0f;
    static constexpr float kRayLength = 25.0f;
    static constexpr float kTapDropHeight = 3.0f;
    static constexpr float kSystemDropHeight = 6.0f;
    static constexpr float kGiantCoinTilt = 60.0f;  // degrees about z

    // Raised whenever a coin is dropped into play (taps, rewards, power-ups).
    static engine::RegisteredStatic<engine::Event<>> CoinDroped;

    int _adsCoinOfferPerDay = 3;
    engine::Ref<TableManager> _tableManager;
    engine::Ref<ObjectPooler> _objectPooler;
    engine::Ref<BoolVariable> _gamePlayPause;
    // The layers a tap ray may hit (the table surface), as a bit mask.
    std::uint32_t _whereToClick = ~0u;
    float _minTouchPositionX = 0.0f;
    float _maxTouchPositionX = 0.0f;
    float _minTouchPositionY = 0.0f;
    float _maxTouchPositionY = 0.0f;
    float _minTouchPositionZ = 0.0f;
    float _maxTouchPositionZ = 0.0f;
    float _touchOffset = 0.0f;
    std::vector<CoinDropChance> _coinsNormalDropChance;
    float _systemSpawnsZOffset = 0.0f;
    float _systemCollectableSpawnZOffset = 0.0f;
    engine::Ref<engine::GameObject> _pointer;

    void Start() override;
    void Update() override;

    void SpawnCoin(const glm::vec3& mousePosition);
    void SpawnRandomCoin();
    void SpawnCoin(ObjectType coinType);
    void SpawnCoin(const glm::vec3& position, ObjectType coinType);
    void SpawnCoin(PowerUpType powerUpType);
    void SpawnCollectable(int collectionId, int collectableId);
    void SpawnCollectable(int collectionId, int collectableId, const glm::vec3& position);

    bool IsThereAnyCoinLeft() const;
    ObjectType NormalSpawnChance() const;
    // The kind a draw in [0, sum of weights) picks: the first entry whose running total
    // exceeds it; SilverCoin when none does.
    static ObjectType PickByWeight(const std::vector<CoinDropChance>& table, int draw);
    static int WeightSum(const std::vector<CoinDropChance>& table);
    void NoCoinAvailablePopup();
    bool IsVideoOfferingAvailable();

    // Strictly inside the touch box, with _touchOffset of extra depth beyond its far z.
    bool IsInsideTouchBox(const glm::vec3& point) const;
    // One tap at a screen point (pixels): the ray, the box and the drop or the dialogue.
    // Gives true when the tap was accepted.
    bool TryTap(const glm::vec2& screenPosition);

    // What the state dump shows.
    int TapsAccepted() const { return _tapsAccepted; }
    int CoinsDropped() const { return _coinsDropped; }
    int NoCoinDialogues() const { return _noCoinDialogues; }
    int CoinOffersAccepted() const { return _coinOffersAccepted; }

private:
    void AcceptCoinOffer();
    void OpenShopForCoins();
    glm::vec3 SystemSpawnPosition() const;

    engine::Ref<IntVariable> _playerCoins;
    bool _oneTimeTouch = false;
    int _tapsAccepted = 0;
    int _coinsDropped = 0;
    int _noCoinDialogues = 0;
    int _coinOffersAccepted = 0;
};

}  // namespace game
