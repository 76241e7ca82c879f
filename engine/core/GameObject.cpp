/*
 * Builds and edits the scene tree: creates objects through their scene, resolves slash-separated
 * paths, and changes tag, layer, active flag and parent. Parent and child links are plain pointers
 * that must change together on both sides, while the scene holds the ownership, so a move to
 * another scene hands the subtree over node by node. A change of active flag, parent or component
 * list is reported to the current runtime's lifecycle only after the fields hold their new values.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticRegistry.h"

#include <algorithm>

namespace engine {
namespace {
// The parts are views into `path` and last only as long as its characters. Empty parts are
// dropped: "/Canvas//Shop/" gives "Canvas" and "Shop".
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (GameObject* child : root.children()) CollectTree(*child, out);
}

// Calls `hook` on the active and enabled components of `object`, which may change
// anything meanwhile.
void Notify(GameObject& object, void (Component::*hook)()) {
    // Handles are gathered first because a hook may destroy components or change the list being
    // walked. Each is checked again before its call, so one that an earlier hook disabled is
    // skipped.
    std::vector<Ref<Component>> components;
    for (const auto& component : object.components()) {
        if (component->IsActiveAndEnabled()) components.emplace_back(component.get());
    }
    for (auto& handle : components) {
        Component* component = handle.Get();
        if (component && component->IsActiveAndEnabled()) (component->*hook)();
    }
}

RegisteredStatic<std::uint64_t> g_tagChanges;
}  // namespace

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    if (parent) {
        GameObject& object = parent->scene().CreateObject(std::move(name));
        // With `false` the new object keeps its local values, so its world pose follows from the
        // parent's.
        object.SetParent(parent, false);
        return object;
    }
    return Runtime::Current().scenes().SceneForNewObjects().CreateObject(std::move(name));
}

GameObject* GameObject::Find(std::string_view path) {
    auto parts = SplitPath(path);
    if (parts.empty()) return nullptr;
    SceneSystem& scenes = Runtime::Current().scenes();
    std::vector<Scene*> searched = scenes.Loaded();
    searched.push_back(&scenes.Persistent());
    // For "Canvas/Shop/Close" the root must be named "Canvas" and `rest` becomes "Shop/Close".
    // Roots may share a name, so a miss or an inactive hit moves on to the next root.
    std::string rest;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (!rest.empty()) rest += '/';
        rest += parts[i];
    }
    for (Scene* scene : searched) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name() != parts[0]) continue;
            GameObject* found = rest.empty() ? root : root->FindChild(rest);
            if (found && found->activeInHierarchy()) return found;
        }
    }
    return nullptr;
}

GameObject::GameObject(std::string name, Scene& scene) : Object(std::move(name)), transform_(*this), scene_(&scene) {}

GameObject::~GameObject() {
    // Components go before the object they point back to.
    components_.clear();
}

void GameObject::SetTag(std::string tag) {
    if (tag_ == tag) return;
    tag_ = std::move(tag);
    // Setting an equal tag returned above, so the count moves only when a lookup by tag could give
    // a new result.
    ++*g_tagChanges;
}

std::uint64_t GameObject::TagChanges() { return *g_tagChanges; }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {} of '{}' is outside 0..31", layer, name());
        return;
    }
    layer_ = layer;
}

// Walks up to the root, so one inactive or dying ancestor is enough to make the whole subtree
// inactive.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* node = this; node; node = node->parent_) {
        if (!node->activeSelf_ || node->destroying_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Runtime::Current().lifecycle().HierarchyChanged(*this);
}

// Each part is compared with the direct children only, and the first child of that name is taken
// without trying later ones. Inactive children match too, and an empty path gives this object
// itself.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* node = this;
    // Walked name by name in place: the loader and the interface look paths up by the hundred.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // The npos case must be handled apart: npos + 1 wraps to 0, and the last part would be
        // searched for again instead of ending the walk.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        auto it = std::find_if(node->children_.begin(), node->children_.end(),
                               [part](const GameObject* child) { return child->name() == part; });
        if (it == node->children_.end()) return nullptr;
        node = *it;
    }
    return const_cast<GameObject*>(node);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (destroying_) {
        // Moved out of its tree it would escape the release that its Destroy promised.
        Log::Error("'{}' cannot change its parent while it is being destroyed", name());
        return;
    }
    // Starts at the new parent itself, so it also refuses making an object its own parent. It has
    // to pass before any link changes, since the upward walks would never end on a cycle.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("'{}' cannot become a child of its own descendant", name());
            return;
        }
    }
    // Read while the old parent is still linked; after the switch the same calls would give the
    // pose under the new one.
    glm::vec3 worldPosition = transform_.position();
    glm::quat worldRotation = transform_.rotation();
    // Handles: the callbacks below may destroy any of them.
    Ref<GameObject> oldParent(parent_);
    Ref<GameObject> newParent(parent);
    Ref<GameObject> self(this);
    const unsigned versionBefore = transform_.Version();
    // RemoveChild also sets parent_ to null, so the new parent is stored after it.
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    transform_.Reparented(versionBefore);
    if (parent) {
        parent->children_.push_back(this);
        if (&parent->scene() != scene_) {
            std::vector<GameObject*> tree;
            CollectTree(*this, tree);
            // The old scene is bound before the loop because the first node is this object, whose
            // scene_ the loop overwrites.
            Scene& from = *scene_;
            for (GameObject* node : tree) {
                parent->scene().Adopt(from.Release(*node));
                node->scene_ = &parent->scene();
            }
        }
    }
    // The pose is restored before anyone is told, so the callbacks below find the object where it
    // will stay.
    if (worldPositionStays) transform_.SetPositionAndRotation(worldPosition, worldRotation);
    Runtime::Current().lifecycle().HierarchyChanged(*this);
    if (GameObject* old = oldParent.Get()) Notify(*old, &Component::OnTransformChildrenChanged);
    if (GameObject* now = newParent.Get()) Notify(*now, &Component::OnTransformChildrenChanged);
    if (self) Notify(*this, &Component::OnTransformParentChanged);
}

std::string GameObject::Path() const {
    std::string path = name();
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name() + "/" + path;
    return path;
}

// The back pointer, the phases and the list entry are in place before the lifecycle hears of the
// component. The returned reference survives growth of the list, since the list holds pointers to
// the components.
Component& GameObject::AttachComponent(std::unique_ptr<Component> component, std::uint8_t phases) {
    Component& ref = *component;
    ref.gameObject_ = this;
    ref.phases_ = phases;
    components_.push_back(std::move(component));
    Runtime::Current().lifecycle().Attached(ref);
    return ref;
}

// Only unlinks the two sides; the scene still owns the child.
void GameObject::RemoveChild(GameObject* child) {
    std::erase(children_, child);
    child->parent_ = nullptr;
}

}  // namespace engine
