/*
 * Sets the game going by raising two channels in turn from Start; a channel that is not set is
 * skipped.
 */
#include "game/standins/LoadingSequenceStandIn.h"

#include "engine/core/Log.h"

namespace game {

void LoadingSequenceStandIn::Start() {
    engine::Log::Info("Loading stand-in: creating the pools and ending the loading");
    if (_onCreatePools) _onCreatePools->Raise();
    if (_loadingEnded) _loadingEnded->Raise();
}

}  // namespace game
