/*
 * Tests a screen point against the whole rectangle of a graphic's object, in pixels, without
 * looking at its colour or shape.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::IsHitBy(glm::vec2 screenPoint) const {
    if (!raycastTarget_ || !IsActiveAndEnabled()) return false;
    const RectTransform* rect = rectTransform();
    return rect && rect->screenRect().Contains(screenPoint);
}

}  // namespace engine
