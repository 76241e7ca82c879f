#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// A component that reacts to presses routed by the EventSystem. A press lands on the
// top-most raycast target; the first handler on that object or up its parents that takes
// presses gets it, and the first that takes drags gets the drag once the finger has moved
// far enough. A click is a release over the handler that took the press.
class PointerHandler : public Component {
public:
    virtual bool TakesPress() const { return false; }
    virtual bool TakesDrag() const { return false; }

    virtual void OnPointerDown(const PointerEventData& event) { (void)event; }
    virtual void OnPointerUp(const PointerEventData& event) { (void)event; }
    virtual void OnPointerClick(const PointerEventData& event) { (void)event; }
    virtual void OnBeginDrag(const PointerEventData& event) { (void)event; }
    virtual void OnDrag(const PointerEventData& event) { (void)event; }
    virtual void OnEndDrag(const PointerEventData& event) { (void)event; }
};

}  // namespace engine
