#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class CloneMap;
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;

// What a component does each frame; the runtime only walks the components that override
// the phase (see GameObject::AddComponent).
enum ComponentPhase : std::uint8_t {
    kPhaseFixedUpdate = 1 << 0,
    kPhaseUpdate = 1 << 1,
    kPhaseLateUpdate = 1 << 2,
};

// A behaviour attached to a GameObject. Lifecycle: Awake (once, when its object is first
// active), OnEnable, Start (before its first Update), FixedUpdate / Update / LateUpdate,
// OnDisable, OnDestroy. Deactivating the object (or a parent) disables it; destruction is
// deferred to the end of the frame.
class Component : public Object {
public:
    Component();
    Component(const Component& other);
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;

    // The first live component of type T on this component's object, or null.
    template <class T>
    T* GetComponent() const {
        for (Component* component : SiblingComponents()) {
            if (auto* typed = dynamic_cast<T*>(component)) return typed;
        }
        return nullptr;
    }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // A copy for Instantiate. Components made with ComponentOf<> get it for free.
    virtual std::unique_ptr<Component> Clone() const;
    // After Instantiate copied the whole tree, before anything wakes: point references that
    // named parts of the original tree at their copies.
    virtual void RemapReferences(const CloneMap& map) { (void)map; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;

    // The live components of this component's object, in attach order.
    std::vector<Component*> SiblingComponents() const;

    friend class ComponentLifecycle;
    friend class ObjectFactory;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool destroying_ = false;
    std::uint8_t phases_ = 0;
    std::int32_t phaseSlot_[3] = {-1, -1, -1};
};

// CRTP base that gives a component its Clone from its copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
