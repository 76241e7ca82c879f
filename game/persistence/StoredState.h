#pragma once

#include "game/foundation/CollectableData.h"
#include "game/foundation/DroppableData.h"
#include "game/persistence/InventoryDataList.h"
#include "game/persistence/PlayerData.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The stored forms of the saved state, text in and text out, apart from the store and the
// scene: compact JSON with members in field order. A text that cannot be read as its form
// gives none and one log line naming `source` (the key it came from); it never throws.
class StoredState {
public:
    // The cloud text's pieces, in order: coins, prizes, inventory, player numbers.
    using CloudPieces = std::array<std::string_view, 4>;
    static constexpr char kCloudSeparator = '|';

    static std::string WriteDroppables(const std::vector<DroppableData>& records);
    static std::string WriteCollectables(const std::vector<CollectableData>& records);
    static std::string WriteInventory(const InventoryDataList& inventory);
    static std::string WritePlayerData(const PlayerData& data);

    static std::optional<std::vector<DroppableData>> ReadDroppables(std::string_view text, std::string_view source);
    static std::optional<std::vector<CollectableData>> ReadCollectables(std::string_view text,
                                                                        std::string_view source);
    static std::optional<InventoryDataList> ReadInventory(std::string_view text, std::string_view source);
    static std::optional<PlayerData> ReadPlayerData(std::string_view text, std::string_view source);

    // The pieces joined by the separator, which is always there (an empty piece stays empty).
    static std::string JoinCloudText(const CloudPieces& pieces);
    // The first four pieces; missing ones are empty, anything after the fourth is dropped.
    static CloudPieces SplitCloudText(std::string_view text);

    // A float number as stored: the value × 100, truncated toward zero, of the decimal the
    // float prints as (1.239 → 123, -0.5 → -50, 0.29 → 29, not 28); kept inside the int range.
    static std::int32_t StoredFloat(float value);
    static float LoadedFloat(std::int32_t stored) { return static_cast<float>(stored / 100.0); }

    static std::string_view Trimmed(std::string_view text);
};

}  // namespace game
