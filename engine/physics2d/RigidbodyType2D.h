#pragma once

namespace engine {

// How a Rigidbody2D moves. The numbers are the ones data files use.
enum class RigidbodyType2D {
    // Moved by gravity, forces and contacts.
    Dynamic = 0,
    // Moved only by the game (velocity, MovePosition, its Transform); pushes dynamic bodies
    // and is not pushed back.
    Kinematic = 1,
    // Never moves; its colliders are part of it.
    Static = 2,
};

}  // namespace engine
