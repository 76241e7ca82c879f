#include "game/standins/AdsStandIn.h"

#include "engine/core/Services.h"
#include "engine/core/Debugger.h"

#include <fmt/format.h>

namespace game {

void AdsStandIn::Awake() { engine::Services::Register<IAds>(*this); }

void AdsStandIn::OnDestroy() { engine::Services::Unregister<IAds>(*this); }

bool AdsStandIn::IsThereAnyVideo(AdsType type) {
    engine::Debugger::Log(fmt::format("Ads stand-in: IsThereAnyVideo({}) -> no", static_cast<int>(type)));
    return false;
}

}  // namespace game
