/*
 * Fixes the order and number of lifecycle calls that objects and components get as they are
 * created, switched on and off, copied, reparented, destroyed or unloaded with their scene.
 * Recording components write each call to one journal, and a test acts, runs a frame where needed,
 * and compares the entries. Destruction has two stages that many tests rely on: Destroy disables
 * within the call, while OnDestroy and the release wait for the end of the frame. Until then
 * references to the object stay valid; afterwards only a Ref or the journal may be asked.
 */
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
    // Loads an empty scene and runs a frame, so that loading is finished before a test creates its
    // objects.
    LifecycleTest() {
        runtime.scenes().Register(0, "Test", [](Scene&) {});
        runtime.scenes().Load(0, LoadSceneMode::Single, false);
        runtime.Frame(0.02f);
    }

    // Empties the journal as it returns it, so each expectation covers only what happened since
    // the last call. Tests also call it just to drop the entries of their setup.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    // Counts without emptying the journal, for tests where the number of calls matters and their
    // exact sequence does not.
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
    // The frame of 0.02 s brings exactly one FixedUpdate, which comes after Start and before
    // Update.
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentsOfAnInactiveObjectWaitUntilItIsActivated) {
    GameObject& object = GameObject::Create("A");
    // Switched off before the component is added, so even Awake has to wait; adding it first would
    // wake it at once.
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
    // The child's own flag stays set, and only the state worked out through its parents turns off.
    // That is why switching the parent back on is enough to enable it.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    runtime.Frame(0.02f);
    EXPECT_TRUE(Take().empty()) << "an inactive child gets no frame callbacks";

    parent.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("child.OnEnable"));
}

TEST_F(LifecycleTest, DestroyDisablesWithinTheCallAndReleasesAtTheEndOfTheFrame) {
    GameObject& object = GameObject::Create("A");
    auto& recorder = object.AddComponent<RecordingComponent>("a", journal);
    // The Ref turns false once the object is released, so it can be asked after the plain
    // reference has become invalid.
    Ref<GameObject> handle(object);
    runtime.Frame(0.02f);
    Take();

    Destroy(object);
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable"));
    EXPECT_TRUE(handle) << "the release waits for the end of the frame";
    EXPECT_FALSE(recorder.IsActiveAndEnabled());
    EXPECT_FALSE(object.activeInHierarchy());
    EXPECT_TRUE(object.activeSelf()) << "the object's own flag is left as it was";
    EXPECT_TRUE(recorder.IsBeingDestroyed());
    runtime.Frame(0.02f);
    EXPECT_THAT(Take(), ElementsAre("a.OnDestroy"));
    EXPECT_FALSE(handle);
    // One more frame shows that OnDestroy does not come a second time.
    runtime.Frame(0.02f);
    EXPECT_TRUE(Take().empty());
}

// Stands in for the physics world: what is enabled is in it.
class WorldMember : public ComponentOf<WorldMember> {
public:
    explicit WorldMember(std::vector<const WorldMember*>& world) : world_(&world) {}
    void OnEnable() override { world_->push_back(this); }
    void OnDisable() override { std::erase(*world_, this); }

private:
    // Borrowed from the test, so the component has to be disabled before the vector goes. Here the
    // object is released during the second frame, while the vector still lives.
    std::vector<const WorldMember*>* world_;
};

TEST_F(LifecycleTest, AnObjectDestroyedFromACallbackLeavesAtOnceAndHearsNothingMore) {
    GameObject& killer = GameObject::Create("Killer");
    GameObject& victim = GameObject::Create("Victim");
    GameObject& child = GameObject::Create("Part", &victim);
    std::vector<const WorldMember*> world;
    auto& member = child.AddComponent<WorldMember>(world);
    auto& recorder = victim.AddComponent<RecordingComponent>("victim", journal);
    child.AddComponent<RecordingComponent>("part", journal);
    auto& hitman = killer.AddComponent<RecordingComponent>("killer", journal);
    runtime.Frame(0.02f);
    Take();

    // Both flags start at the failing value, so the test also fails if the callback does not run.
    bool inWorldAfterDestroy = true;
    bool activeAfterDestroy = true;
    hitman.onUpdate = [&](RecordingComponent&) {
        if (victim.IsBeingDestroyed()) return;
        Destroy(victim);
        // Looked up inside the callback, right after Destroy returns, because by the end of the
        // frame a late removal would look the same.
        inWorldAfterDestroy = std::find(world.begin(), world.end(), &member) != world.end();
        activeAfterDestroy = recorder.IsActiveAndEnabled() || member.IsActiveAndEnabled() || child.activeInHierarchy();
        Destroy(victim);  // a second call changes nothing
    };
    runtime.Frame(0.02f);

    EXPECT_FALSE(inWorldAfterDestroy) << "left the world within the Destroy call";
    EXPECT_FALSE(activeAfterDestroy);
    EXPECT_EQ(CountOf("victim.OnDisable"), 1u);
    EXPECT_EQ(CountOf("part.OnDisable"), 1u);
    EXPECT_EQ(CountOf("victim.LateUpdate"), 0u);
    EXPECT_EQ(CountOf("part.LateUpdate"), 0u);
    EXPECT_EQ(CountOf("victim.OnDestroy"), 1u);
    EXPECT_EQ(CountOf("part.OnDestroy"), 1u);
    // Comparing positions in the journal compares times. A missing entry gives end(), which lies
    // after all others and would satisfy the "released" check, so the counts above have to
    // establish first that the entries exist.
    const auto at = [&](const std::string& entry) { return std::find(journal.begin(), journal.end(), entry); };
    EXPECT_LT(at("part.OnDisable"), at("killer.LateUpdate")) << "disabled in the call, not at the end of the frame";
    EXPECT_GT(at("victim.OnDestroy"), at("killer.LateUpdate")) << "released at the end of the frame";
}

TEST_F(LifecycleTest, NothingInATreeBeingDestroyedReadsActiveWhileItsPartsAreDisabled) {
    GameObject& root = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Child", &root);
    auto& first = root.AddComponent<RecordingComponent>("root", journal);
    auto& last = child.AddComponent<RecordingComponent>("child", journal);
    std::vector<bool> activeSeen;
    // Each hook asks about the other component. If parts were switched off one at a time, the
    // root's hook would still see the child active and the result would be true, false.
    first.onDisable = [&](RecordingComponent&) { activeSeen.push_back(last.IsActiveAndEnabled()); };
    last.onDisable = [&](RecordingComponent&) { activeSeen.push_back(first.IsActiveAndEnabled()); };
    Take();

    Destroy(root);
    EXPECT_THAT(Take(), ElementsAre("root.OnDisable", "child.OnDisable"));
    EXPECT_THAT(activeSeen, ElementsAre(false, false));
}

TEST_F(LifecycleTest, AComponentThatDestroysItselfFromItsOnDisableIsTornDownOnce) {
    GameObject& object = GameObject::Create("A");
    auto& recorder = object.AddComponent<RecordingComponent>("a", journal);
    // Destroys the component and then its object while OnDisable is still running, so teardown is
    // entered again from within itself. One OnDisable and one OnDestroy must come out of it.
    recorder.onDisable = [](RecordingComponent& me) {
        Destroy(me);
        Destroy(me.gameObject());
    };
    Take();

    object.SetActive(false);
    // Switching back on must not revive the component: an "a.OnEnable" in the journal would fail
    // the test.
    object.SetActive(true);
    runtime.Frame(0.02f);
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, ADestroyedComponentGoesAloneAndCannotBeFoundOrRevived) {
    GameObject& object = GameObject::Create("A");
    auto& doomed = object.AddComponent<RecordingComponent>("doomed", journal);
    object.AddComponent<RecordingComponent>("kept", journal);
    runtime.Frame(0.02f);
    Take();

    Destroy(doomed);
    EXPECT_THAT(Take(), ElementsAre("doomed.OnDisable"));
    // The component is still in memory at this point, but the lookup already passes over it.
    EXPECT_NE(object.GetComponent<RecordingComponent>(), &doomed);
    // Neither its own switch nor its object's may bring the component back, so only "kept" reports
    // the toggling.
    doomed.SetEnabled(false);
    doomed.SetEnabled(true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("kept.OnDisable", "kept.OnEnable"));
    runtime.Frame(0.02f);
    // Asked through the journal, since the reference to the component is invalid after the frame.
    EXPECT_EQ(CountOf("doomed.OnDestroy"), 1u);
    EXPECT_EQ(CountOf("doomed.Update"), 0u);
    EXPECT_EQ(CountOf("kept.Update"), 1u);
    EXPECT_EQ(object.components().size(), 1u) << "released at the end of the frame";
}

TEST_F(LifecycleTest, AnObjectBeingDestroyedCannotBeReactivatedOrMovedOutOfItsTree) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent);
    child.AddComponent<RecordingComponent>("child", journal);
    Ref<GameObject> childHandle(child);
    Take();

    Destroy(parent);
    child.SetActive(false);
    child.SetActive(true);
    // Refused with a log message. Were it allowed, the child would leave the tree that is about to
    // be released and could outlive it.
    child.SetParent(nullptr);
    EXPECT_THAT(Take(), ElementsAre("child.OnDisable"));
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_TRUE(runtime.LogContains("cannot change its parent while it is being destroyed"));
    runtime.Frame(0.02f);
    EXPECT_FALSE(childHandle);
}

TEST_F(LifecycleTest, AComponentDestroyedFromInsideAnotherCallbackOfTheSameWalkIsSkipped) {
    GameObject& first = GameObject::Create("First");
    GameObject& second = GameObject::Create("Second");
    auto& killer = first.AddComponent<RecordingComponent>("first", journal);
    second.AddComponent<RecordingComponent>("second", journal);
    Ref<GameObject> victim(second);
    // The first object is updated before the second, so the victim is destroyed while the walk
    // still has it ahead. The Ref is captured by value and tested, which keeps the hook valid in a
    // frame after the release.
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
    // The component's own Update is still on the stack when its object is destroyed, so its memory
    // must last until the call returns. The release at the end of the frame provides that.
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
    // Enabling again brings OnEnable but no second Awake or Start.
    EXPECT_THAT(Take(), ElementsAre("a.OnEnable", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, InstantiateCopiesTheTreeAndWakesTheCopyOnly) {
    GameObject& original = GameObject::Create("Template");
    GameObject& child = GameObject::Create("Body", &original);
    child.SetTag("Droppable");
    child.transform().SetLocalPosition({0, 1, 0});
    // Inactive before the recorder is added, so the template itself does not wake and the single
    // Awake below can only come from the copy.
    original.SetActive(false);
    original.AddComponent<RecordingComponent>("template", journal);
    runtime.Frame(0.02f);
    EXPECT_TRUE(Take().empty());

    GameObject& copy = Instantiate(original, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(copy.activeSelf());
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(copy.children()[0]->tag(), "Droppable");
    // The child keeps its local offset under the new root: x is 5 + 0 and y is 0 + 1. The rotation
    // given is the identity, with w first.
    EXPECT_FLOAT_EQ(copy.children()[0]->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(copy.children()[0]->transform().position().y, 1.0f);
    copy.SetActive(true);
    // The copy carries the template's label and journal, so its calls appear under the same name.
    EXPECT_THAT(Take(), ElementsAre("template.Awake", "template.OnEnable"));
    EXPECT_FALSE(original.activeSelf());
}

class PointsAtChild : public ComponentOf<PointsAtChild> {
public:
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    // Replaces each Ref by what the map gives for it: the counterpart for an object inside the
    // copied tree, the same object for one outside. A component that holds Refs into its own tree
    // needs this, or its copy would go on pointing into the original.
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
    // The outcome is read after a frame, through Refs and the journal, since the reference to the
    // local object may no longer be used.
    runtime.Frame(0.02f);
    EXPECT_TRUE(keeperHandle);
    EXPECT_FALSE(localHandle);
    EXPECT_EQ(CountOf("keeper.OnDestroy"), 0u);
    EXPECT_EQ(CountOf("local.OnDestroy"), 1u);
}

class Marker : public ComponentOf<Marker> {
public:
    explicit Marker(std::string name) : label(std::move(name)) {}
    std::string label;
};

// Keeps the order of the search, so the expectations check order as well as content. The pointers
// must not be null.
std::vector<std::string> Labels(const std::vector<Marker*>& markers) {
    std::vector<std::string> labels;
    for (const Marker* marker : markers) labels.push_back(marker->label);
    return labels;
}

TEST_F(LifecycleTest, LookupsInATreeSkipWhatIsInactiveOrBeingDestroyed) {
    GameObject& root = GameObject::Create("Root");
    GameObject& on = GameObject::Create("On", &root);
    GameObject& off = GameObject::Create("Off", &root);
    GameObject& underOff = GameObject::Create("UnderOff", &off);
    GameObject& doomed = GameObject::Create("Doomed", &root);
    root.AddComponent<Marker>("root");
    on.AddComponent<Marker>("on");
    off.AddComponent<Marker>("off");
    underOff.AddComponent<Marker>("underOff");
    doomed.AddComponent<Marker>("doomed");
    // Sits on an active object, so its own destruction is the only thing that can hide it.
    Marker& alone = on.AddComponent<Marker>("alone");
    off.SetActive(false);
    Destroy(doomed);
    Destroy(alone);

    EXPECT_THAT(Labels(root.GetComponentsInChildren<Marker>()), ElementsAre("root", "on"));
    // With true, inactive objects are included, and so is "doomed", which reads as inactive until
    // it is released. "alone" is absent from both lists, because a component being destroyed is
    // left out either way.
    EXPECT_THAT(Labels(root.GetComponentsInChildren<Marker>(true)),
                ElementsAre("root", "on", "off", "underOff", "doomed"));
    // The search starts at the object itself, so an inactive start yields nothing unless inactive
    // objects are asked for.
    EXPECT_EQ(off.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(off.GetComponentInChildren<Marker>(true)->label, "off");
    EXPECT_EQ(underOff.GetComponentInParent<Marker>()->label, "underOff");
    EXPECT_EQ(alone.GetComponent<Marker>()->label, "on") << "a component being destroyed is not found";
}

TEST_F(LifecycleTest, TheComponentsOfAnObjectBeingDestroyedStillFindEachOther) {
    for (const char* way : {"Destroy", "DestroyImmediate", "unload"}) {
        GameObject& object = GameObject::Create("A");
        auto& recorder = object.AddComponent<RecordingComponent>("a", journal);
        object.AddComponent<Marker>("sibling");
        std::vector<std::string> found;
        // Run once from OnDisable and once from OnDestroy, which gives the two entries expected
        // for each way of destroying. At both moments the sibling must still be found.
        const auto look = [&found](RecordingComponent& me) {
            const Marker* sibling = me.GetComponent<Marker>();
            found.push_back(sibling ? sibling->label : "none");
        };
        recorder.onDisable = look;
        recorder.onDestroy = look;
        if (std::string(way) == "Destroy") Destroy(object);
        if (std::string(way) == "DestroyImmediate") DestroyImmediate(object);
        if (std::string(way) == "unload") runtime.scenes().Load(0, LoadSceneMode::Single, false);
        // Finishes the release while `found` is still in scope, as the hooks hold a reference to
        // it.
        runtime.Frame(0.02f);
        EXPECT_THAT(found, ElementsAre("sibling", "sibling")) << way;
    }
}

// Notes the tree changes its object hears of.
class TreeWatcher : public ComponentOf<TreeWatcher> {
public:
    TreeWatcher(std::string label, std::vector<std::string>& journal) : label_(std::move(label)), journal_(&journal) {}
    void OnTransformParentChanged() override { journal_->push_back(label_ + ".ParentChanged"); }
    void OnTransformChildrenChanged() override { journal_->push_back(label_ + ".ChildrenChanged"); }

private:
    std::string label_;
    std::vector<std::string>* journal_;
};

TEST_F(LifecycleTest, ReparentingTellsBothParentsAndTheObjectButNotWhatIsOff) {
    GameObject& from = GameObject::Create("From");
    GameObject& to = GameObject::Create("To");
    GameObject& moved = GameObject::Create("Moved", &from);
    // The watchers are added after "Moved" got its first parent, so that attachment leaves no
    // entry in the journal.
    from.AddComponent<TreeWatcher>("from", journal);
    to.AddComponent<TreeWatcher>("to", journal);
    moved.AddComponent<TreeWatcher>("moved", journal);

    moved.SetParent(&to);
    EXPECT_THAT(Take(), ElementsAre("from.ChildrenChanged", "to.ChildrenChanged", "moved.ParentChanged"));
    to.SetActive(false);
    // The old parent is inactive and stays silent, while the moved object becomes a root, is
    // active again and hears of the change.
    moved.SetParent(nullptr);
    EXPECT_THAT(Take(), ElementsAre("moved.ParentChanged")) << "an inactive parent hears nothing";
}

TEST_F(LifecycleTest, OnlyComponentsThatOverrideAPhaseAreWalkedInIt) {
    class Quiet : public ComponentOf<Quiet> {};
    for (int i = 0; i < 5; ++i) GameObject::Create("Quiet").AddComponent<Quiet>();
    GameObject::Create("Loud").AddComponent<RecordingComponent>("loud", journal);
    // The five Quiet components override nothing and add nothing to the count. The one recorder
    // overrides Update, which gives 1.
    EXPECT_EQ(runtime.lifecycle().CountInPhase(kPhaseUpdate), 1u);
}

}  // namespace
}  // namespace engine::test
