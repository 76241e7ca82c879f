/*
 * Turns the insets a derived group computes in Arrange() into anchors, sizes and positions on the
 * children. It also gives derived groups their inputs: the eligible children, the group's size and
 * the alignment share. Setting changes and enabling or disabling only request a layout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
const glm::vec2 kTopLeft{0.0f, 1.0f};
}  // namespace

void LayoutGroup::ApplyLayout() {
    for (const Placement& place : Arrange().placements) {
        RectTransform& child = *place.child;
        const glm::vec2 pivot = child.pivot();
        child.SetAnchors(kTopLeft, kTopLeft);
        child.SetSizeDelta(place.size);
        // Insets run down while anchored y runs up, hence the minus signs. Inset {10, 20}, size
        // {100, 40} and pivot 0.5 give {60, -40}.
        child.SetAnchoredPosition(
            {place.inset.x + pivot.x * place.size.x, -place.inset.y - (1.0f - pivot.y) * place.size.y});
    }
}

void LayoutGroup::OnEnable() { MarkForLayout(); }

void LayoutGroup::OnDisable() { MarkForLayout(); }

void LayoutGroup::MarkForLayout() const { LayoutRebuilder::MarkForRebuild(*this); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf() || child->IsBeingDestroyed()) continue;
        if (RectTransform* rect = child->GetComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}

glm::vec2 LayoutGroup::ownSize() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    return rect ? rect->rect().size : glm::vec2(0.0f);
}

glm::vec2 LayoutGroup::alignmentFraction() const {
    const int index = static_cast<int>(childAlignment_);
    // The index counts a 3 by 3 table row by row: 5 is column 2, row 1, giving {1, 0.5}.
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace engine
