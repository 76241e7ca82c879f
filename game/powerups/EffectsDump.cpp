/*
 * Collects a JSON snapshot of the power-up effects and of the table values they change. Section
 * looks the objects up anew on each call and only reads them. An object that is not found gives a
 * null value under its key, so the keys stay the same whatever the scene holds.
 */
#include "game/powerups/EffectsDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "game/powerups/LongDozer.h"
#include "game/powerups/Shake.h"
#include "game/powerups/Walls.h"
#include "game/table/Dozer.h"
#include "game/table/JackpotManager.h"

namespace game {

namespace {

nlohmann::ordered_json Running() {
    nlohmann::ordered_json running = nlohmann::ordered_json::array();
    // The search is by the base type, so a new effect appears here with no change, as long as it
    // overrides Remaining.
    for (const PowerUpScript* effect : engine::FindObjectsOfType<PowerUpScript>()) {
        if (!effect->IsRunning()) continue;
        running.push_back({{"name", effect->gameObject().name()}, {"remaining", effect->Remaining()}});
    }
    return running;
}

nlohmann::ordered_json ShakeState() {
    const Shake* shake = Shake::Instance();
    // Becomes a JSON null, which tells a missing shake from one with no charge.
    if (!shake) return nullptr;
    return {{"charge", shake->Charge()},
            {"fullCharge", shake->FullCharge()},
            {"ready", *Shake::ShakeIsReady},
            {"chargingPause", shake->InChargingPause()}};
}

}  // namespace

nlohmann::ordered_json EffectsDump::Section() {
    nlohmann::ordered_json section;
    section["running"] = Running();
    section["shake"] = ShakeState();
    const LongDozer* longDozer = engine::FindObjectOfType<LongDozer>();
    const Dozer* dozer = longDozer ? longDozer->_dozer.Get() : nullptr;
    // The current threshold needs both the effect and its pusher, while the default below needs
    // only the effect, which keeps its own copy. The two differ while a long stroke is under way.
    section["pusherThreshold"] = dozer ? nlohmann::ordered_json(dozer->CoinPusherMovementThreshold) : nullptr;
    section["pusherThresholdDefault"] = longDozer ? nlohmann::ordered_json(longDozer->DefaultThreshold()) : nullptr;
    const Walls* walls = engine::FindObjectOfType<Walls>();
    section["wallsHeight"] = walls ? nlohmann::ordered_json(walls->Height()) : nullptr;
    const JackpotManager* jackpot = JackpotManager::Instance();
    section["jackpotSize"] = jackpot ? nlohmann::ordered_json(jackpot->IsBig() ? "big" : "default") : nullptr;
    return section;
}

}  // namespace game
