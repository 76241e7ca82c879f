#pragma once

#include "engine/core/Object.h"

#include <cassert>
#include <memory>
#include <type_traits>

namespace engine {

// A handle without its type: the life token of the object that owns the pointee and the
// pointee's address. Kept by registries that hold handles of many types.
struct ErasedRef {
    std::shared_ptr<ObjectLife> life;
    void* pointer = nullptr;

    bool Alive() const { return life && life->object && pointer; }
};

// A handle to an engine object that cannot outlive it: once the object is destroyed the
// handle reads as empty. The pointee may also be a part of the object (an interface it
// implements), named together with its owner.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // T must be an Object here (checked when called, so T may be incomplete where a Ref<T>
    // is only declared); an interface of one is named with its owner below.
    Ref(T* object) : life_(object ? object->Life() : nullptr), pointer_(object) {}
    Ref(T& object) : Ref(&object) {}
    // `part` lives exactly as long as `owner` (an interface of it, say).
    Ref(const Object& owner, T* part) : life_(owner.Life()), pointer_(part) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : life_(other.Get() ? other.life_ : nullptr), pointer_(other.Get()) {}

    T* Get() const { return life_ && life_->object ? pointer_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        assert(Get() && "dereferencing a handle to a destroyed object");
        return Get();
    }
    T& operator*() const { return *operator->(); }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    ErasedRef Erased() const { return {life_, const_cast<std::remove_const_t<T>*>(pointer_)}; }
    // Only for an ErasedRef made by Ref<T>::Erased of the same T.
    static Ref FromErased(const ErasedRef& erased) {
        Ref ref;
        if (!erased.Alive()) return ref;
        ref.life_ = erased.life;
        ref.pointer_ = static_cast<T*>(erased.pointer);
        return ref;
    }

private:
    template <class U>
    friend class Ref;

    std::shared_ptr<ObjectLife> life_;
    T* pointer_ = nullptr;
};

}  // namespace engine
