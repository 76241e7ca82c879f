#pragma once

#include "engine/core/Object.h"

#include <cassert>
#include <memory>

namespace engine {

// A handle to an engine object that cannot outlive it: once the object is destroyed the
// handle reads as empty.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : life_(object ? object->Life() : nullptr), pointer_(object) {}
    Ref(T& object) : Ref(&object) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return life_ && life_->object ? pointer_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        assert(Get() && "dereferencing a handle to a destroyed object");
        return Get();
    }
    T& operator*() const { return *operator->(); }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    std::shared_ptr<ObjectLife> life_;
    T* pointer_ = nullptr;
};

}  // namespace engine
