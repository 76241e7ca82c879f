/*
 * Adds the ads section to the state dump. The service is looked up when the section is produced,
 * not when it is registered, so the dump shows the answer set at that moment.
 */
#include "game/standins/AdsDump.h"

#include "engine/core/Services.h"
#include "game/foundation/DumpSections.h"
#include "game/services/IAds.h"
#include "game/standins/AdsStandIn.h"

#include <string>

namespace game {

void AdsDump::Register(DumpSections& sections) {
    sections.Add("ads", [] {
        auto* ads = dynamic_cast<AdsStandIn*>(engine::Services::Find<IAds>().Get());
        if (!ads) return nlohmann::ordered_json();
        return nlohmann::ordered_json{{"answer", std::string(AdsStandIn::AnswerName(ads->answer()))}};
    });
}

}  // namespace game
