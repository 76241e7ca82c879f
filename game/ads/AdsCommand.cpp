/*
 * Turns one `ads` script line into settings of the test ad network. Parse takes the delay off the
 * end, then the verb, and reads what is left in front as agency, type and unit. Apply checks a
 * named unit against the running providers, builds a selector from the parts given, and sets the
 * availability or the ending of the ads it selects. Several tables here are indexed by enum value,
 * so their order must follow the enums. Plain answers are also remembered as the last answer of
 * the run.
 */
#include "game/ads/AdsCommand.h"

#include "game/ads/AdsManager.h"
#include "game/ads/AdsProviders.h"
#include "services/ads/TestAdNetwork.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace game {
namespace {
// Parse casts a position in this list to Verb and VerbName goes the other way, so the order must
// be the enum's: "complete" at 3 is Verb::Complete.
constexpr std::array<std::string_view, 8> kVerbs = {"ready",  "none",  "loadfail", "complete",
                                                    "fail",   "cancel", "close",   "random"};
// Deema is not listed, so Parse refuses it as an agency.
constexpr std::array<AdsAgency, 3> kAgencies = {AdsAgency::Admob, AdsAgency::Tapsell, AdsAgency::Appodeal};
constexpr std::array<std::pair<std::string_view, AdsType>, 3> kTypes = {
    {{"banner", AdsType::banner}, {"interstitial", AdsType::interstetial}, {"rewarded", AdsType::rewarded}}};

std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t begin = text.find_first_not_of(" \t", at);
        if (begin == std::string_view::npos) break;
        // The last word may have no blank after it; the search then gives npos, which min cuts
        // down to the text's length.
        const std::size_t end = std::min(text.find_first_of(" \t", begin), text.size());
        words.push_back(text.substr(begin, end - begin));
        at = end;
    }
    return words;
}

std::string_view TypeWord(AdsType type) {
    for (const auto& [name, listed] : kTypes) {
        if (listed == type) return name;
    }
    return "";
}

template <class T>
bool ParseNumber(std::string_view word, T& out) {
    // The whole word must be the number: "5s" stops at the "s" and is refused, as is a value out
    // of T's range.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size();
}
}  // namespace

engine::RegisteredStatic<std::string> AdsCommand::_lastAnswer{std::string("none")};

std::optional<AdsCommand> AdsCommand::Parse(std::string_view text, std::string& why) {
    // The usage text is set first, so each refusal below returns with it in place; success clears
    // it.
    why = fmt::format("ads takes [Admob|Tapsell|Appodeal [banner|interstitial|rewarded [UNIT]]] "
                      "ready|none|loadfail|complete|fail|cancel|close [after S] (S from 0 to {} seconds), or random",
                      kMaxAfterSeconds);
    std::vector<std::string_view> words = Split(text);
    AdsCommand command;
    // `Admob rewarded 1 complete after 5` sets the delay to 5 and leaves four words, the most
    // accepted below.
    if (words.size() >= 2 && words[words.size() - 2] == "after") {
        double seconds = 0.0;
        // from_chars also reads "nan", which would pass both range comparisons, hence the test for
        // a finite number.
        if (!ParseNumber(words.back(), seconds) || !std::isfinite(seconds) || seconds < 0.0 ||
            seconds > kMaxAfterSeconds) {
            return std::nullopt;
        }
        command.after = seconds;
        words.resize(words.size() - 2);
    }
    if (words.empty() || words.size() > 4) return std::nullopt;
    std::size_t verb = 0;
    while (verb < kVerbs.size() && kVerbs[verb] != words.back()) ++verb;
    if (verb == kVerbs.size()) return std::nullopt;
    command.verb = static_cast<Verb>(verb);
    // This range test needs Complete, Fail, Cancel and Close to stay next to each other in the
    // enum. A delay with another verb is refused.
    const bool ending = command.verb >= Verb::Complete && command.verb <= Verb::Close;
    if (command.after && !ending) return std::nullopt;
    if (command.verb == Verb::Random) return words.size() == 1 ? std::optional(command) : std::nullopt;
    if (words.size() >= 2) {
        for (const AdsAgency agency : kAgencies) {
            if (AgencyName(agency) == words[0]) command.agency = agency;
        }
        if (!command.agency) return std::nullopt;
    }
    if (words.size() >= 3) {
        for (const auto& [name, type] : kTypes) {
            if (name == words[1]) command.type = type;
        }
        if (!command.type) return std::nullopt;
    }
    if (words.size() == 4) {
        int unit = 0;
        if (!ParseNumber(words[2], unit) || unit < 0) return std::nullopt;
        command.unit = unit;
    }
    why.clear();
    return command;
}

bool AdsCommand::IsPlainAnswer() const {
    // Testing the agency covers the type and unit as well, since Parse sets neither without an
    // agency.
    const bool word = verb == Verb::None || verb == Verb::Complete || verb == Verb::Fail || verb == Verb::Cancel;
    return word && !agency && !after;
}

std::optional<std::string> AdsCommand::CheckUnit(const AdsManager* manager) const {
    if (!unit) return std::nullopt;
    if (!manager) return std::string("no ads manager is running");
    // The agency and type are read unchecked here, relying on Parse, which accepts a unit only
    // after both.
    const AdsProviders* provider = manager->Provider(*agency);
    if (!provider) return fmt::format("the ads manager has no {} provider", AgencyName(*agency));
    const int count = provider->UnitCount(*type);
    // With 2 units, 0 and 1 pass and 2 is refused.
    if (*unit >= count) {
        return fmt::format("{} has no {} unit {} (it has {}, numbered from 0)", AgencyName(*agency), TypeWord(*type),
                           *unit, count);
    }
    return std::nullopt;
}

std::optional<std::string> AdsCommand::Apply(services::TestAdNetwork& network, const AdsManager* manager) const {
    // Comes before any call on the network, so a refusal changes nothing. Passing with a unit
    // named also means the manager and provider exist, which the unit id lookup below relies on.
    if (std::optional<std::string> refused = CheckUnit(manager)) return refused;
    services::TestAdSelector selector;
    if (agency) {
        // Indexed by the agency's value; the first entry fills Deema's place so that Tapsell,
        // Admob and Appodeal line up at 1, 2 and 3.
        constexpr std::array<services::AdNetworkName, 4> kNetworks = {
            services::AdNetworkName::Admob, services::AdNetworkName::Tapsell, services::AdNetworkName::Admob,
            services::AdNetworkName::Appodeal};
        selector.network = kNetworks[static_cast<std::size_t>(*agency)];
    }
    if (type) {
        constexpr std::array<services::AdFormat, 3> kFormats = {
            services::AdFormat::Banner, services::AdFormat::Interstitial, services::AdFormat::Rewarded};
        selector.format = kFormats[static_cast<std::size_t>(*type)];
    }
    if (unit) selector.unitId = manager->Provider(*agency)->GetAdUnitId(*type, *unit);
    switch (verb) {
        case Verb::Ready: network.SetAvailability(selector, services::TestAdAvailability::Ready); break;
        case Verb::None: network.SetAvailability(selector, services::TestAdAvailability::None); break;
        case Verb::LoadFail: network.SetAvailability(selector, services::TestAdAvailability::LoadFail); break;
        case Verb::Random: network.SetRandomEndings(true); break;
        case Verb::Complete:
        case Verb::Fail:
        case Verb::Cancel:
        case Verb::Close: {
            constexpr std::array<services::TestAdEnding, 4> kEndings = {
                services::TestAdEnding::Complete, services::TestAdEnding::Fail, services::TestAdEnding::Cancel,
                services::TestAdEnding::Close};
            // As the desktop's ads always answered, a bare ending has every ad ready and ends
            // each show at once.
            const std::optional<double> seconds = agency || after ? after : std::optional(0.0);
            // By now `complete` alone carries 0 seconds, `complete after 5` carries 5 and `Admob
            // complete` carries none. Naming an ending switches off the random endings an earlier
            // `random` turned on.
            network.SetRandomEndings(false);
            // The table starts at Verb::Complete, which is 3, so Cancel at 5 picks entry 5 - 3 =
            // 2.
            network.SetEnding(
                selector, kEndings[static_cast<std::size_t>(verb) - static_cast<std::size_t>(Verb::Complete)], seconds);
            if (!agency) network.SetAvailability(selector, services::TestAdAvailability::Ready);
            break;
        }
    }
    if (IsPlainAnswer()) SetLastAnswer(VerbName());
    return std::nullopt;
}

std::string_view AdsCommand::VerbName() const { return kVerbs[static_cast<std::size_t>(verb)]; }

const std::string& AdsCommand::LastAnswer() { return *_lastAnswer; }

void AdsCommand::SetLastAnswer(std::string_view answer) { *_lastAnswer = std::string(answer); }

}  // namespace game
