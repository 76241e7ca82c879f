/*
 * Moves components through their callbacks by comparing the state they should be in with the state
 * they last reached. Attaching, hierarchy changes, enabling and destroying all end in Refresh,
 * which issues the Awake, OnEnable or OnDisable that is due. Enabling puts a component in its
 * phase lists and queues its Start, and RunPhase passes over it until RunPendingStarts has run.
 * Destruction has two steps: marking disables at once, and ProcessDestroys later calls OnDestroy
 * and frees. Callbacks can re-enter nearly all of this, so flags are set before the call they
 * describe.
 */
#include "engine/core/ComponentLifecycle.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {
// Lists a parent ahead of its children. The pointers are raw, so a caller that runs callbacks able
// to free objects must turn them into handles first.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (GameObject* child : root.children()) CollectTree(*child, out);
}

std::vector<Component*> ComponentsOf(const GameObject& object) {
    std::vector<Component*> list;
    list.reserve(object.components().size());
    for (const auto& component : object.components()) list.push_back(component.get());
    return list;
}
}  // namespace

int ComponentLifecycle::SlotOf(std::uint8_t phase) {
    switch (phase) {
        case kPhaseFixedUpdate: return 0;
        case kPhaseUpdate: return 1;
        case kPhaseLateUpdate: return 2;
        default: assert(false && "one phase at a time"); return 1;
    }
}

bool ComponentLifecycle::WakeHeld(const GameObject& object) const {
    // A counter, so that holds can nest. While it is above zero or the scene is building, changes
    // are not queued, so the tree has to be walked with WakeTree afterwards.
    return holdWake_ > 0 || object.scene().IsBuilding();
}

void ComponentLifecycle::Attached(Component& component) {
    if (WakeHeld(component.gameObject())) return;
    Refresh(component);
}

void ComponentLifecycle::HierarchyChanged(GameObject& object) {
    if (WakeHeld(object)) return;
    // Callbacks may add components or children: walk copies, by handle.
    std::vector<Ref<Component>> components;
    for (Component* component : ComponentsOf(object)) components.emplace_back(component);
    for (auto& handle : components) {
        if (Component* component = handle.Get()) Refresh(*component);
    }
    // Copied after the components were refreshed, so a child that an Awake has just added is
    // visited too. A second visit is harmless, because Refresh acts on differences only.
    std::vector<Ref<GameObject>> children(object.children().begin(), object.children().end());
    for (auto& child : children) {
        if (GameObject* alive = child.Get()) HierarchyChanged(*alive);
    }
}

// Does nothing while waking is still held, so release the hold before calling this.
void ComponentLifecycle::WakeTree(GameObject& root) { HierarchyChanged(root); }

void ComponentLifecycle::EnabledChanged(Component& component) {
    if (WakeHeld(component.gameObject())) return;
    Refresh(component);
}

void ComponentLifecycle::Refresh(Component& component) {
    GameObject& object = component.gameObject();
    // Leaves out enabled_: a disabled component on an active object still gets its Awake, but no
    // OnEnable.
    const bool live = object.activeInHierarchy() && !object.IsBeingDestroyed() && !component.destroying_;
    if (live && !component.awoken_) {
        // Set before the call, so that an Awake which calls SetEnabled and comes back here does
        // not run twice.
        component.awoken_ = true;
        component.Awake();
    }
    // Worked out after Awake, which may have disabled or destroyed the component or deactivated
    // its object. An Awake that calls SetEnabled(false) therefore leads to no OnEnable.
    const bool wanted = component.enabled_ && object.activeInHierarchy() && !object.IsBeingDestroyed() &&
                        !component.destroying_;
    if (wanted && !component.enableCalled_) {
        Enable(component);
    } else if (!wanted && component.enableCalled_) {
        Disable(component);
    }
}

void ComponentLifecycle::Enable(Component& component) {
    component.enableCalled_ = true;
    Join(component);
    // Enabling, disabling and enabling again before the first Start queues the component twice.
    // RunPendingStarts skips the second entry because started_ is set by then.
    if (!component.started_) pendingStarts_.emplace_back(&component);
    component.OnEnable();
}

void ComponentLifecycle::Disable(Component& component) {
    component.enableCalled_ = false;
    // Leaves the lists before OnDisable, so nothing that callback does can lead to another update
    // for this component.
    Leave(component);
    // Turning a component off leaves its routines running; deactivating its object does not.
    if (!component.gameObject().activeInHierarchy()) Runtime::Current().routines().StopStartedBy(component);
    component.OnDisable();
}

void ComponentLifecycle::Join(Component& component) {
    for (std::uint8_t phase : {kPhaseFixedUpdate, kPhaseUpdate, kPhaseLateUpdate}) {
        if (!(component.phases_ & phase)) continue;
        int slot = SlotOf(phase);
        if (component.phaseSlot_[slot] >= 0) continue;
        PhaseList& list = phases_[slot];
        // Remembers its index so that Leave can clear the entry without a search. Compact must
        // keep this number in step with the list.
        component.phaseSlot_[slot] = static_cast<std::int32_t>(list.items.size());
        list.items.push_back(&component);
    }
}

void ComponentLifecycle::Leave(Component& component) {
    for (int slot = 0; slot < 3; ++slot) {
        std::int32_t index = component.phaseSlot_[slot];
        if (index < 0) continue;
        // Cleared, not erased: erasing would shift later entries under a running walk and make
        // their stored slots wrong.
        phases_[slot].items[static_cast<std::size_t>(index)] = nullptr;
        phases_[slot].holes = true;
        component.phaseSlot_[slot] = -1;
    }
}

// Closes the gaps in place and keeps the order. For A, null, C, the last one moves from index 2 to
// 1, its slot becomes 1 and the list shrinks to 2. Must not run during a walk, which would then
// skip entries.
void ComponentLifecycle::Compact(PhaseList& list, int slot) {
    std::size_t kept = 0;
    for (Component* component : list.items) {
        if (!component) continue;
        component->phaseSlot_[slot] = static_cast<std::int32_t>(kept);
        list.items[kept++] = component;
    }
    list.items.resize(kept);
    list.holes = false;
}

void ComponentLifecycle::RunPendingStarts() {
    std::vector<Ref<Component>> starting;
    // Emptied first, so a component enabled by one of these Start calls goes into the fresh list
    // and waits for the next call.
    starting.swap(pendingStarts_);
    for (auto& handle : starting) {
        Component* component = handle.Get();
        // One disabled before its Start is dropped here. Since started_ stays false, enabling it
        // later queues it again.
        if (!component || component->started_ || !component->enableCalled_) continue;
        component->started_ = true;
        component->Start();
    }
}

void ComponentLifecycle::RunPhase(std::uint8_t phase) {
    const int slot = SlotOf(phase);
    PhaseList& list = phases_[slot];
    ++list.walking;
    // Components that join during the walk are appended and wait for the next one.
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read by index each time, because a component joining from a callback can reallocate the
        // list. An entry cleared earlier in the walk shows up as null.
        Component* component = list.items[i];
        if (!component || !component->started_) continue;
        switch (phase) {
            case kPhaseFixedUpdate: component->FixedUpdate(); break;
            case kPhaseUpdate: component->Update(); break;
            default: component->LateUpdate(); break;
        }
    }
    --list.walking;
    // With nested walks of the same phase, only the outermost one compacts.
    if (list.walking == 0 && list.holes) Compact(list, slot);
}

// Includes components that are enabled but still waiting for their Start.
std::size_t ComponentLifecycle::CountInPhase(std::uint8_t phase) const {
    const PhaseList& list = phases_[SlotOf(phase)];
    return static_cast<std::size_t>(std::count_if(list.items.begin(), list.items.end(), [](Component* c) {
        return c != nullptr;
    }));
}

void ComponentLifecycle::MarkDestroy(GameObject& object) {
    if (object.destroying_) return;
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    // The whole tree reads as gone before the first OnDisable runs, so that nothing an
    // OnDisable does (a body handing its colliders back to the world, say) finds a part of
    // it still active.
    for (GameObject* node : tree) node->destroying_ = true;
    // Only the root is queued; DestroyNow collects the tree again, which also picks up children
    // added in the meantime.
    pendingObjects_.emplace_back(&object);
    RoutineScheduler& routines = Runtime::Current().routines();
    // OnDisable may destroy or create anything: walk copies, by handle.
    std::vector<Ref<GameObject>> nodes(tree.begin(), tree.end());
    for (auto& nodeHandle : nodes) {
        GameObject* node = nodeHandle.Get();
        if (!node) continue;
        routines.StopOwnedBy(*node);
        std::vector<Ref<Component>> components;
        for (Component* component : ComponentsOf(*node)) components.emplace_back(component);
        for (auto& handle : components) {
            Component* component = handle.Get();
            if (!component) continue;
            routines.StopOwnedBy(*component);
            Refresh(*component);
        }
    }
}

void ComponentLifecycle::MarkDestroy(Component& component) {
    if (component.destroying_) return;
    // Set before Refresh, which then finds the component unwanted and disables it.
    component.destroying_ = true;
    pendingComponents_.emplace_back(&component);
    Runtime::Current().routines().StopOwnedBy(component);
    Refresh(component);
}

void ComponentLifecycle::ProcessDestroys() {
    // An OnDestroy may destroy more, so this repeats until both queues are empty and those go in
    // the same call.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(pendingComponents_);
        // Components go before objects, so one destroyed on its own gets its OnDestroy and is
        // removed before its object's teardown could call it again.
        for (auto& handle : components) {
            Component* component = handle.Get();
            if (!component) continue;
            // Destroy disabled it in the call, and nothing enables a component being destroyed.
            assert(!component->enableCalled_);
            if (component->awoken_) component->OnDestroy();
            GameObject& owner = component->gameObject();
            // Found by pointer, since OnDestroy may have changed the list.
            std::erase_if(owner.components_, [component](const auto& c) { return c.get() == component; });
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(pendingObjects_);
        for (auto& handle : objects) {
            if (GameObject* object = handle.Get()) DestroyNow(*object);
        }
    }
}

// Works in separate passes, so every listed object reads as being destroyed before the first
// OnDisable, and the OnDisable calls come before the first OnDestroy. Components that MarkDestroy
// already disabled have enableCalled_ false and get no second OnDisable.
void ComponentLifecycle::TearDown(const std::vector<GameObject*>& objects) {
    RoutineScheduler& routines = Runtime::Current().routines();
    for (GameObject* object : objects) object->destroying_ = true;
    for (GameObject* object : objects) {
        routines.StopOwnedBy(*object);
        for (Component* component : ComponentsOf(*object)) {
            routines.StopOwnedBy(*component);
            if (component->enableCalled_) Disable(*component);
        }
    }
    for (GameObject* object : objects) {
        for (Component* component : ComponentsOf(*object)) {
            // A component that never woke gets no OnDestroy either.
            if (component->awoken_) component->OnDestroy();
        }
    }
}

void ComponentLifecycle::DestroyNow(GameObject& object) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    TearDown(tree);
    if (GameObject* parent = object.parent()) parent->RemoveChild(&object);
    Scene& scene = object.scene();
    // Holds ownership until the function returns, so no node is freed while others are still being
    // taken out of the scene.
    std::vector<std::unique_ptr<GameObject>> released;
    for (GameObject* node : tree) released.push_back(scene.Release(*node));
}

void ComponentLifecycle::DestroyScene(Scene& scene) {
    std::vector<GameObject*> all;
    for (auto& object : scene.objects_) all.push_back(object.get());
    TearDown(all);
    // Moved to a local so that the scene's own list is already empty when the objects are freed at
    // the end of the function.
    auto objects = std::move(scene.objects_);
    scene.objects_.clear();
}

}  // namespace engine
