#pragma once

#include <functional>
#include <utility>

namespace engine {

// The registered statics: real static members (static notifications, single instances,
// loaded-state caches) that each runtime resets when it is created, so one test or one
// game start never sees what the previous one left.
class StaticRegistry {
public:
    static void Add(std::function<void()> reset);
    static void ResetAll();
};

template <class T>
class RegisteredStatic {
public:
    RegisteredStatic() : RegisteredStatic(T{}) {}
    explicit RegisteredStatic(T initial) : initial_(initial), value_(std::move(initial)) {
        StaticRegistry::Add([this] { value_ = initial_; });
    }
    RegisteredStatic(const RegisteredStatic&) = delete;
    RegisteredStatic& operator=(const RegisteredStatic&) = delete;

    T& operator*() { return value_; }
    T* operator->() { return &value_; }
    T& Get() { return value_; }
    RegisteredStatic& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }

private:
    T initial_;
    T value_;
};

}  // namespace engine
