#pragma once

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "game/foundation/ManagedObject.h"
#include "game/foundation/VariableValue.h"

#include <string>
#include <utility>

namespace game {

// A shared value with change listeners. Until the registry has started it (OnAppStart)
// readers see the initial value, whatever has been written. Every write notifies, equal
// value or not.
//
// The listeners are called from a snapshot: a listener may add or remove listeners of the
// same variable while it runs; the change takes effect from the next write.
template <class T>
class ScriptableVar : public ManagedObject {
public:
    using ValueType = T;

    explicit ScriptableVar(std::string name, T initialValue = T{}, bool initializable = false, bool debug = false)
        : ManagedObject(std::move(name)),
          _initialValue(initialValue),
          _runtimeValue(std::move(initialValue)),
          _initializable(initializable),
          _debug(debug) {}

    const T& RuntimeValue() const { return _isInit ? _runtimeValue : _initialValue; }
    void SetRuntimeValue(T value) {
        _runtimeValue = std::move(value);
        if (_debug) engine::Log::Info("{} runtime values is: {}", name(), VariableValue<T>::ToText(_runtimeValue));
        _actions.Raise();
    }

    const T& InitialValue() const { return _initialValue; }
    // As when the initial value is edited: the runtime value follows, with notification.
    void SetInitialValue(T value) {
        _initialValue = std::move(value);
        SetRuntimeValue(_initialValue);
    }

    bool IsInit() const { return _isInit; }
    bool IsInitializable() const { return _initializable; }
    bool IsDebug() const { return _debug; }

    // Refuses a listener that is already there.
    bool AddListener(const engine::Action<>& func) { return _actions.Add(func); }
    bool RemoveListener(const engine::Action<>& func) { return _actions.Remove(func); }
    std::size_t ListenerCount() const { return _actions.Count(); }

    void OnAppStart() override {
        if (_initializable) SetRuntimeValue(_initialValue);
        ManagedObject::OnAppStart();
        _isInit = true;
    }

    void OnAppEnd() override {
        if (_initializable) SetRuntimeValue(_initialValue);
        ManagedObject::OnAppEnd();
    }

    std::optional<nlohmann::ordered_json> ValueToJson() const override {
        return VariableValue<T>::ToJson(RuntimeValue());
    }

protected:
    // The value that a read returns, for in-place changes that notify nobody.
    T& VisibleValue() { return _isInit ? _runtimeValue : _initialValue; }

private:
    engine::Event<> _actions;
    bool _isInit = false;
    T _initialValue;
    T _runtimeValue;
    bool _initializable;
    bool _debug;
};

}  // namespace game
