/*
 * Places the prize pockets in the gaps between pegs. GeneratePrices hides the previous set, gets
 * distinct row and slot pairs from GeneratePricePositions, turns each into a point with
 * PricePosition and gives the new pocket a reward drawn from the manager's weighted list. Rows
 * count from 0 at the top, and whether a row is odd or even decides both its gap odds and its
 * layout.
 */
#include "game/rozerov/ObstacleManager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Debugger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/rozerov/Price.h"
#include "game/rozerov/RozerovGameManager.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

namespace game::Rozerov {
namespace {
// The odds of each gap, in twelfths in an odd row (5, 5, 2) and thirteenths in an even one
// (10, 3): a slot drawn as a real in [0, 2.4] or [0, 1.3] and truncated.
constexpr std::array<int, 3> kOddRowOdds{5, 5, 2};
constexpr std::array<int, 2> kEvenRowOdds{10, 3};

// The slot is not checked, so it must lie within the row's gaps; an even row has odds for slots 0
// and 1 only.
int SlotOdds(int row, int slot) {
    return row % 2 == 1 ? kOddRowOdds[static_cast<std::size_t>(slot)] : kEvenRowOdds[static_cast<std::size_t>(slot)];
}

bool Taken(const std::vector<ObstacleManager::Position>& taken, int row, int slot) {
    return std::find(taken.begin(), taken.end(), ObstacleManager::Position{row, slot}) != taken.end();
}

// A free slot of `row` by the gaps' odds, or -1 when the row is full.
int DrawSlot(int row, const std::vector<ObstacleManager::Position>& taken) {
    // Only free gaps add to the total, so the odds of taken ones fall to the rest: in an odd row
    // with slot 0 taken the total is 7, and slots 1 and 2 come up 5 and 2 times in 7.
    int total = 0;
    for (int slot = 0; slot < ObstacleManager::SlotsInRow(row); ++slot) {
        if (!Taken(taken, row, slot)) total += SlotOdds(row, slot);
    }
    if (total == 0) return -1;
    int draw = engine::Random::Range(0, total);
    for (int slot = 0; slot < ObstacleManager::SlotsInRow(row); ++slot) {
        if (Taken(taken, row, slot)) continue;
        // Walks the draw down through the free gaps. In that same row a draw of 6 leaves 1 after
        // slot 1 and -1 after slot 2, so slot 2 is returned.
        draw -= SlotOdds(row, slot);
        if (draw < 0) return slot;
    }
    return -1;
}
}  // namespace

void ObstacleManager::RemapReferences(const engine::CloneMap& map) {
    _manager = map.Remap(_manager);
    _obstaclePrefab = map.Remap(_obstaclePrefab);
    _priceParent = map.Remap(_priceParent);
    _pricePrefab = map.Remap(_pricePrefab);
}

void ObstacleManager::GeneratePrices() {
    for (const auto& price : _prices) {
        // Earlier pockets are hidden, not destroyed; an entry whose object is already gone is
        // skipped.
        if (price) price->gameObject().SetActive(false);
    }
    _prices.clear();
    _positions = GeneratePricePositions();
    const engine::GameObject* prefab = _pricePrefab.Get();
    if (!prefab) {
        engine::Log::Error("Rozerov: {} has no prize pocket to place", gameObject().name());
        return;
    }
    // Without a price parent the pockets hang under this object.
    engine::Transform* parent = _priceParent ? &_priceParent->transform() : &transform();
    for (const Position& position : _positions) {
        engine::GameObject& object = engine::Instantiate(*prefab, parent);
        const glm::vec2 local = PricePosition(position);
        // Set as a world position measured from this object, so the choice of parent does not
        // shift the pockets.
        object.transform().SetPosition(transform().position() + glm::vec3(local, 0.0f));
        object.SetActive(true);
        Price* price = object.GetComponent<Price>();
        if (!price) {
            engine::Log::Error("Rozerov: the prize pocket {} has no Price", object.name());
            continue;
        }
        // Each pocket draws separately, so the same reward can appear more than once.
        price->Initialize(GiveTheRandomValueOfPrice());
        _prices.emplace_back(*price);
    }
}

// Each place is drawn among the free ones: a row uniformly among the rows with a free
// gap, then a free gap of it by the gaps' odds. A count above the places the board has is
// cut to them, with a line.
std::vector<ObstacleManager::Position> ObstacleManager::GeneratePricePositions() {
    const int places = PositionCount();
    // A negative count places nothing.
    int count = std::max(_priceCount, 0);
    if (count > places) {
        engine::Log::Warning("Rozerov: {} prizes asked for, the board has {} places for them; {} are placed",
                             _priceCount, places, places);
        // Needed for the loop below to end: with more prizes than places, `open` would run empty
        // and the row draw would have nothing to pick.
        count = places;
    }
    std::vector<Position> positions;
    while (static_cast<int>(positions.size()) < count) {
        std::vector<int> open;
        for (int row = 0; row < PriceRows(); ++row) {
            for (int slot = 0; slot < SlotsInRow(row); ++slot) {
                if (Taken(positions, row, slot)) continue;
                open.push_back(row);
                // One free gap is enough to list the row, and it is listed once, so a row with
                // three free gaps is no likelier than a row with one.
                break;
            }
        }
        const int row = open[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(open.size())))];
        // The row came from `open`, so it has a free gap and the draw does not give -1.
        const int slot = DrawSlot(row, positions);
        engine::Debugger::Log("Rozerov: prize slot " + std::to_string(slot));
        positions.push_back({row, slot});
    }
    return positions;
}

// Picks an entry with a probability of its SelectChance over the sum. With chances 50, 30 and 20
// the sum is 100; a draw of 79 passes the first entry at 50 and stops at the second, where the
// running total is 80.
PropertiesReward ObstacleManager::GiveTheRandomValueOfPrice() const {
    const RozerovGameManager* manager = _manager.Get();
    // With no manager or an empty list the pocket gets a default-built reward.
    if (!manager || manager->Prices.empty()) return {};
    const auto& prices = manager->Prices;
    // A negative chance counts as 0 here and in the loop below; the two must agree, or the running
    // total would not match the range of the draw.
    const auto add = [](int total, const auto& entry) { return total + std::max(entry.SelectChance, 0); };
    const int sum = std::accumulate(prices.begin(), prices.end(), 0, add);
    const int draw = engine::Random::Range(0, sum);
    int running = 0;
    for (const auto& entry : prices) {
        running += std::max(entry.SelectChance, 0);
        if (running > draw) return {entry.Type, entry.Value};
    }
    // Reached when no entry has a positive chance and the draw is 0: the running total stays at 0
    // and never exceeds it.
    return {prices.front().Type, prices.front().Value};
}

int ObstacleManager::PositionCount() const {
    int count = 0;
    for (int row = 0; row < PriceRows(); ++row) count += SlotsInRow(row);
    return count;
}

// Gives the gap's centre relative to this object. With a width of 6, odd rows have x at -2, 0 and
// 2 and even rows at -1 and 1, so neighbouring rows are staggered.
glm::vec2 ObstacleManager::PricePosition(Position position) const {
    const float w = _width;
    float x = 0.0f;
    if (position.row % 2 == 1) {
        x = (static_cast<float>(position.slot) - 1.0f) * w / 3.0f;
    } else {
        x = position.slot == 0 ? -w / 6.0f : w / 6.0f;
    }
    const float d = _distanceBetweenEachRow;
    // Rows run downwards from half a row below the origin: at a distance of 1, row 0 lies at -0.5
    // and row 2 at -2.5.
    return {x, -d * 0.5f - d * static_cast<float>(position.row)};
}

}  // namespace game::Rozerov
