/*
 * Checks how scenes are loaded, replaced, unloaded and searched. The fixture registers two scenes,
 * each with a build index, a name and a builder function. Tests send requests through SceneManager
 * and then run a frame, because the work is done during a frame and not in the call. The second
 * builder also hands its component to the fixture, so a test can see what was wired by the time it
 * woke.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class WiredComponent : public ComponentOf<WiredComponent> {
public:
    // Tells three cases apart: -1 means Awake never ran, 0 that it ran before the builder wired
    // the value, and 7 that it ran afterwards.
    int wiredValueAtAwake = -1;
    int wiredValue = 0;
    void Awake() override { wiredValueAtAwake = wiredValue; }
};

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        runtime.scenes().Register(0, "Loading", [](Scene& scene) { scene.CreateObject("LoadingRoot"); });
        runtime.scenes().Register(1, "MainGame", [this](Scene& scene) {
            auto& component = scene.CreateObject("Table").AddComponent<WiredComponent>();
            component.wiredValue = 7;  // a builder wires references before anything wakes
            built = &component;
        });
    }
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (Scene* scene : runtime.scenes().Loaded()) names.push_back(scene->name());
        return names;
    }
    Runtime runtime;
    // Null until the MainGame builder has run. The scene owns the component, so this is good only
    // while that scene stays loaded.
    WiredComponent* built = nullptr;
};

TEST_F(SceneTest, ALoadIsCarriedOutOnTheNextFrameAndWakesAfterTheBuilderWired) {
    SceneManager::LoadScene("MainGame");
    EXPECT_EQ(SceneManager::sceneCount(), 0);
    runtime.Frame(0.02f);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->wiredValueAtAwake, 7);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainGame");
    EXPECT_NE(GameObject::Find("Table"), nullptr);
}

// Three loads are carried out, index 0, then 1 additively, then 0 again, so the event count is 3;
// the unload in between adds nothing to it.
TEST_F(SceneTest, AdditiveLoadKeepsTheActiveSceneAndSingleReplacesAll) {
    int loadedEvents = 0;
    Action<Scene&, LoadSceneMode> counter = Action<Scene&, LoadSceneMode>::Keyed(
        &loadedEvents, 1, [&loadedEvents](Scene&, LoadSceneMode) { ++loadedEvents; });
    SceneManager::sceneLoaded().Add(counter);
    SceneManager::LoadScene(0);
    runtime.Frame(0.02f);
    SceneManager::LoadScene(1, LoadSceneMode::Additive);
    runtime.Frame(0.02f);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Loading", "MainGame"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Loading");

    // The active role moves to MainGame before Loading is unloaded, so the scene that goes away is
    // not the active one.
    SceneManager::SetActiveScene(*SceneManager::GetSceneByName("MainGame"));
    SceneManager::UnloadSceneAsync("Loading");
    runtime.Frame(0.02f);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"MainGame"}));

    SceneManager::LoadScene(0);
    runtime.Frame(0.02f);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Loading"}));
    EXPECT_EQ(loadedEvents, 3);
}

// Progress may stay level between frames, hence the "greater or equal" check. While activation is
// held back it stops at 0.9 and the scene is not counted as loaded; one frame after the release it
// is done.
TEST_F(SceneTest, AnAsyncLoadReportsProgressAndWaitsForActivation) {
    auto operation = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    operation->allowSceneActivation = false;
    float last = 0.0f;
    for (int i = 0; i < 10; ++i) {
        runtime.Frame(0.02f);
        EXPECT_GE(operation->progress, last);
        last = operation->progress;
    }
    EXPECT_FALSE(operation->isDone);
    EXPECT_FLOAT_EQ(operation->progress, 0.9f);
    EXPECT_EQ(SceneManager::sceneCount(), 0);

    operation->allowSceneActivation = true;
    runtime.Frame(0.02f);
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithALogLine) {
    SceneManager::LoadScene("Nowhere");
    SceneManager::LoadScene(9);
    // Only indices 0 and 1 are registered. The frame shows that the refused requests were not left
    // queued either.
    runtime.Frame(0.02f);
    EXPECT_EQ(SceneManager::sceneCount(), 0);
    EXPECT_TRUE(runtime.LogContains("Nowhere"));
    EXPECT_TRUE(runtime.LogContains("build index 9"));
}

TEST_F(SceneTest, FindWalksPathsAndSkipsInactiveObjects) {
    SceneManager::LoadScene(0);
    runtime.Frame(0.02f);
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& panel = GameObject::Create("Panel", &canvas);
    GameObject::Create("Close", &panel);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Close")->Path(), "Canvas/Panel/Close");
    // Only Panel is switched off. Close is still active itself, but Find no longer reaches it
    // through an inactive parent. FindChild takes a path relative to canvas, so "Canvas" is left
    // out there.
    panel.SetActive(false);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Close"), nullptr);
    EXPECT_NE(canvas.FindChild("Panel/Close"), nullptr) << "a child lookup also finds inactive children";
}

}  // namespace
}  // namespace engine::test
