/*
 * Keeps one shared list of pause holders and sets or clears the pause variable as entries come and
 * go. Hold and Release first drop the entries of destroyed holders; Count only skips them.
 */
#include "game/ui/GamePlayPauseHolds.h"

#include "game/foundation/BoolVariable.h"

#include <algorithm>

namespace game {

engine::RegisteredStatic<std::vector<GamePlayPauseHolds::Entry>> GamePlayPauseHolds::_holds;

void GamePlayPauseHolds::Hold(BoolVariable& pause, const engine::Object& holder) {
    PruneDestroyed();
    // The entry shares the holder's life record, which remains readable after the object itself is
    // gone.
    if (!Holds(holder)) _holds->push_back({engine::Ref<BoolVariable>(pause), holder.Life()});
    pause.SetRuntimeValue(true);
}

void GamePlayPauseHolds::Release(BoolVariable& pause, const engine::Object& holder) {
    PruneDestroyed();
    const auto held = std::find_if(_holds->begin(), _holds->end(), [&](const Entry& entry) {
        return entry.pause.Get() == &pause && entry.holder == holder.Life();
    });
    if (held == _holds->end()) return;
    _holds->erase(held);
    // With two holders, the first release leaves a count of 1 and play stays paused; the second
    // reaches 0 and clears the pause.
    if (Count(pause) == 0) pause.SetRuntimeValue(false);
}

bool GamePlayPauseHolds::Holds(const engine::Object& holder) {
    return std::any_of(_holds->begin(), _holds->end(),
                       [life = holder.Life()](const Entry& entry) { return entry.holder == life; });
}

int GamePlayPauseHolds::Count(const BoolVariable& pause) {
    return static_cast<int>(std::count_if(_holds->begin(), _holds->end(), [&pause](const Entry& entry) {
        return entry.pause.Get() == &pause && entry.holder->object != nullptr;
    }));
}

void GamePlayPauseHolds::PruneDestroyed() {
    std::erase_if(*_holds, [](const Entry& entry) { return entry.holder->object == nullptr; });
}

}  // namespace game
