#pragma once

#include <glm/vec2.hpp>

namespace engine {

class GameObject;
class Graphic;
class PointerHandler;

// Finds what a press at a screen point lands on, in draw order: canvases by sortingOrder,
// and within a canvas later siblings over earlier ones and children over their parent.
// Skipped: inactive objects, disabled graphics, graphics that are not raycast targets,
// subtrees of canvas groups that do not block raycasts, and anything outside a RectMask.
class GraphicRaycaster {
public:
    // The top-most graphic under `screenPoint`, or null.
    static Graphic* Raycast(glm::vec2 screenPoint);

    // The handler that takes a press or a drag landing on `object`: the first active,
    // enabled one on it or up its parents that wants it, or null.
    static PointerHandler* PressHandlerFor(const GameObject* object);
    static PointerHandler* DragHandlerFor(const GameObject* object);
};

}  // namespace engine
