/*
 * Checks how JSON prefab and scene files become trees of game objects. A test writes its files
 * into a temporary folder served by the ResourcesModule, builds them through PrefabLoader, then
 * inspects the resulting objects and the runtime's log, because faulty input shows up there as
 * text and not as an exception. The fixture registers Walker next to the engine's own components,
 * and Walker's member initialisers are the values expected wherever a file omits a field or gives
 * an unusable value. GoogleTest constructs a new fixture for each test, so files, log and services
 * start afresh.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ResourcesModule.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/EngineComponents.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/render/MeshRenderer.h"
#include "../platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// An interface that is not itself a component, so a Ref to it has to reach a Walker through its
// second base class.
class Greeter {
public:
    virtual ~Greeter() = default;
    virtual int Greet() = 0;
};

// Element type of a list field. A member absent from the JSON keeps the initialiser given here, so
// {"Count": 2} reads as Count 2 and Length 1.
struct Step {
    int Count = 0;
    float Length = 1.0f;
};

// Ties JSON keys to members of the record. The strings must match the file exactly: "Size" is not
// listed, so the loader reports it as unknown.
void Describe(RecordFields<Step>& fields) { fields.Field("Count", &Step::Count).Field("Length", &Step::Length); }

// A game-like component with one field of each kind the loader reads.
class Walker final : public ComponentOf<Walker>, public Greeter {
public:
    float speed = 1.5f;
    int laps = 3;
    bool loud = false;
    std::string label = "walker";
    glm::vec3 offset{0.0f};
    glm::vec4 tint{1.0f};
    // Bits, one for each layer number in the file's list, not the numbers themselves.
    std::uint32_t mask = 0;
    std::vector<Step> steps;
    Ref<GameObject> target;
    Ref<Rigidbody> body;
    // Filled from {"prefab": name}. It points at that prefab's inactive template, not at an object
    // in the scene.
    Ref<GameObject> templateObject;
    // Filled from {"asset": name} through the resolver that the fixture sets.
    Ref<Object> asset;
    Ref<Greeter> greeter;

    // Makes this Walker the one that a {"service": true} reference finds. Templates do not wake,
    // so a Walker that is merely loaded does not register itself and cannot displace a live
    // provider.
    void Awake() override { Services::Register<Greeter>(*this); }
    int Greet() override { return laps; }
};

class PrefabLoaderTest : public ::testing::Test {
protected:
    // The modules and the component types have to be in place before a test loads its first file,
    // since the loader finds files, types and assets through them.
    PrefabLoaderTest() {
        runtime.AddModule(std::make_unique<ResourcesModule>(folder.path()));
        runtime.AddModule(std::make_unique<PhysicsWorld>());
        auto& registry = runtime.AddModule(std::make_unique<ComponentRegistry>());
        RegisterEngineComponents(registry);
        // Each string is the key used in the JSON; a key with no entry here, such as "sped", is
        // logged as an unknown field.
        registry.Add<Walker>("Walker")
            .Field("speed", &Walker::speed)
            .Field("laps", &Walker::laps)
            .Field("loud", &Walker::loud)
            .Field("label", &Walker::label)
            .Field("offset", &Walker::offset)
            .Field("tint", &Walker::tint)
            .Field("mask", &Walker::mask)
            .Field("steps", &Walker::steps)
            .Field("target", &Walker::target)
            .Field("body", &Walker::body)
            .Field("templateObject", &Walker::templateObject)
            .Field("asset", &Walker::asset)
            .Field("greeter", &Walker::greeter);
        // Knows a single asset. The null returned for other names is what makes {"asset": "Gems"}
        // a reference that cannot be resolved.
        registry.SetAssetResolver([this](std::string_view name) -> Object* {
            return name == "Coins" ? &coinsAsset : nullptr;
        });
    }

    // The name carries no extension and may contain folders, which are created first because
    // ofstream does not create them. The stream is a temporary, so the file is flushed and closed
    // when the statement ends, before a loader can open it.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((folder.path() / name).parent_path());
        std::ofstream(folder.path() / (name + ".json")) << text;
    }

    // Returns the inactive template, or null when the text does not describe an object.
    GameObject* Load(const std::string& name, const std::string& text) {
        Write(name, text);
        return PrefabLoader::Load(name);
    }

    Walker* WalkerIn(GameObject* object) { return object ? object->GetComponentInChildren<Walker>() : nullptr; }

    // Declared before the runtime, so the path exists when the constructor hands it to
    // ResourcesModule, and the files are deleted only after the runtime is destroyed.
    TempFolder folder;
    Runtime runtime;
    Object coinsAsset{"Coins"};
};

// The Walker names "Head" ahead of the children list that defines it, so references have to be
// resolved against the finished tree.
TEST_F(PrefabLoaderTest, ReadsEveryKindOfFieldAndKeepsDefaultsForTheRest) {
    GameObject* root = Load("prefabs/Walker", R"({
        "name": "Walker", "layer": 9, "tag": "Droppable", "position": [1, 2, 3],
        "components": [{"type": "Rigidbody", "mass": 4.0, "isKinematic": true},
                       {"type": "Walker", "speed": 2.5, "loud": true, "label": "fast", "offset": {"x": 1, "y": 0, "z": -1},
                        "tint": "#FF000080", "mask": [8, 10], "steps": [{"Count": 2}, {"Count": 5, "Length": 0.5}],
                        "target": "Head", "body": ".", "asset": {"asset": "Coins"}}],
        "children": [{"name": "Head", "active": false, "components": [{"type": "BoxCollider", "size": [1, 2, 1]}]}]
    })");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->activeSelf()) << "a template never wakes";
    EXPECT_EQ(root->layer(), 9);
    EXPECT_EQ(root->tag(), "Droppable");
    EXPECT_EQ(root->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(root->GetComponent<Rigidbody>()->mass(), 4.0f);
    EXPECT_TRUE(root->GetComponent<Rigidbody>()->isKinematic());

    const Walker& walker = *root->GetComponent<Walker>();
    EXPECT_FLOAT_EQ(walker.speed, 2.5f);
    EXPECT_EQ(walker.laps, 3) << "the component's own default";
    EXPECT_TRUE(walker.loud);
    EXPECT_EQ(walker.label, "fast");
    EXPECT_EQ(walker.offset, glm::vec3(1, 0, -1));
    // The last two hex digits of #FF000080 are alpha: 0x80 is 128, or about 0.502 of 255.
    EXPECT_NEAR(walker.tint.a, 128.0f / 255.0f, 1e-6f);
    // Layers 8 and 10 give 256 + 1024 = 1280.
    EXPECT_EQ(walker.mask, (1u << 8) | (1u << 10));
    ASSERT_EQ(walker.steps.size(), 2u);
    EXPECT_EQ(walker.steps[1].Count, 5);
    EXPECT_FLOAT_EQ(walker.steps[0].Length, 1.0f);
    EXPECT_EQ(walker.target.Get(), root->FindChild("Head"));
    // The path "." means the object that holds the Walker, and the typed Ref picks out its
    // Rigidbody.
    EXPECT_EQ(walker.body.Get(), root->GetComponent<Rigidbody>());
    EXPECT_EQ(walker.asset.Get(), &coinsAsset);
    EXPECT_FALSE(root->FindChild("Head")->activeSelf());
    EXPECT_EQ(root->FindChild("Head")->GetComponent<BoxCollider>()->size(), glm::vec3(1, 2, 1));
}

// One fault must not cost more than the item it sits in: a bad field keeps its default, while a
// bad component or child is skipped and its neighbours still load.
TEST_F(PrefabLoaderTest, BadValuesAreLoggedWithFileObjectAndFieldAndTheRestLoads) {
    GameObject* root = Load("prefabs/Broken", R"({
        "name": "Broken", "colour": "red",
        "components": [{"type": "Spinner"}, {"oops": 1},
                       {"type": "Walker", "sped": 9, "laps": "many", "speed": 1e300, "steps": [{"Count": 1, "Size": 2}],
                        "target": "Nowhere", "asset": {"asset": "Gems"}, "label": "kept"}],
        "children": [7, {"name": "Child", "layer": 40}]
    })");
    ASSERT_NE(root, nullptr);
    const Walker& walker = *root->GetComponent<Walker>();
    EXPECT_EQ(walker.label, "kept");
    EXPECT_EQ(walker.laps, 3);
    // 1e300 fits a double but overflows a float to infinity, so it is refused and the default
    // stays.
    EXPECT_FLOAT_EQ(walker.speed, 1.5f);
    // The unknown "Size" is dropped, but the record around it stays in the list.
    EXPECT_EQ(walker.steps.size(), 1u);
    EXPECT_FALSE(walker.target);
    EXPECT_FALSE(walker.asset);
    ASSERT_NE(root->FindChild("Child"), nullptr);
    EXPECT_EQ(root->FindChild("Child")->layer(), 0);
    for (const char* line : {"prefabs/Broken: (root): unknown member \"colour\"",
                             "prefabs/Broken: (root): unknown component type \"Spinner\"; skipped",
                             "prefabs/Broken: (root): a component needs \"type\"",
                             "prefabs/Broken: (root): Walker.sped: unknown field",
                             "prefabs/Broken: (root): Walker.laps: wrong type (string); the default is kept",
                             "Walker.speed: 1e+300 is not a finite number",
                             "Walker.steps.Size: unknown field",
                             "Walker.target: reference \"Nowhere\" cannot be resolved; the field starts empty",
                             "Walker.asset: reference {\"asset\":\"Gems\"} cannot be resolved",
                             "an object must be a JSON object, not number; skipped",
                             "Child: layer 40 is not from 0 to 31"}) {
        EXPECT_TRUE(runtime.LogContains(line)) << line;
    }
}

TEST_F(PrefabLoaderTest, APrefabThatIsNotAnObjectTreeBuildsNothing) {
    for (const char* text : {"null", "[]", "\"Table\"", "{\"name\": "}) {
        SCOPED_TRACE(text);
        // The text's length serves as the file name: Bad4, Bad2, Bad7 and Bad9. A further text
        // needs a different length, or it would reuse an earlier case's file.
        EXPECT_EQ(Load(std::string("prefabs/Bad") + std::to_string(std::strlen(text)), text), nullptr);
    }
    EXPECT_EQ(PrefabLoader::Load("prefabs/Missing"), nullptr);
}

// Paths written inside a prefab are resolved within each instance, while paths in a scene's
// overrides can reach other instances, as "Left/Plate" does.
TEST_F(PrefabLoaderTest, InstancesTakeOverridesAndResolveTheirOwnPaths) {
    Write("prefabs/Pusher", R"({"name": "Pusher", "components": [{"type": "Walker", "target": "Plate"}],
                               "children": [{"name": "Plate"}]})");
    // An empty "path" and an absent one both mean the instance's root. "Wheel" and the Rigidbody
    // override match nothing in the prefab.
    Write("scenes/Yard", R"({"objects": [
        {"prefab": "prefabs/Pusher", "name": "Left", "position": [1, 0, 0],
         "overrides": [{"path": "", "component": "Walker", "speed": 9, "templateObject": {"prefab": "prefabs/Pusher"}},
                       {"path": "Plate", "active": false}, {"path": "Wheel", "active": false}]},
        {"prefab": "prefabs/Pusher", "name": "Right",
         "overrides": [{"component": "Walker", "target": "Left/Plate"}, {"component": "Rigidbody"}]}
    ]})");
    // Overrides that match nothing are only logged, so the build still reports success.
    ASSERT_TRUE(PrefabLoader::BuildScene("scenes/Yard"));
    GameObject* left = GameObject::Find("Left");
    GameObject* right = GameObject::Find("Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_FLOAT_EQ(left->GetComponent<Walker>()->speed, 9.0f);
    EXPECT_FLOAT_EQ(right->GetComponent<Walker>()->speed, 1.5f) << "each instance is built anew";
    EXPECT_EQ(left->GetComponent<Walker>()->target.Get(), left->FindChild("Plate"));
    EXPECT_FALSE(left->FindChild("Plate")->activeSelf());
    EXPECT_EQ(right->GetComponent<Walker>()->target.Get(), left->FindChild("Plate")) << "the scene's own path";
    GameObject* templateObject = left->GetComponent<Walker>()->templateObject.Get();
    ASSERT_NE(templateObject, nullptr);
    EXPECT_FALSE(templateObject->activeSelf());
    EXPECT_TRUE(runtime.LogContains("override of Wheel: no such object in the instance"));
    EXPECT_TRUE(runtime.LogContains("override of Right: it has no Rigidbody"));
}

// Loading A builds B inside it, and B's request for A is refused, so the tree ends at B. Self
// differs: the cycle runs through a field, so the object loads and only that field stays empty.
TEST_F(PrefabLoaderTest, PrefabsThatContainThemselvesAreRefused) {
    Write("prefabs/A", R"({"name": "A", "children": [{"prefab": "prefabs/B"}]})");
    Write("prefabs/B", R"({"name": "B", "children": [{"prefab": "prefabs/A"}]})");
    Write("prefabs/Self", R"({"name": "Self", "components": [{"type": "Walker", "templateObject": {"prefab": "prefabs/Self"}}]})");
    GameObject* a = PrefabLoader::Load("prefabs/A");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->FindChild("B"), nullptr);
    EXPECT_EQ(a->FindChild("B/A"), nullptr);
    EXPECT_TRUE(runtime.LogContains("prefab prefabs/A contains itself (prefabs/A → prefabs/B → prefabs/A)"));
    GameObject* self = PrefabLoader::Load("prefabs/Self");
    ASSERT_NE(self, nullptr);
    EXPECT_FALSE(self->GetComponent<Walker>()->templateObject);
    EXPECT_TRUE(runtime.LogContains("Prefab prefabs/Self refers to itself"));
}

TEST_F(PrefabLoaderTest, DeepNestingIsCutWithALineNotAStackOverflow) {
    std::string text;
    // Far beyond the limit of 64, so the parser and the builder both face the full depth of the
    // text.
    constexpr int kDepth = 20000;
    for (int i = 0; i < kDepth; ++i) text += R"({"name": "n", "children": [)";
    text += "{}";
    for (int i = 0; i < kDepth; ++i) text += "]}";
    GameObject* root = Load("prefabs/Deep", text);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(runtime.LogContains("objects nest deeper than 64; the deeper ones are skipped"));
    int depth = 0;
    // Counts steps down from the root, which is at depth 0, so a limit of 64 leaves a chain of 65
    // objects.
    for (GameObject* node = root; !node->children().empty(); node = node->children().front()) ++depth;
    EXPECT_EQ(depth, PrefabLoader::kMaxObjectDepth);
}

TEST_F(PrefabLoaderTest, AServiceReferenceFindsTheRegisteredImplementation) {
    // The provider has to exist before the load, because that is when the service reference is
    // looked up.
    GameObject& provider = GameObject::Create("Provider");
    Walker& service = provider.AddComponent<Walker>();
    GameObject* root = Load("prefabs/Client", R"({"name": "Client",
        "components": [{"type": "Walker", "greeter": {"service": true}}]})");
    ASSERT_NE(root, nullptr);
    Walker& client = *root->GetComponent<Walker>();
    ASSERT_TRUE(client.greeter);
    // The Ref must hold the address of the Greeter part of the Walker, which the cast computes
    // from the second base.
    EXPECT_EQ(client.greeter.Get(), static_cast<Greeter*>(&service));
    DestroyImmediate(provider);
    EXPECT_FALSE(client.greeter) << "a handle, not an owner";
}

// Unlike Load, Spawn returns a separate, active object on each call, with the values read from the
// file.
TEST_F(PrefabLoaderTest, SpawnMakesAnActiveCopyOfTheTemplate) {
    Write("prefabs/Coin", R"({"name": "Coin", "components": [{"type": "MeshRenderer", "mesh": "cylinder", "radius": 0.35}]})");
    GameObject* first = PrefabLoader::Spawn("prefabs/Coin");
    GameObject* second = PrefabLoader::Spawn("prefabs/Coin");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FLOAT_EQ(first->GetComponent<MeshRenderer>()->radius, 0.35f);
}

}  // namespace
}  // namespace engine::test
