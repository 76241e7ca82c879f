#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;

// A named node of a scene: tag, layer, active flag, parent and children, a Transform and
// components. Its scene owns it; everything else holds a Ref or a reference that does not
// outlive it.
class GameObject final : public Object {
public:
    // Creates an object in `parent`'s scene under `parent`, or at the top of the active
    // scene when `parent` is null.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    // Finds an active object by path from a scene root ("Canvas/Shop/Close"), in every
    // loaded scene, or null.
    static GameObject* Find(std::string_view path);

    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Counts the tag changes of the current runtime, for caches of lookups by tag.
    static std::uint64_t TagChanges();
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // False for an object being destroyed (and its children) from the Destroy call on,
    // whatever activeSelf says: it takes part in nothing any more.
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool IsBeingDestroyed() const { return destroying_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* FindChild(std::string_view path) const;
    // Keeps the world pose when `worldPositionStays`, else keeps the local values. Refused
    // for an object being destroyed. The active components of both parents and of this
    // object hear of it (OnTransformChildrenChanged, OnTransformParentChanged).
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class ObjectFactory;
    friend class SceneSystem;
    friend class ComponentLifecycle;

    Component& AttachComponent(std::unique_ptr<Component> component, std::uint8_t phases);
    // Appends the live components of type T of this object and its children (the active
    // ones only, unless `includeInactive`) to `found`, in tree order.
    template <class T>
    void CollectComponents(bool includeInactive, std::vector<T*>& found) const;
    void RemoveChild(GameObject* child);

    Transform transform_;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
};

namespace detail {
template <class T>
constexpr std::uint8_t PhasesOf() {
    std::uint8_t phases = 0;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) phases |= kPhaseFixedUpdate;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) phases |= kPhaseUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) phases |= kPhaseLateUpdate;
    return phases;
}
}  // namespace detail

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T&>(AttachComponent(std::move(component), detail::PhasesOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (component->destroying_) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (component->destroying_) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (GameObject* child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (includeInactive || activeInHierarchy()) CollectComponents(includeInactive, found);
    return found;
}

template <class T>
void GameObject::CollectComponents(bool includeInactive, std::vector<T*>& found) const {
    for (const auto& component : components_) {
        if (component->destroying_) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    for (GameObject* child : children_) {
        // Below an active object, a child is active in the hierarchy when it is itself.
        if (includeInactive || (child->activeSelf_ && !child->destroying_)) {
            child->CollectComponents(includeInactive, found);
        }
    }
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* node = this; node; node = node->parent_) {
        if (T* found = node->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
