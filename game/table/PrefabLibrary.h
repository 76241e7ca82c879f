#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Object templates described in data files (data/prefabs/*.json, data/Collections/*/*.json):
// trees of objects with their transform, tag, layer, active flag, physics body, collider,
// camera and mesh description, carrying engine components only (tools/generate_prefabs.py
// writes them and documents the format).
//
// A template is an inactive root object in the scene being built, else the active scene,
// made the first time its resource is asked for and kept while that scene lives.
class PrefabLibrary {
public:
    // The template, or null (logged) when the resource is missing or malformed.
    static engine::GameObject* Load(std::string_view resourceName);
    // An active copy of the template under `parent` (or at the top of the scene), or null.
    static engine::GameObject* Spawn(std::string_view resourceName, engine::Transform* parent = nullptr);

    // Builds the tree a description gives under `parent`. Malformed data throws
    // nlohmann's exceptions; Load catches them.
    static engine::GameObject& Build(const nlohmann::ordered_json& node, engine::GameObject* parent);
};

}  // namespace game
