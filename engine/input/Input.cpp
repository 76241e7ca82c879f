/*
 * Looks up the current runtime's InputSystem anew on each call and passes the question on, so
 * nothing here outlives a runtime. Mouse button queries have no state of their own: they are read
 * from the phase of finger 0's touch.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {
constexpr int kLeftButton = 0;
const glm::vec2 kReferenceScreen{1080.0f, 1920.0f};

InputSystem* System() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->FindModule<InputSystem>() : nullptr;
}

// The pointer leads into the system's touch list, which changes at the next BeginFrame, so callers
// use it at once and don't keep it.
const Touch* MouseTouch(int button) {
    InputSystem* system = System();
    return system && button == kLeftButton ? system->FindTouch(0) : nullptr;
}

bool IsHeld(TouchPhase phase) { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
}  // namespace

int Input::touchCount() {
    InputSystem* system = System();
    return system ? static_cast<int>(system->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    InputSystem* system = System();
    // A runtime without input ends here too and is logged as having 0 touches.
    if (!system || index < 0 || index >= static_cast<int>(system->touches().size())) {
        Log::Error("Input: GetTouch({}) out of range; {} touches this frame", index, touchCount());
        return {};
    }
    return system->touches()[static_cast<std::size_t>(index)];
}

// True from the Began frame on, but already false in the frame where GetMouseButtonUp is true.
bool Input::GetMouseButton(int button) {
    const Touch* touch = MouseTouch(button);
    return touch && IsHeld(touch->phase);
}

bool Input::GetMouseButtonDown(int button) {
    const Touch* touch = MouseTouch(button);
    return touch && touch->phase == TouchPhase::Began;
}

// A canceled touch counts as a release too, so code waiting for the button to come up isn't left
// hanging.
bool Input::GetMouseButtonUp(int button) {
    const Touch* touch = MouseTouch(button);
    return touch && !IsHeld(touch->phase);
}

glm::vec2 Input::mousePosition() {
    InputSystem* system = System();
    return system ? system->mousePosition() : glm::vec2(0.0f);
}

bool Input::BackKeyDown() {
    InputSystem* system = System();
    return system && system->backKeyDown();
}

glm::vec2 Input::ScreenSize() {
    InputSystem* system = System();
    return system ? system->screenSize() : kReferenceScreen;
}

}  // namespace engine
