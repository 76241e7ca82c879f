/*
 * Finds a press target by walking the live object tree against the draw order: canvases, then
 * children, then an object's own graphics, and the first accepted graphic ends the search. No
 * state is kept between calls. Handler lookup is a separate climb from an object through its
 * parents, with press and drag differing in the test they pass.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <ranges>

namespace engine {
namespace {
// A mask on an object without a RectTransform has no rectangle to clip with, so it clips nothing.
bool ClippedOut(const GameObject& object, glm::vec2 point) {
    const RectMask* mask = object.GetComponent<RectMask>();
    if (!mask || !mask->IsActiveAndEnabled()) return false;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return rect && !rect->screenRect().Contains(point);
}

// The subtree in reverse draw order: the last thing drawn is the first asked.
Graphic* TopMostIn(const GameObject& object, glm::vec2 point) {
    // Checked before the children, so one inactive or clipping object drops its whole subtree.
    if (!object.activeSelf() || ClippedOut(object, point)) return nullptr;
    for (const GameObject* child : std::views::reverse(object.children())) {
        if (Graphic* hit = TopMostIn(*child, point)) return hit;
    }
    const std::vector<Graphic*> graphics = object.GetComponents<Graphic>();
    for (Graphic* graphic : std::views::reverse(graphics)) {
        // A refused graphic does not end the search, so the press can fall through to whatever was
        // drawn beneath it.
        if (graphic->IsHitBy(point) && CanvasGroup::AllowsRaycasts(object)) return graphic;
    }
    return nullptr;
}

template <class Wants>
PointerHandler* HandlerFor(const GameObject* object, Wants wants) {
    // Press and drag may end at different objects: one handler can take the press while a parent
    // takes the drag.
    for (const GameObject* node = object; node; node = node->parent()) {
        for (PointerHandler* handler : node->GetComponents<PointerHandler>()) {
            if (handler->IsActiveAndEnabled() && wants(*handler)) return handler;
        }
    }
    return nullptr;
}
}  // namespace

Graphic* GraphicRaycaster::Raycast(glm::vec2 screenPoint) {
    const std::vector<Canvas*> canvases = Canvas::RootsInDrawOrder();
    for (Canvas* canvas : std::views::reverse(canvases)) {
        if (Graphic* hit = TopMostIn(canvas->gameObject(), screenPoint)) return hit;
    }
    return nullptr;
}

PointerHandler* GraphicRaycaster::PressHandlerFor(const GameObject* object) {
    return HandlerFor(object, [](const PointerHandler& handler) { return handler.TakesPress(); });
}

PointerHandler* GraphicRaycaster::DragHandlerFor(const GameObject* object) {
    return HandlerFor(object, [](const PointerHandler& handler) { return handler.TakesDrag(); });
}

}  // namespace engine
