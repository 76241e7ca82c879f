#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RuntimeModule.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class GameObject;

// The interface pass. Each frame, in Interface(), it lays out the canvases whose layout
// changed (LayoutRebuilder), routes this frame's touches (engine::Input) to the widgets,
// and lays out again what the presses changed.
//
// A press goes to the top-most raycast target under the finger (GraphicRaycaster) and to
// the handler that takes presses on it or above it. A release over that same handler is a
// click. Once a finger has moved dragThreshold pixels the drag handler (a ScrollRect, a
// Slider) takes over; if it is not the pressed handler, the press is let go and no click
// follows. Each finger is routed on its own.
class EventSystem final : public RuntimeModule {
public:
    // Pixels a finger moves before a press becomes a drag.
    static constexpr float kDefaultDragThreshold = 10.0f;

    // The current runtime's event system, or null when it has none.
    static EventSystem* Current();

    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    void Interface() override;

    // The pointer events that Interface() feeds from the touches. Tests and the test
    // driver call them directly to press at once, without waiting for a frame.
    void PointerDown(int fingerId, glm::vec2 position);
    void PointerMove(int fingerId, glm::vec2 position);
    void PointerUp(int fingerId, glm::vec2 position);
    // The finger was taken away by the system: its press ends without a click.
    void PointerCancel(int fingerId);

    // Whether a press at `screenPosition` would land on the interface. A fresh raycast,
    // so table code can ask from its Update, before this frame's routing.
    bool IsPointerOverGameObject(glm::vec2 screenPosition) const;
    // The same for this frame's first touch; false with no touch.
    bool IsPointerOverGameObject() const;

    // The object whose handler the finger holds pressed, or null.
    GameObject* PressedObject(int fingerId) const;

private:
    struct Pointer {
        int fingerId = 0;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 position{0.0f};
        Ref<PointerHandler> pressed;
        Ref<PointerHandler> dragTarget;
        bool dragging = false;
    };

    // True when a touch was routed.
    bool RouteTouches();
    Pointer* Find(int fingerId);
    const Pointer* Find(int fingerId) const;
    PointerEventData EventFor(const Pointer& pointer, glm::vec2 delta = glm::vec2(0.0f)) const;
    void BeginDrag(Pointer& pointer);
    // Ends the press (and drag) of `pointer` and forgets it; `click` allows a click.
    void Finish(int fingerId, bool click);

    float dragThreshold_ = kDefaultDragThreshold;
    std::vector<Pointer> pointers_;
};

}  // namespace engine
