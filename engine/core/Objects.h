#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Component;
class GameObject;
class Transform;

// Object lifetime operations, in the familiar engine style.

// Marks the object (and its children) for destruction at the end of the frame. From now
// on it gets no more callbacks but OnDisable and OnDestroy.
void Destroy(GameObject& object);
void Destroy(Component& component);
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
