#pragma once

#include "game/foundation/CollectableData.h"
#include "game/foundation/DroppableData.h"
#include "game/foundation/ScriptableVar.h"

#include <vector>

namespace game {

// A table layout held as an asset: the droppables are the value, the prizes ride along in
// `CollectablesData`.
class InitializeDroppableInformation final : public ScriptableVar<std::vector<DroppableData>> {
public:
    static constexpr std::string_view kTypeName = "InitializeDroppableInformation";
    using ScriptableVar::ScriptableVar;
    std::string_view TypeName() const override { return kTypeName; }

    std::vector<CollectableData> CollectablesData;

    std::optional<nlohmann::ordered_json> ValueToJson() const override {
        return nlohmann::ordered_json{{"Items", RuntimeValue()}, {"CollectablesData", CollectablesData}};
    }
};

}  // namespace game
