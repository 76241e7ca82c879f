/*
 * Enlarges the jackpot, waits until _dozerMoveCounter reaches executeTime, then scales it back and
 * completes. Play hands the callback and the Grow routine to Run, or calls back at once when there
 * is no jackpot manager. Remaining reads the same counter that the wait does.
 */
#include "game/powerups/BiggerJackpot.h"

#include "game/services/ServiceCalls.h"
#include "game/table/JackpotManager.h"

#include <cmath>

namespace game {

void BiggerJackpot::Play(engine::Action<> onCompelete) {
    if (!_jackpotManager) {
        onCompelete();
        return;
    }
    Run(std::move(onCompelete), Grow());
}

// Here executeTime counts pusher strokes.
engine::Routine BiggerJackpot::Grow() {
    ServiceCalls::PlaySound(SoundEffectType::CollectCollectable);
    _dozerMoveCounter = 0;
    _jackpotManager->Scale(kScaleSeconds, true);
    while (executeTime > static_cast<float>(_dozerMoveCounter)) co_await engine::NextFrame();
    Restore();
    Complete();
}

nlohmann::ordered_json BiggerJackpot::Remaining() const {
    if (!IsRunning()) return nlohmann::ordered_json::object();
    // Rounded up to agree with the wait in Grow: with executeTime 2.5 the wait ends at stroke 3,
    // so after one stroke 2 remain.
    const int strokes = static_cast<int>(std::ceil(executeTime)) - _dozerMoveCounter;
    return {{"strokes", strokes > 0 ? strokes : 0}};
}

void BiggerJackpot::Restore() {
    if (JackpotManager* jackpot = _jackpotManager.Get()) jackpot->Scale(kScaleSeconds, false);
}

}  // namespace game
