/*
 * Adds a "jackpot" section whose callback looks the manager up each time it runs, so registering
 * may come before the manager exists and no pointer to an old one is kept. Missing values become
 * null instead of dropping their keys, so the section keeps its shape.
 */
#include "game/table/JackpotDump.h"

#include "engine/core/Transform.h"
#include "game/foundation/DumpSections.h"
#include "game/table/Jackpot.h"
#include "game/table/JackpotManager.h"

#include <cmath>

namespace game {
namespace {
using Document = nlohmann::ordered_json;

const char* StateName(JackpotManager::MiniGameState state) {
    switch (state) {
        case JackpotManager::MiniGameState::None: return "none";
        case JackpotManager::MiniGameState::Loading: return "loading";
        case JackpotManager::MiniGameState::Open: return "open";
        case JackpotManager::MiniGameState::Closing: return "closing";
    }
    // Reached only by a value outside the enum; with no default case, compilers can warn when a
    // new state is not handled.
    return "none";
}

Document Value(const engine::Ref<IntVariable>& variable) {
    const IntVariable* live = variable.Get();
    // A default-built document is JSON null, which tells a missing variable from a value of 0.
    return live ? Document(live->RuntimeValue()) : Document();
}

Document TargetX(const JackpotManager& manager) {
    const Jackpot* target = manager._jackPot.Get();
    if (!target) return Document();
    // Rounds to three decimals: 1.23456 becomes 1234.56, then 1235, then 1.235. Working in double
    // keeps float noise out of the printed number.
    return std::round(static_cast<double>(target->transform().localPosition().x) * 1000.0) / 1000.0;
}

Document JackpotState(const JackpotManager& manager) {
    // The ordered document prints its keys in the order they are assigned below.
    Document state;
    state["counter"] = Value(manager._jackpotFilledValue);
    state["requirement"] = Value(manager._jackpotRequierdAmountToUnlock);
    state["targetX"] = TargetX(manager);
    state["direction"] = manager.IsMovingForward() ? "forward" : "backward";
    state["resting"] = manager.IsResting();
    state["big"] = manager.IsBig();
    state["minigame"] = StateName(manager.State());
    return state;
}
}  // namespace

void JackpotDump::Register(DumpSections& sections) {
    sections.Add("jackpot", [] {
        const JackpotManager* manager = JackpotManager::Instance();
        return manager ? JackpotState(*manager) : Document();
    });
}

}  // namespace game
