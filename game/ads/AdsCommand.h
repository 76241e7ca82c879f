#pragma once

#include "game/ads/AdsAgency.h"
#include "engine/core/StaticRegistry.h"
#include "game/foundation/AdsType.h"

#include <optional>
#include <string>
#include <string_view>

namespace services {
class TestAdNetwork;
}  // namespace services

namespace game {

class AdsManager;

// The script's `ads` line, which sets how the desktop test network answers:
//   ads [AGENCY [TYPE [UNIT]]] ready|none|loadfail|complete|fail|cancel|close [after S]
//   ads random
// AGENCY is Admob, Tapsell or Appodeal; TYPE banner, interstitial or rewarded; UNIT the
// provider's unit index; S real seconds from 0 to kMaxAfterSeconds. ready, none and loadfail say whether the units' ads load; the
// endings say how each show ends from now on, S seconds after it starts. A bare ending
// (nothing before it, no delay) also makes every unit ready and ends each show at once, so
// `ads complete` alone gives completed videos; `ads none` alone lets no more ads load.
// `random` ends each show at random.
struct AdsCommand {
    enum class Verb { Ready, None, LoadFail, Complete, Fail, Cancel, Close, Random };
    // No run lasts longer than a day, so no ending waits longer.
    static constexpr double kMaxAfterSeconds = 24.0 * 60.0 * 60.0;

    std::optional<AdsAgency> agency;
    std::optional<AdsType> type;
    std::optional<int> unit;
    Verb verb = Verb::None;
    std::optional<double> after;

    // The words after `ads`; none with `why` set when they do not fit.
    static std::optional<AdsCommand> Parse(std::string_view words, std::string& why);
    // A bare none, complete, fail or cancel: the stand-in's words, still shown by the dump.
    bool IsPlainAnswer() const;
    std::string_view VerbName() const;

    // Why the unit named cannot be told to the network: `manager` has no provider of the
    // agency, or the provider no such unit; nothing when it can, or no unit is named.
    std::optional<std::string> CheckUnit(const AdsManager* manager) const;
    // Tells the network, naming a unit index by the agency's provider in `manager`; says
    // why not (CheckUnit), changing nothing.
    std::optional<std::string> Apply(services::TestAdNetwork& network, const AdsManager* manager) const;

    // The last plain word given in this run ("none" before any).
    static const std::string& LastAnswer();
    static void SetLastAnswer(std::string_view answer);

private:
    static engine::RegisteredStatic<std::string> _lastAnswer;
};

}  // namespace game
