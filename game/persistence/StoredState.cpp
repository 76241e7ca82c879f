/*
 * Turns the saved records into text and back, and packs four such texts into the single cloud
 * text. JSON work is handed to JsonHelper and engine::Json, with lists and single objects taking
 * separate calls. The functions keep no state, so they can be called in any order.
 */
#include "game/persistence/StoredState.h"

#include "engine/platform/Json.h"
#include "game/table/JsonHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {
template <class T>
std::string WriteObject(const T& record) {
    // The ordered document keeps members in the order they were added; the library's default one
    // would sort them by name.
    return engine::Json::Write(nlohmann::ordered_json(record));
}
}  // namespace

std::string StoredState::WriteDroppables(const std::vector<DroppableData>& records) {
    return JsonHelper::ToJson(records);
}

std::string StoredState::WriteCollectables(const std::vector<CollectableData>& records) {
    return JsonHelper::ToJson(records);
}

std::string StoredState::WriteInventory(const InventoryDataList& inventory) { return WriteObject(inventory); }

std::string StoredState::WritePlayerData(const PlayerData& data) { return WriteObject(data); }

std::optional<std::vector<DroppableData>> StoredState::ReadDroppables(std::string_view text,
                                                                     std::string_view source) {
    return JsonHelper::FromJson<DroppableData>(text, source);
}

std::optional<std::vector<CollectableData>> StoredState::ReadCollectables(std::string_view text,
                                                                         std::string_view source) {
    return JsonHelper::FromJson<CollectableData>(text, source);
}

std::optional<InventoryDataList> StoredState::ReadInventory(std::string_view text, std::string_view source) {
    return JsonHelper::Read<InventoryDataList>(text, source);
}

std::optional<PlayerData> StoredState::ReadPlayerData(std::string_view text, std::string_view source) {
    return JsonHelper::Read<PlayerData>(text, source);
}

std::string StoredState::JoinCloudText(const CloudPieces& pieces) {
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The separator goes before each piece but the first, so four pieces always give three:
        // "a", "", "c", "d" become "a||c|d".
        if (i > 0) text += kCloudSeparator;
        text += pieces[i];
    }
    return text;
}

// The pieces are views into the given text, which must outlive them.
StoredState::CloudPieces StoredState::SplitCloudText(std::string_view text) {
    CloudPieces pieces{};
    std::size_t start = 0;
    // The start may equal the size, which gives a last empty piece after a closing separator; past
    // the size, substr would throw. For "a|b" the start goes 0, 2, 4 and the loop stops with two
    // pieces left empty.
    for (std::size_t i = 0; i < pieces.size() && start <= text.size(); ++i) {
        const std::size_t end = std::min(text.find(kCloudSeparator, start), text.size());
        pieces[i] = text.substr(start, end - start);
        start = end + 1;
    }
    return pieces;
}

std::int32_t StoredState::StoredFloat(float value) {
    // The product of the float's shortest decimal and 100 may land a hair below a whole
    // number in binary (0.29 × 100 = 28.999...); a nudge far below any decimal digit a float
    // prints puts it back before the truncation.
    const double scaled = engine::Json::Compact(value) * 100.0;
    // The nudge takes the sign of the value, so it always moves away from zero: 28.999...
    // truncates to 29 and -28.999... to -29.
    const double nudged = scaled + std::copysign(std::fabs(scaled) * 1e-12, scaled);
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    // Both tests are negated so that a NaN, which fails every comparison, returns here. They must
    // come before the cast, which is undefined for a value outside the int range.
    if (!(nudged > kLowest)) return std::numeric_limits<std::int32_t>::min();
    if (!(nudged < kHighest)) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(nudged));
}

std::string_view StoredState::Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    // Empty or all-space text ends here, so the search from the end below always finds a
    // character. For "  ab " first is 2 and last is 3, giving length 2.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace game
