/*
 * Turns raw platform events into per-frame touches in two stages. Feed rewrites mouse buttons as
 * finger 0 events and queues everything; BeginFrame ages the touches of the last frame, then
 * replays the queue. An event that would hide a phase from the game is refused by its Apply method
 * and goes back into the queue for the next frame. Touches therefore change only in BeginFrame,
 * while mouseHeld_ follows the events as they are fed.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kMouseFinger = 0;

bool IsLifted(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// The finger whose order an event must keep; mouse motion moves finger 0's position.
int FingerOf(const InputEvent& event) {
    return event.type == InputEvent::Type::MouseMotion ? kMouseFinger : event.fingerId;
}
}  // namespace

// The reference size is set first so that a rejected argument still leaves a usable screen.
InputSystem::InputSystem(glm::vec2 screenSize) : screenSize_(1080.0f, 1920.0f) { SetScreenSize(screenSize); }

void InputSystem::Feed(const InputEvent& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
        case Type::MouseButton:
            // Drops repeated presses and releases, so a held button puts finger 0 down just once.
            if (event.pressed == mouseHeld_) return;
            mouseHeld_ = event.pressed;
            pending_.push_back({mouseHeld_ ? Type::FingerDown : Type::FingerUp, kMouseFinger, event.position});
            return;
        case Type::MouseMotion:
            pending_.push_back(event);
            // The motion event moves the cursor even with no button held; a drag needs this second
            // event to move the touch as well.
            if (mouseHeld_) pending_.push_back({Type::FingerMove, kMouseFinger, event.position});
            return;
        default:
            pending_.push_back(event);
            return;
    }
}

void InputSystem::InjectTouchDown(int fingerId, glm::vec2 position) {
    Feed({InputEvent::Type::FingerDown, fingerId, position});
}

void InputSystem::InjectTouchMove(int fingerId, glm::vec2 position) {
    Feed({InputEvent::Type::FingerMove, fingerId, position});
}

void InputSystem::InjectTouchUp(int fingerId) { Feed({InputEvent::Type::FingerUp, fingerId}); }

void InputSystem::InjectTouchCancel(int fingerId) { Feed({InputEvent::Type::FingerCancel, fingerId}); }

// Motion goes first because a lift carries no position into the touch: on release the queue gets
// the motion, a finger move to the final point, then the lift. While the button stays held, the
// button event is dropped as a repeat.
void InputSystem::InjectMouse(glm::vec2 position, bool leftDown) {
    Feed({InputEvent::Type::MouseMotion, kMouseFinger, position});
    Feed({InputEvent::Type::MouseButton, kMouseFinger, position, leftDown});
}

void InputSystem::InjectBackKey() { Feed({InputEvent::Type::BackKey}); }

void InputSystem::SetScreenSize(glm::vec2 size) {
    if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0.0f && size.y > 0.0f)) {
        Log::Error("Input: screen size {}x{} ignored; keeping {}x{}", size.x, size.y, screenSize_.x, screenSize_.y);
        return;
    }
    screenSize_ = size;
}

// Two taps of one finger fed at once (down, up, down, up) take four frames: Began, Ended, Began,
// Ended. Retiring comes first, because it frees a lifted finger for its waiting press and ages
// Began so that a waiting lift can pass.
void InputSystem::BeginFrame() {
    RetireLiftedTouches();
    backKeyDown_ = false;
    std::vector<InputEvent> events;
    // Emptying the queue first lets the loop put events back without meeting them again. They also
    // stay ahead of whatever is fed before the next frame.
    events.swap(pending_);
    // A finger whose event had to wait keeps all its later events waiting too, in order.
    std::vector<int> waiting;
    for (const InputEvent& event : events) {
        const int finger = FingerOf(event);
        const bool blocked = std::find(waiting.begin(), waiting.end(), finger) != waiting.end();
        // Only the refused finger is held back; events of other fingers still apply in this frame.
        if (!blocked && Apply(event)) continue;
        if (!blocked) waiting.push_back(finger);
        pending_.push_back(event);
    }
}

// The pointer is good until the next BeginFrame, which may erase or reallocate the touches.
const Touch* InputSystem::FindTouch(int fingerId) const {
    auto it = std::find_if(touches_.begin(), touches_.end(), [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

void InputSystem::RetireLiftedTouches() {
    std::erase_if(touches_, [](const Touch& touch) { return IsLifted(touch.phase); });
    for (Touch& touch : touches_) touch.phase = TouchPhase::Stationary;
}

bool InputSystem::Apply(const InputEvent& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
        case Type::FingerDown:
            return ApplyDown(event);
        case Type::FingerMove:
            return ApplyMove(event);
        case Type::FingerUp:
            return ApplyLift(event, TouchPhase::Ended);
        case Type::FingerCancel:
            return ApplyLift(event, TouchPhase::Canceled);
        case Type::MouseMotion:
            mousePosition_ = event.position;
            return true;
        case Type::BackKey:
            backKeyDown_ = true;
            return true;
        // Feed has already turned this type into finger events, so it doesn't reach the queue.
        case Type::MouseButton:
            break;
    }
    return true;
}

bool InputSystem::ApplyDown(const InputEvent& event) {
    Touch* touch = Find(event.fingerId);
    // The lifted touch must stay visible for this frame, so the new press waits until it is
    // retired.
    if (touch && IsLifted(touch->phase)) return false;
    // A second down of a finger already down (the platform repeats itself) is a move.
    if (touch) return ApplyMove(event);
    touches_.push_back({event.fingerId, TouchPhase::Began, event.position});
    if (event.fingerId == kMouseFinger) mousePosition_ = event.position;
    return true;
}

bool InputSystem::ApplyMove(const InputEvent& event) {
    Touch* touch = Find(event.fingerId);
    // A move of a finger that is not down is a stray platform event.
    if (!touch || IsLifted(touch->phase) || touch->position == event.position) return true;
    touch->position = event.position;
    // A finger that goes down and moves in one frame stays Began, at its latest position, so the
    // press isn't hidden.
    if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
    if (event.fingerId == kMouseFinger) mousePosition_ = event.position;
    return true;
}

bool InputSystem::ApplyLift(const InputEvent& event, TouchPhase phase) {
    Touch* touch = Find(event.fingerId);
    if (!touch || IsLifted(touch->phase)) return true;
    // The game has not seen this press yet; lifting now would overwrite Began, so the lift waits
    // one frame.
    if (touch->phase == TouchPhase::Began) return false;
    touch->phase = phase;
    return true;
}

Touch* InputSystem::Find(int fingerId) { return const_cast<Touch*>(FindTouch(fingerId)); }

}  // namespace engine
