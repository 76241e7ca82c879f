/*
 * Describes the power-up effects to the component registry, so that the loader can fill their
 * fields by name. RegisterPowerUpEffects runs three groups: the shake, the effects on the table,
 * and the effects that drop coins. Each registration starts from AddEffect, which adds the fields
 * the effects have in common and returns the builder for the effect's own. Limits stand beside the
 * fields they guard, and a value that needs a replacement of its own is mended in a Validate step.
 */
#include "game/powerups/EffectsComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/powerups/BiggerJackpot.h"
#include "game/powerups/CoinShower.h"
#include "game/powerups/CoinTower.h"
#include "game/powerups/GiantCoinPowerUp.h"
#include "game/powerups/LongDozer.h"
#include "game/powerups/Shake.h"
#include "game/powerups/Walls.h"
#include "game/table/CoinDropSystem.h"
#include "game/table/Dozer.h"
#include "game/table/JackpotManager.h"
#include "game/table/TableManager.h"

namespace game {

// Found by the loader through ADL.
void Describe(engine::RecordFields<MeshMaterial>& fields) {
    // Only metallic has a range; the colours and emissive are taken as given.
    fields.Field("colour", &MeshMaterial::colour)
        .Field("rimColour", &MeshMaterial::rimColour)
        .Field("metallic", &MeshMaterial::metallic, engine::Limits<float>{0.0f, 1.0f})
        .Field("emissive", &MeshMaterial::emissive);
}

namespace {

// Every effect's common fields.
template <class T>
engine::ComponentTypeBuilder<T> AddEffect(engine::ComponentRegistry& registry, const char* name) {
    // Returns the builder rather than finishing the registration, so a caller can chain further
    // fields onto the same type. T must have both members, its own or inherited, or the template
    // does not compile.
    return registry.Add<T>(name)
        .Field("gamePlayPause", &T::gamePlayPause)
        .Field("executeTime", &T::executeTime, engine::AtLeast(0.0f));
}

void RegisterShake(engine::ComponentRegistry& registry) {
    using S = Shake;
    // The initial charge requirement has a floor that Shake itself defines, so a change to
    // kLeastFullCharge reaches the loader as well. The requirement without InitValue in its name
    // is registered with no floor.
    AddEffect<S>(registry, "Shake")
        .Field("_shakeEnabled", &S::_shakeEnabled)
        .Field("_onInitializeForTheFirstTime", &S::_onInitializeForTheFirstTime)
        .Field("_shakePowerUpButton", &S::_shakePowerUpButton)
        .Field("_shakeProcessBar", &S::_shakeProcessBar)
        .Field("_activatePowerUp", &S::_activatePowerUp)
        .Field("_requiredXpToFillShakePowerUpInitValue", &S::_requiredXpToFillShakePowerUpInitValue,
               engine::AtLeast(S::kLeastFullCharge))
        .Field("_requiredXpToFillShakePowerUp", &S::_requiredXpToFillShakePowerUp)
        .Field("_shakePowerUpPower", &S::_shakePowerUpPower)
        .Field("_tableManager", &S::_tableManager)
        .Field("_diffrenceBetweenEachStage", &S::_diffrenceBetweenEachStage, engine::AtLeast(0.0f))
        .Field("_basePower", &S::_basePower, engine::AtLeast(0.0f))
        .Field("_sleepTime", &S::_sleepTime, engine::AtLeast(0.0f))
        .Field("isVisualHandlerActive", &S::isVisualHandlerActive);
}

// A transition of no time would rise at an infinite speed.
void CheckTransitionTime(Walls& walls, engine::LoadContext& context) {
    // Asking for above 0, rather than rejecting 0 and below, also sends a NaN on to the
    // replacement.
    if (walls._transitionTime > 0.0f) return;
    // The warning comes before the assignment, so that it names the value that was loaded.
    context.Warn("_transitionTime {} is not above 0; {} is used", walls._transitionTime, Walls::kLeastTransitionTime);
    walls._transitionTime = Walls::kLeastTransitionTime;
}

// Registers the effects that act on the pusher, the walls and the jackpot.
void RegisterTableEffects(engine::ComponentRegistry& registry) {
    AddEffect<LongDozer>(registry, "LongDozer")
        .Field("_dozer", &LongDozer::_dozer)
        .Field("_coinTowerPowerup", &LongDozer::_coinTowerPowerup)
        .Field("_dozerTresholdAddedValue", &LongDozer::_dozerTresholdAddedValue, engine::AtLeast(0.0f))
        .Field("_activeMaterial", &LongDozer::_activeMaterial);
    // _transitionTime carries no limit here because CheckTransitionTime handles it: 0 is out of
    // range too, and the replacement is the constant in Walls.
    AddEffect<Walls>(registry, "Walls")
        .Field("_dozer", &Walls::_dozer)
        .Field("_walls", &Walls::_walls)
        .Field("_wallsHigh", &Walls::_wallsHigh, engine::AtLeast(0.0f))
        .Field("_wallsExecuteTimeDurationBaseValueBasedOnDozerMove",
               &Walls::_wallsExecuteTimeDurationBaseValueBasedOnDozerMove, engine::AtLeast(0))
        .Field("_wallExecuteBonusTime", &Walls::_wallExecuteBonusTime)
        .Field("_transitionTime", &Walls::_transitionTime)
        .Validate(CheckTransitionTime);
    // _dozer is not declared in BiggerJackpot itself; it comes from the stroke counting base, but
    // it has to be listed here for this type like its own field.
    AddEffect<BiggerJackpot>(registry, "BiggerJackpot")
        .Field("_dozer", &BiggerJackpot::_dozer)
        .Field("_jackpotManager", &BiggerJackpot::_jackpotManager);
}

void RegisterCoinEffects(engine::ComponentRegistry& registry) {
    // The giant coin is dropped at one fixed point, so it needs a position where the shower needs
    // a rectangle.
    AddEffect<GiantCoinPowerUp>(registry, "GiantCoinPowerUp")
        .Field("_coinDropSystem", &GiantCoinPowerUp::_coinDropSystem)
        .Field("_spawnPoint", &GiantCoinPowerUp::_spawnPoint);
    // At least one coin is asked for, since the interval divides executeTime by this number. The
    // code here does not compare the minimum and maximum of the area.
    AddEffect<CoinShower>(registry, "CoinShower")
        .Field("_amount", &CoinShower::_amount, engine::AtLeast(1))
        .Field("_dropSystem", &CoinShower::_dropSystem)
        .Field("_minX", &CoinShower::_minX)
        .Field("_maxX", &CoinShower::_maxX)
        .Field("_minZ", &CoinShower::_minZ)
        .Field("_maxZ", &CoinShower::_maxZ);
    AddEffect<CoinTower>(registry, "CoinTower")
        .Field("_dropSystem", &CoinTower::_dropSystem)
        .Field("_coinTowerSample", &CoinTower::_coinTowerSample)
        .Field("_ySpawnOffset", &CoinTower::_ySpawnOffset);
}

}  // namespace

// A new effect has to be added to one of these groups, or the loader will not know its type name.
void RegisterPowerUpEffects(engine::ComponentRegistry& registry) {
    RegisterShake(registry);
    RegisterTableEffects(registry);
    RegisterCoinEffects(registry);
}

}  // namespace game
