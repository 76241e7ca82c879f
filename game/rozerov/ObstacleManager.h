#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/PropertiesReward.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class GameObject;
}

namespace game::Rozerov {

class Price;
class RozerovGameManager;

// The board's layout: R rows of pegs D apart (row i at y = -D i; even rows three pegs at
// -W/3, 0, W/3, odd rows four at -W/2, -W/6, W/6, W/2), and the prize pockets placed at
// random in the gaps for each ball. The pegs are in the scene file, written by
// tools/generate_rozerov_board.py from this component's R, W and D; only the prizes are
// made while the game runs.
class ObstacleManager final : public engine::ComponentOf<ObstacleManager> {
public:
    // A prize place: halfway below `row` (0 to R - 3), in gap `slot` (0 to 2 in an odd
    // row, 0 or 1 in an even one).
    struct Position {
        int row = 0;
        int slot = 0;
        bool operator==(const Position&) const = default;
    };

    engine::Ref<RozerovGameManager> _manager;
    // The peg the layout tool copies; not read while the game runs.
    engine::Ref<engine::GameObject> _obstaclePrefab;
    int _rowsCount = 9;                    // R
    float _width = 6.0f;                   // W, board units
    float _distanceBetweenEachRow = 1.2f;  // D, board units
    int _priceCount = 6;
    engine::Ref<engine::GameObject> _priceParent;
    engine::Ref<engine::GameObject> _pricePrefab;

    void RemapReferences(const engine::CloneMap& map) override;
    void Start() override { GeneratePrices(); }

    // The prizes of a new ball: the last ones are put away, new ones drawn and placed.
    void GeneratePrices();
    // Distinct places, as many as asked for and the board holds.
    std::vector<Position> GeneratePricePositions();
    PropertiesReward GiveTheRandomValueOfPrice() const;

    // Gaps of a row: three in an odd row, two in an even one.
    static int SlotsInRow(int row) { return row % 2 == 1 ? 3 : 2; }
    // The rows that take prizes, 0 to R - 3: never the last two.
    int PriceRows() const { return _rowsCount > 2 ? _rowsCount - 2 : 0; }
    int PositionCount() const;
    // Relative to this object.
    glm::vec2 PricePosition(Position position) const;

    // This ball's prizes, in the order of their places (those of earlier balls stay,
    // inactive, under the prize parent).
    const std::vector<engine::Ref<Price>>& CurrentPrices() const { return _prices; }
    const std::vector<Position>& CurrentPositions() const { return _positions; }

private:
    std::vector<engine::Ref<Price>> _prices;
    std::vector<Position> _positions;
};

}  // namespace game::Rozerov
