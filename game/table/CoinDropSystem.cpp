/*
 * Turns taps on the table into dropped coins, and spawns coins, power-up tokens and collectables
 * for other callers. A tap goes from Update through TryTap, which finds the table point under the
 * finger, to either a paid coin or the dialogue for an empty purse. Spawned objects come from the
 * object pooler, with the kind of an ordinary coin drawn from a weight table. The dialogue offers
 * a rewarded video or the shop, and the date and count of accepted offers are kept in the settings
 * store to limit the videos.
 */
#include "game/table/CoinDropSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/services/IPlayerProperties.h"
#include "game/services/IShop.h"
#include "game/services/ISpecialAdOffers.h"
#include "game/table/ObjectPooler.h"
#include "game/table/TableManager.h"
#include "engine/core/Services.h"
#include "game/services/IAds.h"
#include "game/services/IGeneralPopups.h"
#include "game/services/IMainInterface.h"
#include "game/services/IPlayerProperties.h"
#include "game/services/IShop.h"
#include "game/services/ISpecialAdOffers.h"
#include "game/services/ServiceCalls.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

namespace game {

// Raised by the SpawnCoin overloads before the pooler is asked for the object; SpawnRandomCoin and
// SpawnCollectable do not raise it.
engine::RegisteredStatic<engine::Event<>> CoinDropSystem::CoinDroped;

namespace {
constexpr glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

// Keeps the table's own coin variable rather than a number, so later checks see the current
// balance. Without a table manager it stays unset, which counts as having no coins.
void CoinDropSystem::Start() {
    if (TableManager* table = _tableManager.Get()) _playerCoins = table->PlayerCoins;
}

void CoinDropSystem::Update() {
    if (_gamePlayPause && _gamePlayPause->RuntimeValue()) return;
    auto mainInterface = engine::Services::Get<IMainInterface>();
    if (mainInterface && !mainInterface->IsPlayerOnMainPage()) return;
    const int touches = engine::Input::touchCount();
    // A refused tap leaves _oneTimeTouch false, so a finger that slides onto the table from
    // outside is tried again each frame until a point is accepted.
    if (touches > 0 && !_oneTimeTouch) {
        TryTap(engine::Input::GetTouch(0).position);
        return;
    }
    // Only lifting all fingers arms the next tap. The early returns above leave the flag as it
    // was, so a finger held through a pause does not drop a second coin afterwards.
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
    // The pointer object is moved under the finger and the ray then follows the pointer's own
    // forward direction, so its orientation in the scene decides where a tap lands.
    pointer->transform().SetPosition(camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, kPointerDistance}));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(pointer->transform().position(), pointer->transform().forward(), hit, kRayLength,
                                  _whereToClick)) {
        return false;
    }
    glm::vec3 point = hit.point;
    if (!IsInsideTouchBox(point)) return false;
    // Set for both outcomes below: a held finger drops one coin, and the no-coins dialogue does
    // not open again on every frame.
    _oneTimeTouch = true;
    ++_tapsAccepted;
    // The touch box reaches _touchOffset beyond the far z limit, and such taps are pulled back
    // onto it: with a limit of 2 and an offset of 1, a tap at 2.6 is accepted and drops at 2.
    point.z = std::clamp(point.z, _minTouchPositionZ, _maxTouchPositionZ);
    if (IsThereAnyCoinLeft()) {
        SpawnCoin(point);
    } else {
        NoCoinAvailablePopup();
    }
    return true;
}

// All bounds are strict, so a point exactly on an edge is outside.
bool CoinDropSystem::IsInsideTouchBox(const glm::vec3& point) const {
    return _minTouchPositionX < point.x && point.x < _maxTouchPositionX && _minTouchPositionZ < point.z &&
           point.z < _maxTouchPositionZ + _touchOffset && _minTouchPositionY < point.y && point.y < _maxTouchPositionY;
}

// The player's paid drop, and the one spawn here that takes a coin from the balance. It uses the
// tap's x and z but a fixed height; the caller checks beforehand that a coin is left.
void CoinDropSystem::SpawnCoin(const glm::vec3& mousePosition) {
    CoinDroped->Raise();
    if (ObjectPooler* pooler = _objectPooler.Get()) {
        pooler->SpawnFromPool(PooledObjectProperties(NormalSpawnChance(), {mousePosition.x, kTapDropHeight, mousePosition.z},
                                                     kNoRotation));
    }
    ++_coinsDropped;
    if (TableManager* table = _tableManager.Get()) table->ChangesPlayerPropertiesValues(-1, 0, 0);
}

// A free coin of a drawn kind: it changes neither the balance nor _coinsDropped. Its x stays
// within the inner half of the touch range, so limits of -4 and 4 give -2 to 2.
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
    // Only the giant coin starts tilted, about the z axis; every other kind drops unrotated.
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
    ServiceCalls::PlaySound(SoundEffectType::Powerup_Token);
    CoinDroped->Raise();
    if (ObjectPooler* pooler = _objectPooler.Get()) {
        // Tokens share the one PowerUpCoin kind, so the power-up itself has to travel as a
        // separate argument.
        pooler->SpawnFromPool(PooledObjectProperties(ObjectType::PowerUpCoin, SystemSpawnPosition(), kNoRotation),
                              powerUpType);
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

// Reads the balance at the moment of the call; zero, a negative balance and an unset variable all
// count as no coins.
bool CoinDropSystem::IsThereAnyCoinLeft() const { return _playerCoins && _playerCoins->RuntimeValue() > 0; }

ObjectType CoinDropSystem::NormalSpawnChance() const {
    const int sum = WeightSum(_coinsNormalDropChance);
    // With an empty table or no positive weight there is nothing to draw from; 0 is passed
    // instead, and PickByWeight falls through to SilverCoin.
    return PickByWeight(_coinsNormalDropChance, sum > 0 ? engine::Random::Range(0, sum) : 0);
}

// Negative weights count as 0, and a sum past an int's range stops there (what the
// loader lets through cannot get near it).
int CoinDropSystem::WeightSum(const std::vector<CoinDropChance>& table) {
    std::int64_t sum = 0;
    for (const CoinDropChance& entry : table) sum += std::max(entry.Chance, 0);
    return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

// Walks the running total until it exceeds the draw. Weights 70, 25 and 5 give totals of 70, 95
// and 100, so draws 0 to 69 pick the first entry, 70 to 94 the second and 95 to 99 the third. An
// entry of weight 0 never raises the total and so is never picked. Negative weights must count as
// 0 here just as in WeightSum, or the draw and the totals would disagree.
ObjectType CoinDropSystem::PickByWeight(const std::vector<CoinDropChance>& table, int draw) {
    std::int64_t runningTotal = 0;
    for (const CoinDropChance& entry : table) {
        runningTotal += std::max(entry.Chance, 0);
        if (draw < runningTotal) return entry.Type;
    }
    return ObjectType::SilverCoin;
}

void CoinDropSystem::NoCoinAvailablePopup() {
    ++_noCoinDialogues;
    DialoguePopup dialogue;
    dialogue.title_key = "dialog_popup_not_have_coins_title";
    dialogue.headerIcon = IconType::none;
    dialogue.activeCloseBtn = true;
    dialogue.activeYesNoBtn = false;
    dialogue.activeConfirmBtn = true;
    dialogue.gamePlayPause = true;
    auto ads = engine::Services::Get<IAds>();
    // IsVideoOfferingAvailable comes first and may reset the stored count, even when no video
    // turns out to be ready. If the limit is reached, or the ad service or a video is lacking, the
    // dialogue shows the wait for the next coin and leads to the shop.
    if (IsVideoOfferingAvailable() && ads && ads->IsThereAnyVideo(AdsType::rewarded)) {
        auto offers = engine::Services::Get<ISpecialAdOffers>();
        dialogue.message_key = "dialog_popup_not_have_coins_message_1";
        dialogue.localizationReplaceStrings = {std::to_string(offers ? offers->DefaultValueForCoinOffer() : 0)};
        dialogue.confirmBtnText_key = "video_button";
        dialogue.onConfirmBtnAction = engine::Action<>(this, &CoinDropSystem::AcceptCoinOffer);
    } else {
        auto properties = engine::Services::Get<IPlayerProperties>();
        dialogue.message_key = "dialog_popup_not_have_coins_message_2";
        dialogue.localizationReplaceStrings = {std::to_string(properties ? properties->SecondsUntilNextCoin() : 0)};
        dialogue.confirmBtnText_key = "shop_title";
        dialogue.onConfirmBtnAction = engine::Action<>(this, &CoinDropSystem::OpenShopForCoins);
    }
    if (auto popups = engine::Services::Get<IGeneralPopups>()) popups->OpenDialoguePopup(dialogue);
}

void CoinDropSystem::OpenShopForCoins() {
    if (auto shop = engine::Services::Get<IShop>()) shop->ShowShopPanelWithNavigation(ShopCurrency::Coin);
}

// Runs when the player confirms the video offer. The date and count are stored before the ad is
// requested, so an offer counts from its acceptance, whatever the ad then does.
void CoinDropSystem::AcceptCoinOffer() {
    ++_coinOffersAccepted;
    engine::Settings::SetString(kLastCoinOfferDateKey, ServiceCalls::Now().ToText());
    // A stored count is outside data: one at the int limit stays there rather than wrap.
    const int accepted = engine::Settings::GetInt(kCoinOfferCountKey);
    engine::Settings::SetInt(kCoinOfferCountKey, accepted < std::numeric_limits<int>::max() ? accepted + 1 : accepted);
    auto offers = engine::Services::Get<ISpecialAdOffers>();
    if (!offers) {
        engine::Log::Info("show ads for coins Failed");
        return;
    }
    offers->ShowAdForCoins({}, engine::Action<>::Keyed(static_cast<const engine::Object*>(this), 0,
                                                      [] { engine::Log::Info("show ads for coins Failed"); }));
}

// Decides whether another video may be offered. Each acceptance rewrites the date, so the 24 hours
// run from the latest one: with a limit of 3, the third acceptance closes the offer until a full
// day after it.
bool CoinDropSystem::IsVideoOfferingAvailable() {
    if (!engine::Settings::HasKey(kLastCoinOfferDateKey)) return true;
    const std::optional<DateTime> last = DateTime::Parse(engine::Settings::GetString(kLastCoinOfferDateKey));
    if (!last) {
        // An unreadable date cannot hold the offer back; the next accepted offer rewrites it.
        engine::Log::Warning("CoinDropSystem : unreadable {}; the coin offer counts as new", kLastCoinOfferDateKey);
        return true;
    }
    const auto elapsed = ServiceCalls::Now().value - last->value;
    const int count = engine::Settings::GetInt(kCoinOfferCountKey);
    // The reset happens here, on asking, not on a timer. A clock set back gives a negative elapsed
    // time, which fails this test and leaves the decision to the count.
    if (elapsed >= std::chrono::hours(24)) {
        engine::Settings::SetInt(kCoinOfferCountKey, 0);
        return true;
    }
    return count < _adsCoinOfferPerDay;
}

}  // namespace game
