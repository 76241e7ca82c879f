#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Component;
class GameObject;
class Object;
class Transform;

// Object lifetime operations, in the familiar engine style.

// Destroys the object (and its children) or the component in two steps. Within the call
// it leaves the game: it reads as inactive (activeInHierarchy and IsActiveAndEnabled are
// false), its enabled components get OnDisable (so bodies and colliders leave the physics
// world at once), and the routines, tweens and delayed work it owns stop. At the end of
// the frame it gets OnDestroy and is released; handles to it read empty from then on.
void Destroy(GameObject& object);
void Destroy(Component& component);
// True from the Destroy call until the release: a GameObject in a tree being destroyed, or
// a component that is or whose object is. Other objects are never being destroyed.
bool IsBeingDestroyed(const Object& object);
// Destroys at once. Only for code that knows nothing on the stack still uses it.
void DestroyImmediate(GameObject& object);

// A copy of `original` and its children, components cloned, placed under `parent` (or at
// the top of the active scene) keeping the original's local pose.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

// Moves a root object (and its children) to the persistent scene, which survives loads.
void DontDestroyOnLoad(GameObject& root);

}  // namespace engine
