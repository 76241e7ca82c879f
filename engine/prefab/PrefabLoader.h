#pragma once

#include "engine/prefab/LoadContext.h"

#include <string_view>

namespace engine {

class GameObject;
class Transform;

// Builds objects from data files: prefabs (data/prefabs/*.json: one object tree) and scenes
// (data/scenes/*.json: {"objects": [...]}). An object node has
//   name, active, tag, layer, position, rotation (Euler degrees), scale,
//   components: [{"type": "Rigidbody", "mass": 1.0, ...}, ...]   (fields by name)
//   children: [...]
// or is an instance of another prefab:
//   {"prefab": "prefabs/Table", "name": ..., position..., components, children,
//    "overrides": [{"path": "Pusher", "component": "Dozer", "_coinPusherSpeed": 1.5},
//                  {"path": "FireBurst", "active": false}]}
// What cannot be read is a warning naming the file, the object and the field, and the rest
// still loads: an unknown component or field is skipped, a value of the wrong type keeps
// the default, an unresolved reference starts empty, a prefab inside itself is skipped.
class PrefabLoader {
public:
    static constexpr int kMaxObjectDepth = 64;
    static constexpr int kMaxPrefabDepth = 16;

    // The template of a prefab: an inactive root of the persistent scene, built the first
    // time it is asked for and kept for the runtime. Null (logged) when the resource is
    // missing or not an object tree.
    static GameObject* Load(std::string_view resource);
    // An active copy of the template under `parent` (or at the top of the scene), or null.
    static GameObject* Spawn(std::string_view resource, Transform* parent = nullptr);
    // Builds the objects of a scene file into the scene being built. False (logged) when
    // the file is missing or malformed.
    static bool BuildScene(std::string_view resource);

    // The template for a reference made while `context` is being built (cycles refused).
    static GameObject* Load(std::string_view resource, const LoadContext* context);
};

}  // namespace engine
