/*
 * Runs the layout passes and turns touches into pointer callbacks. Each finger that is down has an
 * entry in pointers_: PointerDown adds it with the press and drag handlers found under the finger,
 * PointerMove updates it and Finish removes it. Later events go to those handlers wherever the
 * finger has moved. Callbacks may change pointers_, so entries are copied or looked up again
 * around them.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {
const GameObject* ObjectOf(const Graphic* graphic) { return graphic ? &graphic->gameObject() : nullptr; }
}  // namespace

EventSystem* EventSystem::Current() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->FindModule<EventSystem>() : nullptr;
}

void EventSystem::Interface() {
    // Layout comes first so that touches are tested against current rectangles; the second pass
    // picks up what the handlers changed.
    LayoutRebuilder::RebuildAll();
    if (RouteTouches()) LayoutRebuilder::RebuildAll();
}

bool EventSystem::RouteTouches() {
    bool routed = false;
    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch touch = Input::GetTouch(i);
        switch (touch.phase) {
            case TouchPhase::Began: PointerDown(touch.fingerId, touch.position); break;
            case TouchPhase::Moved: PointerMove(touch.fingerId, touch.position); break;
            // This continues the for loop and skips the flag below, so a resting finger does not
            // cause a second layout pass.
            case TouchPhase::Stationary: continue;
            case TouchPhase::Ended: PointerUp(touch.fingerId, touch.position); break;
            case TouchPhase::Canceled: PointerCancel(touch.fingerId); break;
        }
        routed = true;
    }
    return routed;
}

void EventSystem::PointerDown(int fingerId, glm::vec2 position) {
    // A finger that goes down again without our seeing it lift: drop the stale press.
    if (Find(fingerId)) Finish(fingerId, false);
    const GameObject* target = ObjectOf(GraphicRaycaster::Raycast(position));
    Pointer pointer;
    pointer.fingerId = fingerId;
    pointer.pressPosition = position;
    pointer.position = position;
    pointer.pressed = GraphicRaycaster::PressHandlerFor(target);
    pointer.dragTarget = GraphicRaycaster::DragHandlerFor(target);
    // The entry is stored before the callback and even when nothing was hit, so the finger's later
    // moves and lift are matched to it.
    pointers_.push_back(pointer);
    // Handlers may press or release from their callbacks: nothing below touches
    // pointers_ after a handler ran.
    if (PointerHandler* pressed = pointer.pressed.Get()) pressed->OnPointerDown(EventFor(pointer));
}

void EventSystem::PointerMove(int fingerId, glm::vec2 position) {
    Pointer* pointer = Find(fingerId);
    if (!pointer || position == pointer->position) return;
    const glm::vec2 delta = position - pointer->position;
    pointer->position = position;
    if (!pointer->dragging) {
        // Measured from the press and not from the last move, so slow movement adds up: with a
        // threshold of 10, straight steps of 4 start the drag on the third, at 12. The first
        // OnDrag then reports a delta of 4, that of the last step.
        const bool farEnough = glm::length(position - pointer->pressPosition) >= dragThreshold_;
        if (!farEnough || !pointer->dragTarget) return;
        BeginDrag(*pointer);
        // The drag callbacks may have added or removed entries, which makes the old pointer
        // invalid.
        pointer = Find(fingerId);
        if (!pointer) return;
    }
    if (PointerHandler* drag = pointer->dragTarget.Get()) drag->OnDrag(EventFor(*pointer, delta));
}

void EventSystem::PointerUp(int fingerId, glm::vec2 position) {
    Pointer* pointer = Find(fingerId);
    if (!pointer) return;
    // Finish tests this position to decide on the click, so it is stored first.
    pointer->position = position;
    Finish(fingerId, true);
}

void EventSystem::PointerCancel(int fingerId) {
    // A cancelled finger still sends its release and the end of a drag, but no click.
    if (Find(fingerId)) Finish(fingerId, false);
}

bool EventSystem::IsPointerOverGameObject(glm::vec2 screenPosition) const {
    return GraphicRaycaster::Raycast(screenPosition) != nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    return Input::touchCount() > 0 && IsPointerOverGameObject(Input::GetTouch(0).position);
}

GameObject* EventSystem::PressedObject(int fingerId) const {
    const Pointer* pointer = Find(fingerId);
    // Gives null as well once a drag has taken the press away from its handler.
    PointerHandler* pressed = pointer ? pointer->pressed.Get() : nullptr;
    return pressed ? &pressed->gameObject() : nullptr;
}

EventSystem::Pointer* EventSystem::Find(int fingerId) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [fingerId](const Pointer& pointer) { return pointer.fingerId == fingerId; });
    // Points into the vector, so it holds only until an entry is added or removed.
    return it == pointers_.end() ? nullptr : &*it;
}

const EventSystem::Pointer* EventSystem::Find(int fingerId) const {
    return const_cast<EventSystem*>(this)->Find(fingerId);
}

PointerEventData EventSystem::EventFor(const Pointer& pointer, glm::vec2 delta) const {
    return {pointer.fingerId, pointer.position, pointer.pressPosition, delta};
}

void EventSystem::BeginDrag(Pointer& pointer) {
    // Set before the callbacks, so a move they cause for this finger does not begin the drag
    // again.
    pointer.dragging = true;
    const PointerEventData event = EventFor(pointer);
    PointerHandler* pressed = pointer.pressed.Get();
    PointerHandler* drag = pointer.dragTarget.Get();
    // Dragging a list by one of its buttons scrolls the list and lets the button go.
    if (pressed && pressed != drag) {
        // Cleared before the call, so that Finish sends this handler neither a second release nor
        // a click.
        pointer.pressed = nullptr;
        pressed->OnPointerUp(event);
    }
    if (drag) drag->OnBeginDrag(event);
}

void EventSystem::Finish(int fingerId, bool click) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [fingerId](const Pointer& pointer) { return pointer.fingerId == fingerId; });
    if (it == pointers_.end()) return;
    // Copied and erased before any callback, so a handler that presses or releases the same finger
    // meets no stale entry.
    const Pointer pointer = *it;
    pointers_.erase(it);
    const PointerEventData event = EventFor(pointer);
    if (PointerHandler* pressed = pointer.pressed.Get()) pressed->OnPointerUp(event);
    // Read again: the release may have destroyed the handler.
    PointerHandler* pressed = pointer.pressed.Get();
    if (click && pressed) {
        const GameObject* releasedOn = ObjectOf(GraphicRaycaster::Raycast(pointer.position));
        // The handlers are compared and not the graphics hit, so lifting over another graphic that
        // leads to the same handler still clicks, while sliding off it does not.
        if (GraphicRaycaster::PressHandlerFor(releasedOn) == pressed) pressed->OnPointerClick(event);
    }
    // A handler that takes both the press and the drag keeps its press, so it can get a click just
    // before this end of the drag.
    if (!pointer.dragging) return;
    if (PointerHandler* drag = pointer.dragTarget.Get()) drag->OnEndDrag(event);
}

}  // namespace engine
