#pragma once

namespace engine {

// How Rigidbody::AddForce and AddTorque take their vector.
enum class ForceMode {
    Force,           // continuous, in newtons: mass matters, applied over the next step
    Acceleration,    // continuous, ignoring mass
    Impulse,         // instant change of momentum: velocity changes by J / mass
    VelocityChange,  // instant change of velocity, ignoring mass
};

}  // namespace engine
