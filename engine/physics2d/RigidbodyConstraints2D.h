#pragma once

namespace engine {

// What a Rigidbody2D may not do. The numbers are the ones data files use.
enum class RigidbodyConstraints2D {
    None = 0,
    // It does not turn.
    FreezeRotation = 4,
    // It is frozen: held in place and out of the solver (others meet it as they meet a wall)
    // until the constraint is lifted; it keeps the contacts it had.
    FreezeAll = 7,
};

}  // namespace engine
