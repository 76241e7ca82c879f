#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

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
// OnDisable, OnDestroy. Deactivating the object (or a parent) disables it. Destroying it
// (or its object) disables it within the call: from then on it is not active and enabled
// and gets no callbacks; OnDestroy and the release follow at the end of the frame.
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
    // From the Destroy call on it or its object until the release.
    bool IsBeingDestroyed() const;

    // The first live component of type T on this component's object, or null.
    template <class T>
    T* GetComponent() const;

    // Owned by this component: ends when its object is deactivated or it is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    // The routines this component started (not the work others started on its behalf).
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
    // Its object got another parent (SetParent).
    virtual void OnTransformParentChanged() {}
    // A child joined or left its object (SetParent).
    virtual void OnTransformChildrenChanged() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class ComponentLifecycle;

    // Every component of this component's object, in attach order (destroyed ones too).
    std::span<const std::unique_ptr<Component>> Siblings() const;

    friend class ObjectFactory;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    // Destroyed on its own (Destroy(component)): lookups skip it. The components of an
    // object being destroyed keep finding each other until the release.
    bool destroying_ = false;
    std::uint8_t phases_ = 0;
    std::int32_t phaseSlot_[3] = {-1, -1, -1};
};

template <class T>
T* Component::GetComponent() const {
    for (const auto& component : Siblings()) {
        if (component->destroying_) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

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
