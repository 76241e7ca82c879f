/*
 * Turns the live table into JSON sections for a state dump. Registration stores callbacks that
 * search for the scene's objects on each call, so a section shows the table as it is when the dump
 * is made. A CoinDropSystem in the scene is the sign that there is a table; without one both
 * sections are null. The numbers come from the pooler's shared lists and the running tallies of
 * TableStatistics.
 */
#include "game/table/TableDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/foundation/DumpSections.h"
#include "game/table/CoinDropSystem.h"
#include "game/table/Dozer.h"
#include "game/table/JackpotDump.h"
#include "game/table/ObjectPooler.h"
#include "game/table/ObjectTypeName.h"
#include "game/table/TableStatistics.h"

#include <cmath>

namespace game {
namespace {
using Document = nlohmann::ordered_json;

// Keeps three decimals: 1.23456 becomes 1234.56, then 1235, then 1.235. Working in double keeps
// float noise out of the printed number.
double Rounded(float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; }

// Kinds with a count of 0 are written too, in the order of the ObjectType values.
Document ByKind(const TableStatistics::Counts& counts) {
    Document kinds = Document::object();
    for (std::size_t i = 0; i < counts.size(); ++i) kinds[ObjectTypeName(static_cast<ObjectType>(i))] = counts[i];
    return kinds;
}

Document ActiveObjects() {
    TableStatistics::Counts counts{};
    int total = 0;
    if (const SharedDroppableDataList& list = *ObjectPooler::RuntimeDroppableData) {
        for (const RuntimeDroppableData& entry : *list) {
            const auto index = static_cast<std::size_t>(entry.Type);
            // The index is checked because it addresses a fixed array. An entry outside it still
            // adds to the total, which can then exceed the sum of the kinds.
            if (index < counts.size()) ++counts[index];
            ++total;
        }
    }
    // Prizes are kept in a list of their own, and are not in the total.
    if (const SharedCollectableDataList& prizes = *ObjectPooler::RuntimeCollectableData) {
        counts[static_cast<std::size_t>(ObjectType::Collectable)] = static_cast<int>(prizes->size());
    }
    Document active = ByKind(counts);
    active["total"] = total;
    return active;
}

Document Collectables() {
    Document collectables = Document::array();
    if (const SharedCollectableDataList& list = *ObjectPooler::RuntimeCollectableData) {
        for (const RuntimeCollectableData& entry : *list) {
            collectables.push_back(Document::array({entry.CollectionId, entry.CollectableId}));
        }
    }
    return collectables;
}

Document Table(const Dozer* dozer) {
    Document table;
    table["active"] = ActiveObjects();
    table["collectables"] = Collectables();
    // Without a pusher this one value is null and the rest of the table is still written.
    table["pusherZ"] = dozer ? Document(Rounded(dozer->transform().position().z)) : Document();
    table["won"] = ByKind(TableStatistics::Won());
    table["lost"] = ByKind(TableStatistics::Lost());
    return table;
}

Document CoinDrop(const CoinDropSystem& drop) {
    Document state;
    state["tapsAccepted"] = drop.TapsAccepted();
    state["coinsDropped"] = drop.CoinsDropped();
    state["noCoinDialogues"] = drop.NoCoinDialogues();
    state["coinOffersAccepted"] = drop.CoinOffersAccepted();
    return state;
}
}  // namespace

void TableDump::Register(DumpSections& sections) {
    sections.Add("table", [] {
        const CoinDropSystem* drop = engine::FindObjectOfType<CoinDropSystem>();
        return drop ? Table(engine::FindObjectOfType<Dozer>()) : Document();
    });
    sections.Add("coinDrop", [] {
        const CoinDropSystem* drop = engine::FindObjectOfType<CoinDropSystem>();
        return drop ? CoinDrop(*drop) : Document();
    });
    JackpotDump::Register(sections);
}

}  // namespace game
