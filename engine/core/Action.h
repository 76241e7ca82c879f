#pragma once

#include "engine/core/Object.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

// A callback with identity. Made from an object and a member function it compares equal
// to another made from the same pair, so listener lists can refuse duplicates and remove
// a given function. A lambda carries an explicit key (an owner pointer and a tag).
// When the target is an engine Object, identity is that object's life, not its address:
// an object made later at the address of a destroyed one is another target. Once the
// target is destroyed, invoking does nothing.
template <class... Args>
class Action {
public:
    Action() = default;

    template <class T>
    Action(T* target, void (T::*method)(Args...)) : target_(target) {
        static_assert(sizeof(method) <= sizeof(MethodBytes));
        std::memcpy(method_.data(), &method, sizeof(method));
        invoke_ = [](void* t, const MethodBytes& bytes, Args... args) {
            void (T::*m)(Args...);
            std::memcpy(&m, bytes.data(), sizeof(m));
            (static_cast<T*>(t)->*m)(std::forward<Args>(args)...);
        };
        if constexpr (std::is_base_of_v<Object, T>) life_ = target->Life();
    }

    // A lambda or other callable, identified by (owner, tag). Two keyed actions with the
    // same owner and tag are the same action. If `owner` is an engine Object, the action
    // goes quiet once it is destroyed.
    template <class F>
    static Action Keyed(const void* owner, std::uintptr_t tag, F&& function) {
        Action action;
        action.target_ = const_cast<void*>(owner);
        std::memcpy(action.method_.data(), &tag, sizeof(tag));
        action.function_ = std::make_shared<std::function<void(Args...)>>(std::forward<F>(function));
        return action;
    }

    template <class F>
    static Action Keyed(const Object* owner, std::uintptr_t tag, F&& function) {
        Action action = Keyed(static_cast<const void*>(owner), tag, std::forward<F>(function));
        if (owner) action.life_ = owner->Life();
        return action;
    }

    // A callable with no identity but itself: equal only to copies of this action.
    template <class F>
    static Action Of(F&& function) {
        Action action;
        action.function_ = std::make_shared<std::function<void(Args...)>>(std::forward<F>(function));
        action.target_ = action.function_.get();
        return action;
    }

    void operator()(Args... args) const {
        if (!IsCallable()) return;
        if (invoke_) {
            invoke_(target_, method_, std::forward<Args>(args)...);
        } else {
            (*function_)(std::forward<Args>(args)...);
        }
    }

    // False for an empty action and for one whose target object was destroyed.
    bool IsCallable() const {
        if (!invoke_ && !function_) return false;
        return !life_ || life_->object != nullptr;
    }
    explicit operator bool() const { return IsCallable(); }

    // The target object while it lives, else null (also null for plain callables).
    Object* TargetObject() const { return life_ ? life_->object : nullptr; }
    // True once the engine object it was bound to is destroyed: it can never run again.
    bool Expired() const { return life_ && !life_->object; }

    bool operator==(const Action& other) const {
        return life_ == other.life_ && target_ == other.target_ && method_ == other.method_ &&
               (invoke_ != nullptr) == (other.invoke_ != nullptr);
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    using Invoker = void (*)(void*, const MethodBytes&, Args...);

    void* target_ = nullptr;
    MethodBytes method_{};
    Invoker invoke_ = nullptr;
    std::shared_ptr<std::function<void(Args...)>> function_;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
