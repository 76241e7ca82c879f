#pragma once

namespace engine {

// How Rigidbody2D::AddForce and AddTorque take their value.
enum class ForceMode2D {
    Force,    // applied over the next step: mass matters
    Impulse,  // an instant change of momentum: velocity changes by J / mass
};

}  // namespace engine
