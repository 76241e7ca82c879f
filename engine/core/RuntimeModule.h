#pragma once

namespace engine {

// An engine service owned by the runtime (physics world, input, settings, tweens, ...).
// The runtime calls the hooks at their place in the frame, in the order the modules were
// added. Every hook has a default that does nothing.
class RuntimeModule {
public:
    virtual ~RuntimeModule() = default;

    // Before anything else of the frame: gather input.
    virtual void BeginFrame() {}
    // After every component's FixedUpdate of one fixed step: step the simulation and
    // dispatch its callbacks. `step` is the fixed delta in seconds.
    virtual void FixedStep(float step) { (void)step; }
    // After LateUpdate: advance animations (tweens). `deltaTime` and `unscaledDeltaTime`
    // are this frame's game and real deltas in seconds.
    virtual void Animate(float deltaTime, float unscaledDeltaTime) {
        (void)deltaTime;
        (void)unscaledDeltaTime;
    }
    // After animations: interface events and layout.
    virtual void Interface() {}
    // Last of the frame, after deferred destroys.
    virtual void Render() {}
};

}  // namespace engine
