/*
 * Keeps the list of scenes that can be built, the scenes now loaded and a queue of requests
 * between the two. Load and Unload only check and queue; ProcessRequests, run near the start of a
 * frame, carries the requests out in order through DoLoad and DoUnload. A load runs the registered
 * builder, wakes the finished objects and then raises its event. The persistent scene stands apart
 * from the loaded list, so a Single load leaves it alone. The SceneManager functions forward to
 * the current runtime's system.
 */
#include "engine/core/SceneSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {
// An asynchronous load reports progress over a few frames, like a real loader would.
constexpr int kAsyncLoadFrames = 3;
constexpr float kProgressBeforeActivation = 0.9f;
}  // namespace

SceneSystem::SceneSystem() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    persistent_->loaded_ = true;
}

SceneSystem::~SceneSystem() = default;

void SceneSystem::Register(int buildIndex, std::string name, Builder builder) {
    std::erase_if(builds_, [buildIndex](const Entry& e) { return e.buildIndex == buildIndex; });
    builds_.push_back({buildIndex, std::move(name), std::move(builder)});
}

int SceneSystem::BuildIndexOf(std::string_view name) const {
    for (const Entry& entry : builds_) {
        if (entry.name == name) return entry.buildIndex;
    }
    return -1;
}

std::string SceneSystem::NameOf(int buildIndex) const {
    const Entry* entry = Find(buildIndex);
    return entry ? entry->name : std::string();
}

// The result points into builds_ and holds only until the next Register.
const SceneSystem::Entry* SceneSystem::Find(int buildIndex) const {
    for (const Entry& entry : builds_) {
        if (entry.buildIndex == buildIndex) return &entry;
    }
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneSystem::Load(int buildIndex, LoadSceneMode mode, bool async) {
    if (!Find(buildIndex)) {
        Log::Error("Scene with build index {} couldn't be loaded because it is not in the build", buildIndex);
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    requests_.push_back({true, buildIndex, mode, async, async ? kAsyncLoadFrames : 0, operation});
    return operation;
}

// A scene whose load is still queued does not count as loaded, so its unload is refused here.
std::shared_ptr<AsyncOperation> SceneSystem::Unload(int buildIndex) {
    if (!ByBuildIndex(buildIndex)) {
        Log::Error("Scene with build index {} couldn't be unloaded because it is not loaded", buildIndex);
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    requests_.push_back({false, buildIndex, LoadSceneMode::Additive, true, 0, operation});
    return operation;
}

void SceneSystem::ProcessRequests() {
    std::vector<Request> pending;
    // Builders and listeners may ask for more scenes while this runs. The swap sends those
    // requests to an empty queue instead of the vector being walked.
    pending.swap(requests_);
    std::size_t done = 0;
    for (; done < pending.size(); ++done) {
        Request& request = pending[done];
        if (request.framesLeft > 0) {
            --request.framesLeft;
            // With 3 frames to wait, successive passes report 0.3, 0.6 and 0.9, and the fourth
            // carries the load out. The countdown starts only when the request reaches the head of
            // the queue.
            request.operation->progress =
                kProgressBeforeActivation * (1.0f - static_cast<float>(request.framesLeft) / kAsyncLoadFrames);
            break;
        }
        // A load held back by its caller also holds up everything queued behind it, unloads and
        // immediate loads included.
        if (request.load && !request.operation->allowSceneActivation) {
            request.operation->progress = kProgressBeforeActivation;
            break;
        }
        CarryOut(request);
    }
    // Requests wait in order; what was asked for while these ran comes after them.
    std::vector<Request> rest(std::make_move_iterator(pending.begin() + static_cast<std::ptrdiff_t>(done)),
                              std::make_move_iterator(pending.end()));
    for (Request& request : requests_) rest.push_back(std::move(request));
    requests_ = std::move(rest);
}

// Looks the scene up again, since requests carried out in between may have unloaded it. If nothing
// is found the operation still completes, so nobody waits on it for good. The fields are set
// before the event so that listeners see a finished operation.
void SceneSystem::CarryOut(Request& request) {
    if (request.load) {
        if (const Entry* entry = Find(request.buildIndex)) DoLoad(*entry, request.mode);
    } else if (Scene* scene = ByBuildIndex(request.buildIndex)) {
        DoUnload(*scene);
    }
    request.operation->progress = 1.0f;
    request.operation->isDone = true;
    request.operation->completed.Raise();
}

void SceneSystem::DoLoad(const Entry& entry, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        while (!loaded_.empty()) DoUnload(*loaded_.back());
    }
    // The scene joins the list before its builder runs, so lookups by name or index already find
    // it during the build.
    loaded_.push_back(std::make_unique<Scene>(entry.name, entry.buildIndex));
    Scene& scene = *loaded_.back();
    scene.loaded_ = true;
    if (mode == LoadSceneMode::Single || !active_) active_ = &scene;
    scene.building_ = true;
    building_ = &scene;
    try {
        entry.builder(scene);
    } catch (const std::exception& error) {
        // The scene stays loaded with whatever the builder had made, and its objects are woken as
        // usual.
        Log::Error("Scene '{}' was not built completely: {}", entry.name, error.what());
    }
    // Cleared before waking, so objects that components create as they wake go to the active
    // scene, which after an additive load may be another one.
    building_ = nullptr;
    scene.building_ = false;
    Log::Info("Scene '{}' loaded ({} objects)", scene.name(), scene.ObjectCount());
    for (GameObject* root : scene.GetRootGameObjects()) {
        Ref<GameObject> handle(root);
        if (handle) Runtime::Current().lifecycle().WakeTree(*root);
    }
    sceneLoaded_.Raise(scene, mode);
}

// Destroys the objects while the scene still counts as loaded, then tells the listeners while the
// Scene itself is alive. If it was the active scene, the longest-loaded one left takes over, or
// none. The scene must be in loaded_.
void SceneSystem::DoUnload(Scene& scene) {
    Runtime::Current().lifecycle().DestroyScene(scene);
    scene.loaded_ = false;
    sceneUnloaded_.Raise(scene);
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&scene](const auto& s) { return s.get() == &scene; });
    // Held until the function ends, so the Scene is freed only after the list and active_ have let
    // go of it.
    std::unique_ptr<Scene> gone = std::move(*it);
    loaded_.erase(it);
    if (active_ == &scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
}

void SceneSystem::UnloadAll() {
    // Dropped requests never complete: their operations keep isDone as it was.
    requests_.clear();
    while (!loaded_.empty()) DoUnload(*loaded_.back());
    Runtime::Current().lifecycle().DestroyScene(*persistent_);
}

bool SceneSystem::SetActive(Scene& scene) {
    if (!scene.isLoaded() || &scene == persistent_.get()) {
        Log::Error("Scene '{}' cannot be made active because it is not loaded", scene.name());
        return false;
    }
    active_ = &scene;
    return true;
}

Scene* SceneSystem::ByBuildIndex(int buildIndex) const {
    for (const auto& scene : loaded_) {
        if (scene->buildIndex() == buildIndex) return scene.get();
    }
    return nullptr;
}

Scene* SceneSystem::ByName(std::string_view name) const {
    for (const auto& scene : loaded_) {
        if (scene->name() == name) return scene.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneSystem::Loaded() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : loaded_) scenes.push_back(scene.get());
    return scenes;
}

// A scene under construction comes before the active one, so a builder's objects land in its own
// scene even when the load is additive.
Scene& SceneSystem::SceneForNewObjects() {
    if (building_) return *building_;
    if (active_) return *active_;
    return *persistent_;
}

// Moves the whole tree from its topmost parent down, because a parent and its children have to
// share a scene. An object already in the persistent scene is left as it is.
void SceneSystem::MoveToPersistent(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    if (&root->scene() == persistent_.get()) return;
    std::vector<GameObject*> tree{root};
    // The list grows while it is walked, so the loop goes by index; parents come before their
    // children.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (GameObject* child : tree[i]->children()) tree.push_back(child);
    }
    // Taken before the loop, whose first turn already changes the root's scene.
    Scene& from = root->scene();
    for (GameObject* node : tree) {
        persistent_->Adopt(from.Release(*node));
        node->scene_ = persistent_.get();
    }
}

namespace {
SceneSystem& Scenes() { return Runtime::Current().scenes(); }

// An unknown name is logged here, and the callers then queue nothing.
int IndexOrLog(std::string_view name) {
    int index = Scenes().BuildIndexOf(name);
    if (index < 0) Log::Error("Scene '{}' couldn't be found in the build", name);
    return index;
}
}  // namespace

// Nothing is loaded within the call, even without async: the scene appears when the queue is next
// processed.
void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { Scenes().Load(buildIndex, mode, false); }

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    int index = IndexOrLog(name);
    if (index >= 0) LoadScene(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Scenes().Load(buildIndex, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    int index = IndexOrLog(name);
    return index >= 0 ? LoadSceneAsync(index, mode) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) { return Scenes().Unload(buildIndex); }

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    int index = IndexOrLog(name);
    return index >= 0 ? UnloadSceneAsync(index) : nullptr;
}

Scene* SceneManager::GetActiveScene() { return Scenes().Active(); }
bool SceneManager::SetActiveScene(Scene& scene) { return Scenes().SetActive(scene); }
Scene* SceneManager::GetSceneByName(std::string_view name) { return Scenes().ByName(name); }
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) { return Scenes().ByBuildIndex(buildIndex); }
// The persistent scene is not counted.
int SceneManager::sceneCount() { return static_cast<int>(Scenes().Loaded().size()); }
Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return Scenes().sceneLoaded(); }

}  // namespace engine
