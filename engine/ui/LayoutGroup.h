#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ChildAlignment.h"
#include "engine/ui/Padding.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class RectTransform;

// Positions the active children of its object (those with a RectTransform) from its
// settings. Children are pinned to the group's top-left corner and placed by insets from
// it, so they keep their pivots. The interface pass lays a group out after a change that
// matters (its settings among them); LayoutRebuilder::ForceRebuild does it at once.
class LayoutGroup : public Component {
public:
    // Where each child goes: its top-left corner as an inset from the group's top-left
    // corner (x rightwards, y downwards) and its size, all in canvas units.
    struct Placement {
        RectTransform* child;
        glm::vec2 inset;
        glm::vec2 size;
    };
    struct Arrangement {
        std::vector<Placement> placements;
        // What the children and the padding need, for a ContentSizeFitter.
        glm::vec2 requiredSize{0.0f};
    };

    const Padding& padding() const { return padding_; }
    void SetPadding(const Padding& padding) { SetSetting(padding_, padding); }
    ChildAlignment childAlignment() const { return childAlignment_; }
    void SetChildAlignment(ChildAlignment alignment) { SetSetting(childAlignment_, alignment); }

    virtual Arrangement Arrange() const = 0;
    // Moves the children to the places Arrange() gives.
    void ApplyLayout();

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Stores a setting; a change marks the canvas for layout.
    template <class T>
    void SetSetting(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkForLayout();
    }
    void MarkForLayout() const;

    // Active children with a RectTransform, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // The group's own size in canvas units.
    glm::vec2 ownSize() const;
    // The share of the free space that goes before the children, per axis (x from the
    // left, y from the top): 0, 0.5 or 1.
    glm::vec2 alignmentFraction() const;

private:
    Padding padding_;
    ChildAlignment childAlignment_ = ChildAlignment::UpperLeft;
};

}  // namespace engine
