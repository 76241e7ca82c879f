#include "game/table/standins/AdsStandIn.h"

#include "engine/core/Debugger.h"

#include <fmt/format.h>

namespace game {

bool AdsStandIn::IsThereAnyVideo(AdsType type) {
    engine::Debugger::Log(fmt::format("Ads stand-in: IsThereAnyVideo({}) -> no", static_cast<int>(type)));
    return false;
}

}  // namespace game
