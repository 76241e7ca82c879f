/*
 * Adds the "ads" section to the state dump, as a function that looks up the manager and the test
 * network afresh on each run.
 */
#include "game/ads/AdsDump.h"

#include "engine/core/Services.h"
#include "game/ads/AdsCommand.h"
#include "game/ads/AdsManager.h"
#include "game/foundation/DumpSections.h"
#include "services/ads/TestAdNetwork.h"

namespace game {

void AdsDump::Register(DumpSections& sections) {
    sections.Add("ads", [] {
        const AdsManager* manager = AdsManager::Instance();
        if (!manager) return nlohmann::ordered_json();
        nlohmann::ordered_json dump = {{"answer", AdsCommand::LastAnswer()}};
        // Merges the manager's keys in after `answer`; ordered_json keeps that insertion order.
        dump.update(manager->Dump());
        const auto network = engine::Services::Find<services::TestAdNetwork>();
        dump["network"] = network ? network->Dump() : nlohmann::ordered_json();
        return dump;
    });
}

}  // namespace game
