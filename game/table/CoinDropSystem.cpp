#include "game/table/CoinDropSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/table/IPlayerProperties.h"
#include "game/table/IShop.h"
#include "game/table/ISpecialAdOffers.h"
#include "game/table/ObjectPooler.h"
#include "game/table/TableManager.h"
#include "game/table/TableServices.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace game {

engine::RegisteredStatic<engine::Event<>> CoinDropSystem::CoinDroped;

namespace {
constexpr glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

void CoinDropSystem::Start() {
    if (TableManager* table = _tableManager.Get()) _playerCoins = table->PlayerCoins;
}

void CoinDropSystem::Update() {
    if (_gamePlayPause && _gamePlayPause->RuntimeValue()) return;
    if (!TableServices::Current().mainInterface().IsPlayerOnMainPage()) return;
    const int touches = engine::Input::touchCount();
    if (touches > 0 && !_oneTimeTouch) {
        TryTap(engine::Input::GetTouch(0).position);
        return;
    }
    if (touches == 0) _oneTimeTouch = false;
}

bool CoinDropSystem::TryTap(const glm::vec2& screenPosition) {
    // A press the interface takes never reaches the table.
    if (engine::EventSystem* events = engine::EventSystem::Current();
        events && events->IsPointerOverGameObject(screenPosition)) {
        return false;
    }
    engine::Camera* camera = engine::Camera::main();
    engine::GameObject* pointer = _pointer.Get();
    if (!camera || !pointer) return false;
    pointer->transform().SetPosition(camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, kPointerDistance}));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(pointer->transform().position(), pointer->transform().forward(), hit, kRayLength,
                                  _whereToClick)) {
        return false;
    }
    glm::vec3 point = hit.point;
    if (!IsInsideTouchBox(point)) return false;
    _oneTimeTouch = true;
    ++_tapsAccepted;
    point.z = std::clamp(point.z, _minTouchPositionZ, _maxTouchPositionZ);
    if (IsThereAnyCoinLeft()) {
        SpawnCoin(point);
    } else {
        NoCoinAvailablePopup();
    }
    return true;
}

bool CoinDropSystem::IsInsideTouchBox(const glm::vec3& point) const {
    return _minTouchPositionX < point.x && point.x < _maxTouchPositionX && _minTouchPositionZ < point.z &&
           point.z < _maxTouchPositionZ + _touchOffset && _minTouchPositionY < point.y && point.y < _maxTouchPositionY;
}

void CoinDropSystem::SpawnCoin(const glm::vec3& mousePosition) {
    CoinDroped->Raise();
    if (ObjectPooler* pooler = _objectPooler.Get()) {
        pooler->SpawnFromPool(PooledObjectProperties(NormalSpawnChance(), {mousePosition.x, kTapDropHeight, mousePosition.z},
                                                     kNoRotation));
    }
    ++_coinsDropped;
    if (TableManager* table = _tableManager.Get()) table->ChangesPlayerPropertiesValues(-1, 0, 0);
}

void CoinDropSystem::SpawnRandomCoin() {
    const glm::vec3 position{engine::Random::Range(0.5f * _minTouchPositionX, 0.5f * _maxTouchPositionX),
                             kSystemDropHeight,
                             engine::Random::Range(_minTouchPositionZ, _maxTouchPositionZ) + _systemCollectableSpawnZOffset};
    if (ObjectPooler* pooler = _objectPooler.Get()) {
        pooler->SpawnFromPool(PooledObjectProperties(NormalSpawnChance(), position, kNoRotation));
    }
}

glm::vec3 CoinDropSystem::SystemSpawnPosition() const {
    return {engine::Random::Range(-0.25f * _minTouchPositionX, 0.25f * _maxTouchPositionX), kSystemDropHeight,
            transform().position().z + _systemSpawnsZOffset};
}

void CoinDropSystem::SpawnCoin(ObjectType coinType) {
    CoinDroped->Raise();
    const glm::quat rotation =
        coinType == ObjectType::GiantCoin ? engine::Transform::Euler({0.0f, 0.0f, kGiantCoinTilt}) : kNoRotation;
    if (ObjectPooler* pooler = _objectPooler.Get()) {
        pooler->SpawnFromPool(PooledObjectProperties(coinType, SystemSpawnPosition(), rotation));
    }
}

void CoinDropSystem::SpawnCoin(const glm::vec3& position, ObjectType coinType) {
    CoinDroped->Raise();
    if (ObjectPooler* pooler = _objectPooler.Get()) {
        pooler->SpawnFromPool(PooledObjectProperties(coinType, position, kNoRotation));
    }
}

void CoinDropSystem::SpawnCoin(PowerUpType powerUpType) {
    TableServices::Current().sound().PlaySoundEffect(SoundEffectType::Powerup_Token);
    CoinDroped->Raise();
    if (ObjectPooler* pooler = _objectPooler.Get()) {
        pooler->SpawnFromPool(PooledObjectProperties(ObjectType::PowerUpCoin, SystemSpawnPosition(), kNoRotation),
                              static_cast<int>(powerUpType));
    }
}

void CoinDropSystem::SpawnCollectable(int collectionId, int collectableId) {
    const float wholeOffset = -static_cast<float>(engine::Random::Range(0, 2));
    const glm::vec3 position{engine::Random::Range(_minTouchPositionX / -3.0f, _maxTouchPositionX / 3.0f),
                             kSystemDropHeight,
                             transform().position().z + _systemCollectableSpawnZOffset + wholeOffset};
    SpawnCollectable(collectionId, collectableId, position);
}

void CoinDropSystem::SpawnCollectable(int collectionId, int collectableId, const glm::vec3& position) {
    if (ObjectPooler* pooler = _objectPooler.Get()) {
        pooler->SpawnFromPool(PooledObjectProperties(ObjectType::Collectable, position, kNoRotation), collectionId,
                              collectableId);
    }
}

bool CoinDropSystem::IsThereAnyCoinLeft() const { return _playerCoins && _playerCoins->RuntimeValue() > 0; }

ObjectType CoinDropSystem::NormalSpawnChance() const {
    int sum = 0;
    for (const CoinDropChance& entry : _coinsNormalDropChance) sum += entry.Chance;
    return PickByWeight(_coinsNormalDropChance, sum > 0 ? engine::Random::Range(0, sum) : 0);
}

ObjectType CoinDropSystem::PickByWeight(const std::vector<CoinDropChance>& table, int draw) {
    int runningTotal = 0;
    for (const CoinDropChance& entry : table) {
        runningTotal += entry.Chance;
        if (draw < runningTotal) return entry.Type;
    }
    return ObjectType::SilverCoin;
}

void CoinDropSystem::NoCoinAvailablePopup() {
    ++_noCoinDialogues;
    TableServices& services = TableServices::Current();
    DialoguePopup dialogue;
    dialogue.title_key = "dialog_popup_not_have_coins_title";
    dialogue.headerIcon = IconType::none;
    dialogue.activeCloseBtn = true;
    dialogue.activeYesNoBtn = false;
    dialogue.activeConfirmBtn = true;
    dialogue.gamePlayPause = true;
    if (IsVideoOfferingAvailable() && services.ads().IsThereAnyVideo(AdsType::rewarded)) {
        ISpecialAdOffers* offers = _adsOfferManager.Get();
        dialogue.message_key = "dialog_popup_not_have_coins_message_1";
        dialogue.localizationReplaceStrings = {std::to_string(offers ? offers->DefaultValueForCoinOffer() : 0)};
        dialogue.confirmBtnText_key = "video_button";
        dialogue.onConfirmBtnAction = engine::Action<>(this, &CoinDropSystem::AcceptCoinOffer);
    } else {
        IPlayerProperties* properties = _propertiesManager.Get();
        dialogue.message_key = "dialog_popup_not_have_coins_message_2";
        dialogue.localizationReplaceStrings = {std::to_string(properties ? properties->SecondsUntilNextCoin() : 0)};
        dialogue.confirmBtnText_key = "shop_title";
        dialogue.onConfirmBtnAction = engine::Action<>(this, &CoinDropSystem::OpenShopForCoins);
    }
    services.popups().OpenDialoguePopup(dialogue);
}

void CoinDropSystem::OpenShopForCoins() {
    if (IShop* shop = _shopManager.Get()) shop->ShowShopPanelWithNavigation(1);
}

void CoinDropSystem::AcceptCoinOffer() {
    ++_coinOffersAccepted;
    engine::Settings::SetString(kLastCoinOfferDateKey, TableServices::Current().clock().CurrentTime().ToText());
    engine::Settings::SetInt(kCoinOfferCountKey, engine::Settings::GetInt(kCoinOfferCountKey) + 1);
    ISpecialAdOffers* offers = _adsOfferManager.Get();
    if (!offers) {
        engine::Log::Info("show ads for coins Failed");
        return;
    }
    offers->ShowAdForCoins({}, engine::Action<>::Keyed(static_cast<const engine::Object*>(this), 0,
                                                      [] { engine::Log::Info("show ads for coins Failed"); }));
}

bool CoinDropSystem::IsVideoOfferingAvailable() {
    if (!engine::Settings::HasKey(kLastCoinOfferDateKey)) return true;
    const std::optional<DateTime> last = DateTime::Parse(engine::Settings::GetString(kLastCoinOfferDateKey));
    if (!last) {
        // An unreadable date cannot hold the offer back; the next accepted offer rewrites it.
        engine::Log::Warning("CoinDropSystem : unreadable {}; the coin offer counts as new", kLastCoinOfferDateKey);
        return true;
    }
    const auto elapsed = TableServices::Current().clock().CurrentTime().value - last->value;
    const int count = engine::Settings::GetInt(kCoinOfferCountKey);
    if (elapsed >= std::chrono::hours(24)) {
        engine::Settings::SetInt(kCoinOfferCountKey, 0);
        return true;
    }
    return count < _adsCoinOfferPerDay;
}

}  // namespace game
