#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"

#include <memory>
#include <vector>

namespace game {

class BoolVariable;

// Who holds the gameplay pause. Every popup that pauses play holds it while it is open;
// the pause is set by the first hold and cleared only when the last one is released, so
// one popup closing never lifts the pause another still needs. A holder is known by its
// life: one destroyed without releasing no longer counts.
class GamePlayPauseHolds {
public:
    // Sets the pause; holding twice is one hold.
    static void Hold(BoolVariable& pause, const engine::Object& holder);
    // Clears the pause when `holder` held it and no other holder of it is left; a holder
    // that held nothing changes nothing.
    static void Release(BoolVariable& pause, const engine::Object& holder);
    static bool Holds(const engine::Object& holder);
    // The live holders of `pause`.
    static int Count(const BoolVariable& pause);

private:
    struct Entry {
        engine::Ref<BoolVariable> pause;
        std::shared_ptr<engine::ObjectLife> holder;
    };
    static void PruneDestroyed();

    static engine::RegisteredStatic<std::vector<Entry>> _holds;
};

}  // namespace game
