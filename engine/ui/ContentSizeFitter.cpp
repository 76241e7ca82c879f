/*
 * Resizes a rect to what the layout group beside it requires, and asks for a layout rebuild
 * whenever the fitter is switched on or off or a fitted axis changes.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetFitWidth(bool fit) {
    // Setting the same value again must not cost a layout pass.
    if (fitWidth_ == fit) return;
    fitWidth_ = fit;
    LayoutRebuilder::MarkForRebuild(*this);
}

void ContentSizeFitter::SetFitHeight(bool fit) {
    if (fitHeight_ == fit) return;
    fitHeight_ = fit;
    LayoutRebuilder::MarkForRebuild(*this);
}

void ContentSizeFitter::OnEnable() { LayoutRebuilder::MarkForRebuild(*this); }

void ContentSizeFitter::OnDisable() { LayoutRebuilder::MarkForRebuild(*this); }

void ContentSizeFitter::Fit() {
    const LayoutGroup* group = GetComponent<LayoutGroup>();
    RectTransform* rect = GetComponent<RectTransform>();
    if (!group || !rect || !group->IsActiveAndEnabled()) return;
    // Measured once before either axis is written, so both sizes come from the same arrangement.
    const glm::vec2 required = group->Arrange().requiredSize;
    if (fitWidth_) rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, required.x);
    if (fitHeight_) rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, required.y);
}

}  // namespace engine
