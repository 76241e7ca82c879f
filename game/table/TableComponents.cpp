/*
 * Ties the C++ members of the table's components to the names they carry in data, so that a scene
 * or prefab can be loaded into them. One exported function hands the registry to four private
 * groups, and each group adds its component types with a chain of field names and member pointers.
 * Where a single number has a range, its limits stand beside the field; a rule over several fields
 * goes in a check on the whole component. The small records kept inside components are described
 * apart, through Describe overloads that take no registry. The strings are the keys data uses, so
 * a member can be renamed freely while its string stays.
 */
#include "game/table/TableComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/EngineComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "game/table/CameraManager.h"
#include "game/table/Coin.h"
#include "game/table/CoinDropSystem.h"
#include "game/table/Collectable.h"
#include "game/table/CollectParticlesManager.h"
#include "game/table/CollectPopup.h"
#include "game/table/CollectSignsManager.h"
#include "game/table/CollectableCoin.h"
#include "game/table/Dozer.h"
#include "game/table/GameManager.h"
#include "game/table/InitlializeCoinsManager.h"
#include "game/table/Jackpot.h"
#include "game/table/JackpotManager.h"
#include "game/table/ObjectPooler.h"
#include "game/table/ParticleMover.h"
#include "game/table/PowerUpCoin.h"
#include "game/table/SideTableVisualCollider.h"
#include "game/table/SideTablesCollider.h"
#include "game/table/SoundManager.h"
#include "game/table/TableCollisionDetection.h"
#include "game/table/TableManager.h"

namespace game {

// The records the table's components hold in lists (found by the loader through ADL).
void Describe(engine::RecordFields<Pool>& fields) {
    // The argument is a type of the engine namespace, yet lookup reaches this namespace through
    // the template argument Pool. An overload moved into the unnamed namespace below would not be
    // found that way, so these stay directly in game. The top of Size is the pooler's own
    // constant, so the two cannot drift apart.
    fields.Field("Tag", &Pool::Tag)
        .Field("Prefab", &Pool::Prefab)
        .Field("Size", &Pool::Size, engine::Limits<int>{0, ObjectPooler::kMaxPoolSize});
}

// The upper bound comes from the record itself, so raising kMaxChance widens what data may hold
// without an edit here. The limits apply to one entry at a time; nothing here relates the chances
// of a list to each other, such as by their sum.
void Describe(engine::RecordFields<CoinDropChance>& fields) {
    fields.Field("Type", &CoinDropChance::Type)
        .Field("Chance", &CoinDropChance::Chance, engine::Limits<int>{0, CoinDropChance::kMaxChance});
}

void Describe(engine::RecordFields<MovePosition>& fields) {
    fields.Field("startPosition", &MovePosition::startPosition).Field("endPosition", &MovePosition::endPosition);
}

void Describe(engine::RecordFields<CollectSign>& fields) {
    fields.Field("displayText", &CollectSign::displayText)
        .Field("eventPopup", &CollectSign::eventPopup)
        .Field("parentTrans", &CollectSign::parentTrans);
}

void Describe(engine::RecordFields<CollectParticleData>& fields) {
    fields.Field("Currency", &CollectParticleData::Currency)
        .Field("FinalPosition", &CollectParticleData::FinalPosition)
        .Field("ParticleMaterial", &CollectParticleData::ParticleMaterial)
        .Field("Active", &CollectParticleData::Active);
}

// ShowChance and SceneIndex have a floor of 0 and no ceiling: a SceneIndex of 40 is within these
// limits whether or not such a scene exists.
void Describe(engine::RecordFields<MiniGame>& fields) {
    fields.Field("Name", &MiniGame::Name)
        .Field("ShowChance", &MiniGame::ShowChance, engine::AtLeast(0))
        .Field("SceneIndex", &MiniGame::SceneIndex, engine::AtLeast(0));
}

namespace {
// A touch box whose ends came in the wrong order accepts no tap at all: turn it round.
void CheckTouchBox(CoinDropSystem& drop, engine::LoadContext& context) {
    // Works on the component's own floats by reference, so the swap corrects the loaded value
    // itself. The warning comes before the swap to show the numbers as the data wrote them: a min
    // of 3 and a max of -2 are reported as 3 and -2, then become -2 and 3. Equal ends are left as
    // they are. {0} appears twice in the text because the axis letter completes both field names.
    const auto order = [&context](float& min, float& max, const char* axis) {
        if (min <= max) return;
        context.Warn("_minTouchPosition{0} {1} is above _maxTouchPosition{0} {2}; the two are swapped", axis, min, max);
        std::swap(min, max);
    };
    // The axes are checked one by one, so a reversed X pair is swapped and reported while Y and Z
    // keep their values.
    order(drop._minTouchPositionX, drop._maxTouchPositionX, "X");
    order(drop._minTouchPositionY, drop._maxTouchPositionY, "Y");
    order(drop._minTouchPositionZ, drop._maxTouchPositionZ, "Z");
}

// Adds a component type together with the two fields its Droppable base holds, so each kind of
// table object lists just what it adds itself. The member pointers belong to Droppable, so T has
// to derive from it. The builder is returned to let the caller go on chaining fields onto the same
// type.
template <class T>
engine::ComponentTypeBuilder<T> AddDroppable(engine::ComponentRegistry& registry, std::string name) {
    return registry.Add<T>(std::move(name))
        .Field("ObjectsType", &Droppable::ObjectsType)
        .Field("_collectEvent", &Droppable::_collectEvent);
}

// The kinds of object that lie on the table come first, through AddDroppable, then the colliders
// around it. A new kind that skipped AddDroppable would lose ObjectsType from its data, and the
// win trigger counts a won object by that value.
void RegisterTableObjects(engine::ComponentRegistry& registry) {
    AddDroppable<Coin>(registry, "Coin")
        .Field("_shakeTheTableWhenDropped", &Coin::_shakeTheTableWhenDropped)
        .Field("_tableShake", &Coin::_tableShake);
    AddDroppable<CollectableCoin>(registry, "CollectableCoin")
        .Field("_onCollectableCoinCollect", &CollectableCoin::_onCollectableCoinCollect);
    AddDroppable<PowerUpCoin>(registry, "PowerUpCoin")
        .Field("_onPowerUpCollectEvent", &PowerUpCoin::_onPowerUpCollectEvent)
        .Field("_icon", &PowerUpCoin::_icon);
    AddDroppable<Collectable>(registry, "Collectable")
        .Field("_collectableOnCollect", &Collectable::_collectableOnCollect)
        .Field("_initializeOnSpawn", &Collectable::_initializeOnSpawn)
        .Field("_visualDefaultScale", &Collectable::_visualDefaultScale);
    // Has no fields, because it finds what it needs from the collider that enters. It is still
    // registered so that data can put it on an object by name.
    registry.Add<TableCollisionDetection>("TableCollisionDetection");
    registry.Add<SideTablesCollider>("SideTablesCollider");
    registry.Add<SideTableVisualCollider>("SideTableVisualCollider")
        .Field("_visualEffect", &SideTableVisualCollider::_visualEffect);
}

// Speeds, delays, cooldowns and counts in this group have a floor of 0, while positions and
// offsets are left without limits, since a negative coordinate is a valid place.
void RegisterTableControl(engine::ComponentRegistry& registry) {
    registry.Add<ObjectPooler>("ObjectPooler")
        .Field("_pools", &ObjectPooler::_pools)
        .Field("_objectsHolder", &ObjectPooler::_objectsHolder)
        .Field("_onCreatePools", &ObjectPooler::_onCreatePools)
        .Field("_onCreateTableObjects", &ObjectPooler::_onCreateTableObjects);
    registry.Add<Dozer>("Dozer")
        .Field("CoinPusherMovementThreshold", &Dozer::CoinPusherMovementThreshold)
        .Field("_coinPusherSpeed", &Dozer::_coinPusherSpeed, engine::AtLeast(0.0f))
        .Field("_coinPusherDelay", &Dozer::_coinPusherDelay, engine::AtLeast(0.0f))
        .Field("PusherRenderer", &Dozer::PusherRenderer);
    // TableManager tests its references before using them, so a field left unset switches off one
    // feature instead of stopping the table. Without _onCreatePools, for example, OnEnable has
    // nothing to hook PlaceObjects to. A _maxLayoutObjects of 0 is allowed and means that no
    // layout object is placed. _shakeForce multiplies a fixed direction, so its floor keeps a
    // shake from pushing the opposite way.
    registry.Add<TableManager>("TableManager")
        .Field("PlayerCoins", &TableManager::PlayerCoins)
        .Field("_playerXp", &TableManager::_playerXp)
        .Field("_playerScore", &TableManager::_playerScore)
        .Field("_gamePlayPause", &TableManager::_gamePlayPause)
        .Field("_vibrationMute", &TableManager::_vibrationMute)
        .Field("_objectPooler", &TableManager::_objectPooler)
        .Field("_dozer", &TableManager::_dozer)
        .Field("_surface", &TableManager::_surface)
        .Field("_dropSystem", &TableManager::_dropSystem)
        .Field("_tableShake", &TableManager::_tableShake)
        .Field("_spawnRandomCoinsEvent", &TableManager::_spawnRandomCoinsEvent)
        .Field("_cameraShake", &TableManager::_cameraShake)
        .Field("_onCreatePools", &TableManager::_onCreatePools)
        .Field("_maxLayoutObjects", &TableManager::_maxLayoutObjects, engine::AtLeast(0))
        .Field("_randomSpawnCooldown", &TableManager::_randomSpawnCooldown, engine::AtLeast(0.0f))
        .Field("_shakeForce", &TableManager::_shakeForce, engine::AtLeast(0.0f));
    // The touch box needs a check on the whole component: limits look at one field, whereas the
    // rule here is that each min stays at or below its max. CheckTouchBox reads both ends of a
    // pair, so it depends on all six fields having been filled first.
    registry.Add<CoinDropSystem>("CoinDropSystem")
        .Field("_adsCoinOfferPerDay", &CoinDropSystem::_adsCoinOfferPerDay, engine::AtLeast(0))
        .Field("_tableManager", &CoinDropSystem::_tableManager)
        .Field("_objectPooler", &CoinDropSystem::_objectPooler)
        .Field("_gamePlayPause", &CoinDropSystem::_gamePlayPause)
        .Field("_whereToClick", &CoinDropSystem::_whereToClick)
        .Field("_minTouchPositionX", &CoinDropSystem::_minTouchPositionX)
        .Field("_maxTouchPositionX", &CoinDropSystem::_maxTouchPositionX)
        .Field("_minTouchPositionY", &CoinDropSystem::_minTouchPositionY)
        .Field("_maxTouchPositionY", &CoinDropSystem::_maxTouchPositionY)
        .Field("_minTouchPositionZ", &CoinDropSystem::_minTouchPositionZ)
        .Field("_maxTouchPositionZ", &CoinDropSystem::_maxTouchPositionZ)
        .Field("_touchOffset", &CoinDropSystem::_touchOffset, engine::AtLeast(0.0f))
        .Field("_coinsNormalDropChance", &CoinDropSystem::_coinsNormalDropChance)
        .Field("_systemSpawnsZOffset", &CoinDropSystem::_systemSpawnsZOffset)
        .Field("_systemCollectableSpawnZOffset", &CoinDropSystem::_systemCollectableSpawnZOffset)
        .Field("_pointer", &CoinDropSystem::_pointer)
        .Validate(&CheckTouchBox);
    // Names such as _tuturialCanvas here and InitlializeCoinsManager below are keys as they stand.
    // Respelling the string alone would cut it off from data written with the present one.
    registry.Add<GameManager>("GameManager")
        .Field("_needsInternet", &GameManager::_needsInternet)
        .Field("_noInternetPopup", &GameManager::_noInternetPopup)
        .Field("_gamePlayPause", &GameManager::_gamePlayPause)
        .Field("_tuturialCanvas", &GameManager::_tuturialCanvas);
    registry.Add<InitlializeCoinsManager>("InitlializeCoinsManager");
}

void RegisterJackpot(engine::ComponentRegistry& registry) {
    registry.Add<Jackpot>("Jackpot")
        .Field("_jackpotManager", &Jackpot::_jackpotManager)
        .Field("_collectEffect", &Jackpot::_collectEffect)
        .Field("_biggerVersionScale", &Jackpot::_biggerVersionScale)
        .Field("_defaultVersionPosition", &Jackpot::_defaultVersionPosition)
        .Field("_biggerVersionPosition", &Jackpot::_biggerVersionPosition);
    // The two movement ranges are limited separately and nothing compares them, so the bigger
    // version may be given the smaller range. _miniGames takes its entries in the form of the
    // MiniGame record described above, each with limits of its own.
    registry.Add<JackpotManager>("JackpotManager")
        .Field("Active", &JackpotManager::Active)
        .Field("_jackpotEnabled", &JackpotManager::_jackpotEnabled)
        .Field("_gamePlayPause", &JackpotManager::_gamePlayPause)
        .Field("_canvasGroups", &JackpotManager::_canvasGroups)
        .Field("_jackPot", &JackpotManager::_jackPot)
        .Field("_jackpotFilledValue", &JackpotManager::_jackpotFilledValue)
        .Field("_jackpotRequierdAmountToUnlock", &JackpotManager::_jackpotRequierdAmountToUnlock)
        .Field("_jackpotButton", &JackpotManager::_jackpotButton)
        .Field("_jackpotMiniGamePlayButton", &JackpotManager::_jackpotMiniGamePlayButton)
        .Field("_fillBarText", &JackpotManager::_fillBarText)
        .Field("_fillBarImage", &JackpotManager::_fillBarImage)
        .Field("_onPlayMode", &JackpotManager::_onPlayMode)
        .Field("_onGatherMode", &JackpotManager::_onGatherMode)
        .Field("_jackPotMovementSpeed", &JackpotManager::_jackPotMovementSpeed, engine::AtLeast(0.0f))
        .Field("_defaultjackPotMovementRange", &JackpotManager::_defaultjackPotMovementRange, engine::AtLeast(0.0f))
        .Field("_biggerVersionjackPotMovementRange", &JackpotManager::_biggerVersionjackPotMovementRange,
               engine::AtLeast(0.0f))
        .Field("_jackPotDelay", &JackpotManager::_jackPotDelay, engine::AtLeast(0.0f))
        .Field("_miniGames", &JackpotManager::_miniGames);
}

void RegisterTableFeedback(engine::ComponentRegistry& registry) {
    // The play limit may be 0 without silencing the game: SoundManager allows one play more than
    // this number in each window, so 0 still lets a cue sound once, and the default of 2 lets it
    // sound three times.
    registry.Add<SoundManager>("SoundManager")
        .Field("_musicSource", &SoundManager::_musicSource)
        .Field("_soundEffectSources", &SoundManager::_soundEffectSources)
        .Field("_cueTable", &SoundManager::_cueTable)
        .Field("_musics", &SoundManager::_musics)
        .Field("_howManySoundsCanPlayAtTheSameTime", &SoundManager::_howManySoundsCanPlayAtTheSameTime,
               engine::AtLeast(0))
        .Field("_musicMute", &SoundManager::_musicMute)
        .Field("_soundEffectsMute", &SoundManager::_soundEffectsMute)
        .Field("_musicVolume", &SoundManager::_musicVolume)
        .Field("_soundEffectsVolume", &SoundManager::_soundEffectsVolume)
        .Field("_playSound", &SoundManager::_playSound)
        .Field("_onLoadingEnded", &SoundManager::_onLoadingEnded);
    registry.Add<CameraManager>("CameraManager")
        .Field("_shakeStagesProperties", &CameraManager::_shakeStagesProperties)
        .Field("_cameraShakeEvent", &CameraManager::_cameraShakeEvent);
    registry.Add<CollectPopup>("CollectPopup")
        .Field("life", &CollectPopup::life, engine::AtLeast(0.0f))
        .Field("localizes", &CollectPopup::localizes);
    registry.Add<CollectSignsManager>("CollectSignsManager")
        .Field("_signs", &CollectSignsManager::_signs)
        .Field("_publicActivationSign", &CollectSignsManager::_publicActivationSign)
        .Field("_onCoinsCollectEvent", &CollectSignsManager::_onCoinsCollectEvent)
        .Field("_movePositions", &CollectSignsManager::_movePositions)
        .Field("_publicActivationMovePosition", &CollectSignsManager::_publicActivationMovePosition)
        .Field("_dozer", &CollectSignsManager::_dozer);
    // The cap of 64 is written here as a plain number and belongs to this component alone; it does
    // not follow ObjectPooler::kMaxPoolSize, which bounds the table's own pools.
    registry.Add<CollectParticlesManager>("CollectParticlesManager")
        .Field("_particlePrefab", &CollectParticlesManager::_particlePrefab)
        .Field("_collectParticlesData", &CollectParticlesManager::_collectParticlesData)
        .Field("_poolSize", &CollectParticlesManager::_poolSize, engine::Limits<int>{0, 64});
    // A _moveDuration of 0 is within the limits, so code that divides by the duration has to allow
    // for it.
    registry.Add<ParticleMover>("ParticleMover")
        .Field("_destination", &ParticleMover::_destination)
        .Field("_moveOnEnable", &ParticleMover::_moveOnEnable)
        .Field("_moveEase", &ParticleMover::_moveEase)
        .Field("_moveDuration", &ParticleMover::_moveDuration, engine::AtLeast(0.0f));
}
}  // namespace

// The four groups use nothing from one another; the split just keeps related types together. A
// component added to the table has to be put in one of them, or registered elsewhere, before data
// can name it.
void RegisterTableComponents(engine::ComponentRegistry& registry) {
    RegisterTableObjects(registry);
    RegisterTableControl(registry);
    RegisterJackpot(registry);
    RegisterTableFeedback(registry);
}

}  // namespace game
