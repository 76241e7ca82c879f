#include "RecordingComponent.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() {
        runtime.scenes().Register(0, "Test", [](Scene&) {});
        runtime.scenes().Load(0, LoadSceneMode::Single, false);
        runtime.Frame(0.02f);
    }

    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    std::size_t CountOf(const std::string& entry) const {
        return static_cast<std::size_t>(std::count(journal.begin(), journal.end(), entry));
    }

    // The journal outlives the runtime, whose teardown still writes to it.
    std::vector<std::string> journal;
    Runtime runtime;
};

TEST_F(LifecycleTest, AwakeThenOnEnableAtOnceAndStartBeforeTheFirstUpdate) {
    GameObject& object = GameObject::Create("A");
    object.AddComponent<RecordingComponent>("a", journal);
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));

    runtime.Frame(0.02f);
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentsOfAnInactiveObjectWaitUntilItIsActivated) {
    GameObject& object = GameObject::Create("A");
    object.SetActive(false);
    object.AddComponent<RecordingComponent>("a", journal);
    runtime.Frame(0.02f);
    EXPECT_TRUE(Take().empty());

    object.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildrenAndReactivatingEnablesThemWithoutASecondAwake) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent);
    child.AddComponent<RecordingComponent>("child", journal);
    Take();

    parent.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("child.OnDisable"));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    runtime.Frame(0.02f);
    EXPECT_TRUE(Take().empty()) << "an inactive child gets no frame callbacks";

    parent.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("child.OnEnable"));
}

TEST_F(LifecycleTest, NothingAfterDestroyButOnDisableAndOnDestroyAtTheEndOfTheFrame) {
    GameObject& object = GameObject::Create("A");
    auto& recorder = object.AddComponent<RecordingComponent>("a", journal);
    Ref<GameObject> handle(object);
    runtime.Frame(0.02f);
    Take();

    Destroy(object);
    EXPECT_TRUE(handle) << "destruction waits for the end of the frame";
    (void)recorder;
    runtime.Frame(0.02f);
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable", "a.OnDestroy"));
    EXPECT_FALSE(handle);
    runtime.Frame(0.02f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, AComponentDestroyedFromInsideAnotherCallbackOfTheSameWalkIsSkipped) {
    GameObject& first = GameObject::Create("First");
    GameObject& second = GameObject::Create("Second");
    auto& killer = first.AddComponent<RecordingComponent>("first", journal);
    second.AddComponent<RecordingComponent>("second", journal);
    Ref<GameObject> victim(second);
    killer.onUpdate = [victim](RecordingComponent&) {
        if (victim) Destroy(*victim);
    };
    runtime.Frame(0.02f);

    EXPECT_EQ(CountOf("second.Update"), 0u);
    EXPECT_EQ(CountOf("second.LateUpdate"), 0u);
    EXPECT_EQ(CountOf("second.OnDestroy"), 1u);
    EXPECT_FALSE(victim);
}

TEST_F(LifecycleTest, AComponentThatDestroysItsOwnObjectInUpdateFinishesTheFrameSafely) {
    GameObject& object = GameObject::Create("A");
    auto& self = object.AddComponent<RecordingComponent>("a", journal);
    self.onUpdate = [](RecordingComponent& me) { Destroy(me.gameObject()); };
    Ref<GameObject> handle(object);
    runtime.Frame(0.02f);

    EXPECT_FALSE(handle);
    EXPECT_EQ(CountOf("a.OnDestroy"), 1u);
    EXPECT_EQ(CountOf("a.LateUpdate"), 0u);
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdatesButNotItsObject) {
    GameObject& object = GameObject::Create("A");
    auto& recorder = object.AddComponent<RecordingComponent>("a", journal);
    runtime.Frame(0.02f);
    Take();

    recorder.SetEnabled(false);
    runtime.Frame(0.02f);
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable"));
    recorder.SetEnabled(true);
    runtime.Frame(0.02f);
    EXPECT_THAT(Take(), ElementsAre("a.OnEnable", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, InstantiateCopiesTheTreeAndWakesTheCopyOnly) {
    GameObject& original = GameObject::Create("Template");
    GameObject& child = GameObject::Create("Body", &original);
    child.SetTag("Droppable");
    child.transform().SetLocalPosition({0, 1, 0});
    original.SetActive(false);
    original.AddComponent<RecordingComponent>("template", journal);
    runtime.Frame(0.02f);
    EXPECT_TRUE(Take().empty());

    GameObject& copy = Instantiate(original, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(copy.activeSelf());
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(copy.children()[0]->tag(), "Droppable");
    EXPECT_FLOAT_EQ(copy.children()[0]->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(copy.children()[0]->transform().position().y, 1.0f);
    copy.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("template.Awake", "template.OnEnable"));
    EXPECT_FALSE(original.activeSelf());
}

class PointsAtChild : public ComponentOf<PointsAtChild> {
public:
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    void RemapReferences(const CloneMap& map) override {
        inside = map.Remap(inside);
        outside = map.Remap(outside);
    }
};

TEST_F(LifecycleTest, ACopyPointsAtItsOwnPartsAndStillAtWhatLiesOutsideTheCopiedTree) {
    GameObject& elsewhere = GameObject::Create("Elsewhere");
    GameObject& original = GameObject::Create("Slider");
    GameObject& fill = GameObject::Create("Fill", &original);
    auto& pointer = original.AddComponent<PointsAtChild>();
    pointer.inside = fill;
    pointer.outside = elsewhere;

    GameObject& copy = Instantiate(original);
    auto* copied = copy.GetComponent<PointsAtChild>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->inside.Get(), copy.children()[0]);
    EXPECT_EQ(copied->outside.Get(), &elsewhere);
}

TEST_F(LifecycleTest, ObjectsMarkedToSurviveKeepLivingAcrossASingleLoad) {
    GameObject& keeper = GameObject::Create("Keeper");
    keeper.AddComponent<RecordingComponent>("keeper", journal);
    DontDestroyOnLoad(keeper);
    GameObject& local = GameObject::Create("Local");
    local.AddComponent<RecordingComponent>("local", journal);
    Ref<GameObject> keeperHandle(keeper), localHandle(local);
    Take();

    runtime.scenes().Load(0, LoadSceneMode::Single, false);
    runtime.Frame(0.02f);
    EXPECT_TRUE(keeperHandle);
    EXPECT_FALSE(localHandle);
    EXPECT_EQ(CountOf("keeper.OnDestroy"), 0u);
    EXPECT_EQ(CountOf("local.OnDestroy"), 1u);
}

TEST_F(LifecycleTest, OnlyComponentsThatOverrideAPhaseAreWalkedInIt) {
    class Quiet : public ComponentOf<Quiet> {};
    for (int i = 0; i < 5; ++i) GameObject::Create("Quiet").AddComponent<Quiet>();
    GameObject::Create("Loud").AddComponent<RecordingComponent>("loud", journal);
    EXPECT_EQ(runtime.lifecycle().CountInPhase(kPhaseUpdate), 1u);
}

}  // namespace
}  // namespace engine::test
