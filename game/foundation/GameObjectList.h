#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/ScriptableVar.h"

#include <algorithm>
#include <vector>

namespace game {

// A list of handles to scene objects. Adding and removing change the list in place and
// notify nobody; only a whole write notifies.
class GameObjectList final : public ScriptableVar<std::vector<engine::Ref<engine::GameObject>>> {
public:
    static constexpr std::string_view kTypeName = "GameObjectList";
    using ScriptableVar::ScriptableVar;
    std::string_view TypeName() const override { return kTypeName; }

    void AddNewValue(engine::GameObject& newGameObject) { VisibleValue().emplace_back(&newGameObject); }
    void RemoveValue(engine::GameObject& gameObject) {
        auto& list = VisibleValue();
        auto found = std::find(list.begin(), list.end(), &gameObject);
        if (found != list.end()) list.erase(found);
    }
};

}  // namespace game
