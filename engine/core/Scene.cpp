/*
 * Stores a scene's objects and hands their ownership in and out.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (!object->parent()) roots.push_back(object.get());
    }
    return roots;
}

GameObject& Scene::CreateObject(std::string name) {
    objects_.push_back(std::make_unique<GameObject>(std::move(name), *this));
    return *objects_.back();
}

// Takes the object out without destroying it, so pointers to it stay valid. The caller must update
// the object's own scene link, as neither this nor Adopt does.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&object](const auto& o) { return o.get() == &object; });
    assert(it != objects_.end() && "object is not in this scene");
    std::unique_ptr<GameObject> released = std::move(*it);
    objects_.erase(it);
    return released;
}

// An adopted object goes last, whatever its age.
void Scene::Adopt(std::unique_ptr<GameObject> object) { objects_.push_back(std::move(object)); }

}  // namespace engine
