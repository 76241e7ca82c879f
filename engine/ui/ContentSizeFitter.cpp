#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit() {
    const LayoutGroup* group = GetComponent<LayoutGroup>();
    RectTransform* rect = GetComponent<RectTransform>();
    if (!group || !rect || !group->IsActiveAndEnabled()) return;
    const glm::vec2 required = group->Arrange().requiredSize;
    if (fitWidth_) rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, required.x);
    if (fitHeight_) rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, required.y);
}

}  // namespace engine
