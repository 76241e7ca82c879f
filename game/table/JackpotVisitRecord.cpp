/*
 * Keeps a single visit as a JSON text under one settings key. The key's presence alone means a
 * visit is open: Begin writes it, Update reads, changes and rewrites it, and End deletes it.
 * Nothing is held in memory, so each call works from the store.
 */
#include "game/table/JackpotVisitRecord.h"

#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/Settings.h"

#include <string>

namespace game {

namespace {
using Document = nlohmann::ordered_json;
}  // namespace

void JackpotVisitRecord::Begin(int counterBefore, int spent) { Store({counterBefore, spent, false, {}, -1}); }

// Replaces the stored winnings instead of adding to them, so callers pass the totals so far.
// Loading first keeps counterBefore and spent as Begin wrote them.
void JackpotVisitRecord::Update(const std::vector<PropertiesReward>& winnings, int chestTier) {
    std::optional<Visit> visit = Load();
    if (!visit) {
        engine::Log::Warning("Jackpot: a ball ended with no visit on record; its winnings are kept only in play");
        return;
    }
    visit->played = true;
    visit->winnings = winnings;
    visit->chestTier = chestTier;
    Store(*visit);
}

void JackpotVisitRecord::End() { engine::Settings::DeleteKey(kKey); }

bool JackpotVisitRecord::Open() { return engine::Settings::HasKey(kKey); }

std::optional<JackpotVisitRecord::Visit> JackpotVisitRecord::Load() {
    if (!Open()) return std::nullopt;
    const std::optional<Document> document = engine::Json::Parse(engine::Settings::GetString(kKey), kKey);
    try {
        if (!document) return std::nullopt;
        Visit visit;
        visit.counterBefore = document->at("counterBefore").get<int>();
        visit.spent = document->at("spent").get<int>();
        visit.played = document->at("played").get<bool>();
        visit.chestTier = document->at("chestTier").get<int>();
        for (const Document& item : document->at("winnings")) {
            const int type = item.at(0).get<int>();
            // Checked before the cast, so no number outside the enum's range gets in; one bad
            // entry drops the whole record.
            if (type < 0 || type > static_cast<int>(PropertiesRewardType::Score)) {
                engine::Log::Error("Jackpot: the visit on record names reward kind {}; it is dropped", type);
                return std::nullopt;
            }
            visit.winnings.push_back({static_cast<PropertiesRewardType>(type), item.at(1).get<int>()});
        }
        return visit;
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error("Jackpot: the visit on record cannot be read ({}); it is dropped", error.what());
        return std::nullopt;
    }
}

void JackpotVisitRecord::Store(const Visit& visit) {
    Document winnings = Document::array();
    // Each reward becomes a pair of kind and amount, such as [1, 50], the order Load reads back.
    // The kind is the enum's number, so reordering the enum changes what stored records mean.
    for (const PropertiesReward& item : visit.winnings) winnings.push_back({static_cast<int>(item.Type), item.Amount});
    const Document document{{"counterBefore", visit.counterBefore},
                            {"spent", visit.spent},
                            {"played", visit.played},
                            {"winnings", std::move(winnings)},
                            {"chestTier", visit.chestTier}};
    engine::Settings::SetString(kKey, engine::Json::Write(document));
}

}  // namespace game
