#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

// The runtime's scenes: the build list (index, name, builder), the loaded scenes, the
// active one and the persistent scene of objects that survive loads. Loads and unloads
// are requests carried out at the start of a later frame, so a component may ask for one
// from inside its own callbacks.
class SceneSystem {
public:
    using Builder = std::function<void(Scene&)>;

    SceneSystem();
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;
    ~SceneSystem();

    void Register(int buildIndex, std::string name, Builder builder);
    int BuildIndexOf(std::string_view name) const;
    std::string NameOf(int buildIndex) const;

    std::shared_ptr<AsyncOperation> Load(int buildIndex, LoadSceneMode mode, bool async);
    std::shared_ptr<AsyncOperation> Unload(int buildIndex);
    // Carries out the pending requests that are ready. Called at the start of a frame.
    void ProcessRequests();
    // Unloads everything, the persistent scene too (runtime shutdown).
    void UnloadAll();

    Scene* Active() const { return active_; }
    bool SetActive(Scene& scene);
    Scene* ByBuildIndex(int buildIndex) const;
    Scene* ByName(std::string_view name) const;
    // Loaded scenes in load order, without the persistent scene.
    std::vector<Scene*> Loaded() const;
    Scene& Persistent() { return *persistent_; }
    // The scene being built, else the active scene, else the persistent one.
    Scene& SceneForNewObjects();
    void MoveToPersistent(GameObject& root);

    Event<Scene&, LoadSceneMode>& sceneLoaded() { return sceneLoaded_; }
    Event<Scene&>& sceneUnloaded() { return sceneUnloaded_; }

private:
    struct Entry {
        int buildIndex;
        std::string name;
        Builder builder;
    };
    struct Request {
        bool load;
        int buildIndex;
        LoadSceneMode mode;
        bool async;
        int framesLeft;
        std::shared_ptr<AsyncOperation> operation;
    };

    const Entry* Find(int buildIndex) const;
    void CarryOut(Request& request);
    void DoLoad(const Entry& entry, LoadSceneMode mode);
    void DoUnload(Scene& scene);

    std::vector<Entry> builds_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<Request> requests_;
    Event<Scene&, LoadSceneMode> sceneLoaded_;
    Event<Scene&> sceneUnloaded_;
};

// Static façade over the current runtime's scenes.
class SceneManager {
public:
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static int sceneCount();
    static Event<Scene&, LoadSceneMode>& sceneLoaded();
};

}  // namespace engine
