#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;

// Drives components through their lifecycle and keeps, per frame phase, the list of
// enabled components that take part in it. Lists are walked by index; entries removed
// during a walk are cleared and compacted afterwards, entries added during a walk wait
// for the next one.
class ComponentLifecycle {
public:
    ComponentLifecycle() = default;
    ComponentLifecycle(const ComponentLifecycle&) = delete;
    ComponentLifecycle& operator=(const ComponentLifecycle&) = delete;

    // A component joined an object: wake and enable it if it should be.
    void Attached(Component& component);
    // The object's activeInHierarchy may have changed: walk it and its children.
    void HierarchyChanged(GameObject& object);
    void EnabledChanged(Component& component);
    // Awake and enable every component of a freshly built tree.
    void WakeTree(GameObject& root);

    // Destroy: the tree or component reads as being destroyed and is disabled at once
    // (OnDisable, routines stopped); the rest waits for ProcessDestroys.
    void MarkDestroy(GameObject& object);
    void MarkDestroy(Component& component);
    // The end-of-frame destruction: OnDestroy, release.
    void ProcessDestroys();
    // Immediate teardown of a tree (DestroyImmediate) or of a whole scene (unload).
    void DestroyNow(GameObject& object);
    void DestroyScene(Scene& scene);

    // While held (Instantiate builds a copy), attached components wait to be woken.
    void HoldWake() { ++holdWake_; }
    void ReleaseWake() { --holdWake_; }

    void RunPendingStarts();
    void RunPhase(std::uint8_t phase);

    std::size_t CountInPhase(std::uint8_t phase) const;

private:
    struct PhaseList {
        std::vector<Component*> items;
        int walking = 0;
        bool holes = false;
    };

    static int SlotOf(std::uint8_t phase);
    void Refresh(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void Join(Component& component);
    void Leave(Component& component);
    void Compact(PhaseList& list, int slot);
    // OnDisable for every enabled component of `objects`, then OnDestroy for every woken one.
    void TearDown(const std::vector<GameObject*>& objects);
    bool WakeHeld(const GameObject& object) const;

    PhaseList phases_[3];
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    int holdWake_ = 0;
};

}  // namespace engine
