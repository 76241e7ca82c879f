#include "game/standins/AdsStandIn.h"

#include "engine/core/Debugger.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"

#include <fmt/format.h>

#include <utility>

namespace game {

void AdsStandIn::Awake() { engine::Services::Register<IAds>(*this); }

void AdsStandIn::OnDestroy() { engine::Services::Unregister<IAds>(*this); }

bool AdsStandIn::IsThereAnyVideo(AdsType type) {
    engine::Debugger::Log(fmt::format("Ads stand-in: IsThereAnyVideo({}) -> no", static_cast<int>(type)));
    return false;
}

void AdsStandIn::SetVideoCallbacks(engine::Action<>, engine::Action<> failed, engine::Action<>) {
    _failed = std::move(failed);
}

// The callbacks are taken before the call, so a failure action may ask for the next video.
void AdsStandIn::ShowAd(AdsType type, int unit) {
    engine::Log::Info("Ads stand-in: ShowAd({}, {}) failed, no ad on this platform", static_cast<int>(type), unit);
    const engine::Action<> failed = std::exchange(_failed, {});
    failed();
}

}  // namespace game
