#pragma once

#include "engine/core/RuntimeModule.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

// The runtime's touch input. Events are queued as they come and applied in BeginFrame, so
// the whole frame sees one consistent set of touches:
// - a finger put down shows as Began in the next frame, then Stationary, or Moved in a
//   frame in which its position changed;
// - a finger lifted shows as Ended (Canceled) for one frame and then is gone;
// - a tap that goes down and up between two frames still shows Began, then Ended, so a
//   quick tap is never lost.
// Touches are listed in the order their fingers went down.
class InputSystem final : public RuntimeModule {
public:
    explicit InputSystem(glm::vec2 screenSize = {1080.0f, 1920.0f});

    void Feed(const InputEvent& event);
    void InjectTouchDown(int fingerId, glm::vec2 position);
    void InjectTouchMove(int fingerId, glm::vec2 position);
    void InjectTouchUp(int fingerId);
    void InjectTouchCancel(int fingerId);
    // The mouse stands in for finger 0: pressing the left button puts it down, moving while
    // pressed moves it, releasing lifts it.
    void InjectMouse(glm::vec2 position, bool leftDown);
    void InjectBackKey();

    void SetScreenSize(glm::vec2 size);
    glm::vec2 screenSize() const { return screenSize_; }

    void BeginFrame() override;

    const std::vector<Touch>& touches() const { return touches_; }
    // The touch of `fingerId` in this frame, or null.
    const Touch* FindTouch(int fingerId) const;
    bool backKeyDown() const { return backKeyDown_; }
    glm::vec2 mousePosition() const { return mousePosition_; }

private:
    void RetireLiftedTouches();
    // False when the event belongs to the next frame (a lift of a finger that only went
    // down this frame, or a new press of a finger that was lifted this frame).
    bool Apply(const InputEvent& event);
    bool ApplyDown(const InputEvent& event);
    bool ApplyMove(const InputEvent& event);
    bool ApplyLift(const InputEvent& event, TouchPhase phase);
    Touch* Find(int fingerId);

    glm::vec2 screenSize_;
    std::vector<InputEvent> pending_;
    std::vector<Touch> touches_;
    bool mouseHeld_ = false;
    bool backKeyDown_ = false;
    glm::vec2 mousePosition_{0.0f};
};

}  // namespace engine
