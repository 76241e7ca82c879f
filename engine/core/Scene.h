#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: it owns its objects (in creation order); the roots are those without a
// parent. Scenes are made and unloaded by the SceneSystem.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t ObjectCount() const { return objects_.size(); }
    // While a builder fills the scene, new components wait for the scene to be complete
    // before they wake, so the builder can wire references first.
    bool IsBuilding() const { return building_; }

    GameObject& CreateObject(std::string name);

private:
    friend class SceneSystem;
    friend class ComponentLifecycle;
    friend class GameObject;

    std::unique_ptr<GameObject> Release(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object);

    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    bool building_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
