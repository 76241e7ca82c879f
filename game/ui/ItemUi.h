#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Image;
class RtlText;
}  // namespace engine

namespace game {

// An item card: its picture and its count.
class ItemUi final : public engine::ComponentOf<ItemUi> {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::RtlText> Value;

    // A copied card shows through its own picture and label.
    void RemapReferences(const engine::CloneMap& map) override;

    // Shows `count` under the picture `sprite` (an empty sprite keeps the authored one).
    void Initialize(const std::string& sprite, int count);
};

}  // namespace game
