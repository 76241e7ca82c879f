/*
 * Adds a "powerups" section to the state dump, looking the manager up inside the callback, so null
 * is given for as long as there is none.
 */
#include "game/powerups/PowerUpsDump.h"

#include "game/foundation/DumpSections.h"
#include "game/powerups/EffectsDump.h"
#include "game/powerups/PowerUpManager.h"

namespace game {

void PowerUpsDump::Register(DumpSections& sections) {
    sections.Add("powerups", [] {
        const PowerUpManager* manager = PowerUpManager::Instance();
        if (!manager) return nlohmann::ordered_json();
        nlohmann::ordered_json section = manager->Dump();
        const nlohmann::ordered_json effects = EffectsDump::Section();
        // An effect entry with a key the manager also uses replaces the manager's value.
        for (const auto& effect : effects.items()) section[effect.key()] = effect.value();
        return section;
    });
}

}  // namespace game
