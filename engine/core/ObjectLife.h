#pragma once

namespace engine {

class Object;

// Shared between an object and every handle to it. The object clears `object` when it is
// destroyed, so a handle can tell that what it named is gone.
struct ObjectLife {
    Object* object = nullptr;
};

}  // namespace engine
