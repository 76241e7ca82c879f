/*
 * Creates copies of object trees and passes destruction on to the current runtime's lifecycle. A
 * copy takes two passes: the first builds the objects and components and records each pair of
 * original and copy in a CloneMap, the second lets the cloned components remap their references.
 * Waking is held from before the copy until the tree is complete, then released, and only then is
 * the tree woken.
 */
#include "engine/core/Objects.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

// Builds copies of object trees for Instantiate.
class ObjectFactory {
public:
    static GameObject& Clone(const GameObject& source, Scene& scene, GameObject* parent) {
        CloneMap map;
        std::vector<Component*> cloned;
        GameObject& copy = CloneTree(source, scene, parent, map, cloned);
        // Waits for the complete map, because a component may refer to an object that comes later
        // in the tree.
        for (Component* component : cloned) component->RemapReferences(map);
        return copy;
    }

private:
    static GameObject& CloneTree(const GameObject& source, Scene& scene, GameObject* parent, CloneMap& map,
                                 std::vector<Component*>& cloned) {
        GameObject& copy = scene.CreateObject(source.name());
        map.Add(source, copy);
        copy.tag_ = source.tag_;
        copy.layer_ = source.layer_;
        // Written to the field directly, as SetActive would report a half-built copy to the
        // lifecycle.
        copy.activeSelf_ = source.activeSelf_;
        copy.transform_.SetLocalPosition(source.transform_.localPosition());
        copy.transform_.SetLocalRotation(source.transform_.localRotation());
        copy.transform_.SetLocalScale(source.transform_.localScale());
        if (parent) {
            // Linked by hand: SetParent would notify components in the middle of the copy, and no
            // scene move is needed because the caller passes the parent's own scene.
            copy.parent_ = parent;
            parent->children_.push_back(&copy);
        }
        for (const auto& component : source.components_) {
            if (component->destroying_) continue;
            std::unique_ptr<Component> clone = component->Clone();
            if (!clone) continue;
            map.Add(*component, *clone);
            // The phases come from the source component, since only the base type is known here
            // and they are worked out from the concrete type in AddComponent.
            cloned.push_back(&copy.AttachComponent(std::move(clone), component->phases_));
        }
        for (const GameObject* child : source.children_) CloneTree(*child, scene, &copy, map, cloned);
        return copy;
    }
};

void Destroy(GameObject& object) { Runtime::Current().lifecycle().MarkDestroy(object); }

void Destroy(Component& component) { Runtime::Current().lifecycle().MarkDestroy(component); }

bool IsBeingDestroyed(const Object& object) {
    if (const auto* component = dynamic_cast<const Component*>(&object)) return component->IsBeingDestroyed();
    if (const auto* gameObject = dynamic_cast<const GameObject*>(&object)) return gameObject->IsBeingDestroyed();
    return false;
}

void DestroyImmediate(GameObject& object) { Runtime::Current().lifecycle().DestroyNow(object); }

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    Runtime& runtime = Runtime::Current();
    Scene& scene = parent ? parent->gameObject().scene() : runtime.scenes().SceneForNewObjects();
    runtime.lifecycle().HoldWake();
    GameObject& copy = ObjectFactory::Clone(original, scene, parent ? &parent->gameObject() : nullptr);
    runtime.lifecycle().ReleaseWake();
    runtime.lifecycle().WakeTree(copy);
    return copy;
}

GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    Runtime& runtime = Runtime::Current();
    Scene& scene = parent ? parent->gameObject().scene() : runtime.scenes().SceneForNewObjects();
    runtime.lifecycle().HoldWake();
    GameObject& copy = ObjectFactory::Clone(original, scene, parent ? &parent->gameObject() : nullptr);
    // The pose is in world space and is set after the parent link exists but before waking, so
    // woken components start at their final place.
    copy.transform().SetPositionAndRotation(position, rotation);
    runtime.lifecycle().ReleaseWake();
    runtime.lifecycle().WakeTree(copy);
    return copy;
}

void DontDestroyOnLoad(GameObject& root) { Runtime::Current().scenes().MoveToPersistent(root); }

}  // namespace engine
