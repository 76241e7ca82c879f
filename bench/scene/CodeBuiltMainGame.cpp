/*
 * Builds a whole scene tree from literal numbers and names, with small helpers that create an
 * object or add a component. Build runs the larger steps in turn and hands later ones what they
 * must refer to: the table with its pusher, the drop pointer, the coin holder, the pooler, the
 * drop system. Events and counters are not passed along but looked up by name, so two components
 * are tied together by asking for the same asset. The asset registry therefore has to be current
 * before Build runs.
 */
#include "CodeBuiltMainGame.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/TextAlignment.h"
#include "game/foundation/AssetRegistry.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/IntArrayGameEvent.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/IntVariable.h"
#include "game/foundation/ShakePropertiesVariable.h"
#include "game/standins/LoadingSequenceStandIn.h"
#include "game/standins/PlayerPropertiesStandIn.h"
#include "game/standins/ShopStandIn.h"
#include "game/standins/SpecialAdOffersStandIn.h"
#include "game/table/CameraManager.h"
#include "game/table/Coin.h"
#include "game/table/CoinDropSystem.h"
#include "game/table/Collectable.h"
#include "game/table/CollectParticlesManager.h"
#include "game/table/CollectPopup.h"
#include "game/table/CollectSignsManager.h"
#include "game/table/CollectableCoin.h"
#include "game/table/Dozer.h"
#include "game/table/GameManager.h"
#include "game/table/ObjectPooler.h"
#include "game/table/PowerUpCoin.h"
#include "game/table/SideTableVisualCollider.h"
#include "game/table/SideTablesCollider.h"
#include "game/table/TableCollisionDetection.h"
#include "game/table/TableManager.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <utility>
#include <vector>

namespace bench {
namespace {

using engine::GameObject;
using game::ObjectType;

constexpr int kTableLayer = 8;
constexpr int kCoinLayer = 9;
constexpr int kPusherLayer = 10;
constexpr int kTriggerLayer = 11;
constexpr int kWallLayer = 12;

// "#RRGGBB" as the loader reads it: each channel over 255, opaque.
glm::vec4 Rgb(unsigned rgb) {
    // Each shift brings one channel down to the low byte and the mask drops the rest, so bits
    // above the lowest 24 have no effect. 0xFF7A1A gives 255, 122 and 26, which become 1.0, about
    // 0.478 and about 0.102.
    return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(rgb & 0xFFu) / 255.0f, 1.0f};
}

// Looks a shared asset up by name. With no current registry the reference is built from null and
// nothing is reported here.
template <class T>
engine::Ref<T> Asset(const char* name) {
    game::AssetRegistry* assets = game::AssetRegistry::Current();
    return engine::Ref<T>(assets ? assets->Get<T>(name) : nullptr);
}

GameObject& Node(std::string name, GameObject* parent, int layer, glm::vec3 position) {
    GameObject& object = GameObject::Create(std::move(name), parent);
    object.SetLayer(layer);
    object.transform().SetLocalPosition(position);
    return object;
}

void AddBoxCollider(GameObject& object, glm::vec3 size, float friction, float bounciness) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(false);
    box.SetFriction(friction);
    box.SetBounciness(bounciness);
}

void AddTrigger(GameObject& object, glm::vec3 size) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
}

// Callers pass the same size here and to AddBoxCollider, which keeps the drawn box and the solid
// one equal.
void AddBoxMesh(GameObject& object, glm::vec3 size, unsigned colour) {
    auto& mesh = object.AddComponent<engine::MeshRenderer>();
    mesh.mesh = "box";
    mesh.size = size;
    mesh.colour = Rgb(colour);
}

void AddWall(GameObject& table, const char* name, glm::vec3 position, glm::vec3 size) {
    GameObject& wall = Node(name, &table, kWallLayer, position);
    AddBoxCollider(wall, size, 0.2f, 0.1f);
    AddBoxMesh(wall, size, 0x8A5A3C);
}

// Centred at y = 0 and 1 high, the pusher has its lower half inside the table surface and its
// upper half 0.5 above it. Its width of 6.98 leaves 0.01 on each side between walls whose inner
// faces are at x = -3.5 and 3.5. The name matters: BuildCollectSigns and Build find the object
// again with FindChild.
void AddPusher(GameObject& table) {
    GameObject& pusher = Node("Pusher", &table, kPusherLayer, {0.0f, 0.0f, 4.5f});
    auto& body = pusher.AddComponent<engine::Rigidbody>();
    body.SetMass(50.0f);
    // A kinematic body is moved by code and not by forces, so coins piling up against it cannot
    // push it back.
    body.SetIsKinematic(true);
    const glm::vec3 size{6.98f, 1.0f, 5.0f};
    AddBoxCollider(pusher, size, 0.2f, 0.0f);
    AddBoxMesh(pusher, size, 0xD8D2C4);
    auto& dozer = pusher.AddComponent<game::Dozer>();
    dozer.CoinPusherMovementThreshold = 2.5f;
    dozer._coinPusherSpeed = 1.2f;
    dozer._coinPusherDelay = 0.5f;
}

// Covers the open front part of the table's side. With x = 4.4 the box spans x from 3.6 to 5.2 and
// z from -3.3 to -1.2, which takes in the stretch from z = -3 to -1.5 where the surface has no
// side wall.
void AddEffectTrigger(GameObject& table, const char* name, float x) {
    GameObject& trigger = Node(name, &table, kTriggerLayer, {x, -0.6f, -2.25f});
    AddTrigger(trigger, {1.6f, 0.8f, 2.1f});
    auto& visual = trigger.AddComponent<game::SideTableVisualCollider>();
    GameObject& burst = GameObject::Create("FireBurst", &trigger);
    burst.SetActive(false);
    burst.transform().SetLocalPosition({0.0f, -0.2f, 0.0f});
    auto& flame = burst.AddComponent<engine::MeshRenderer>();
    flame.mesh = "sphere";
    flame.radius = 0.6f;
    flame.colour = Rgb(0xFF7A1A);
    flame.emissive = true;
    visual._visualEffect = burst;
}

// Positions are box centres and sizes are full extents, so each face lies at the centre plus or
// minus half the size. The surface spans y from -1 to 0 and z from -3 to 7.5, which puts its top
// at y = 0 and its front edge at z = -3. The walls, pusher and triggers are fitted to these faces,
// so resizing one part means recomputing its neighbours.
GameObject& BuildTable() {
    GameObject& table = GameObject::Create("Table");
    GameObject& surface = Node("Surface", &table, kTableLayer, {0.0f, -0.5f, 2.25f});
    const glm::vec3 top{7.0f, 1.0f, 10.5f};
    AddBoxCollider(surface, top, 0.5f, 0.1f);
    AddBoxMesh(surface, top, 0x2E6B4F);
    // The side walls run from z = 3 - 4.5 = -1.5 to 7.5, which leaves the front 1.5 units of the
    // surface open at the sides.
    AddWall(table, "LeftWall", {-3.55f, 0.5f, 3.0f}, {0.1f, 2.0f, 9.0f});
    AddWall(table, "RightWall", {3.55f, 0.5f, 3.0f}, {0.1f, 2.0f, 9.0f});
    // The bottom of this wall is at 1.515 - 0.985 = 0.53, just 0.03 above the pusher's top. The
    // pusher can slide beneath it, while coins lying on the pusher, 0.08 thick or more, are held
    // back.
    AddWall(table, "BackWall", {0.0f, 1.515f, 5.15f}, {7.0f, 1.97f, 0.3f});
    AddWall(table, "RearWall", {0.0f, 1.0f, 7.55f}, {7.2f, 3.0f, 0.1f});
    AddPusher(table);
    // Starts at the table's front edge, z = -5 + 2 = -3, and its top is at y = -1.5, so a coin has
    // to fall past the edge and below the table before it touches this box.
    GameObject& front = Node("FrontTrigger", &table, kTriggerLayer, {0.0f, -2.25f, -5.0f});
    AddTrigger(front, {7.0f, 1.5f, 4.0f});
    front.AddComponent<game::TableCollisionDetection>();
    // std::pair deduces const char* for both names although the literals differ in length, so the
    // list has one element type. The boxes begin at the table's sides, 6.25 - 2.75 = 3.5, at the
    // same height as the front trigger.
    for (const auto& [name, x] : {std::pair{"LeftLossTrigger", -6.25f}, std::pair{"RightLossTrigger", 6.25f}}) {
        GameObject& loss = Node(name, &table, kTriggerLayer, {x, -2.25f, 1.5f});
        AddTrigger(loss, {5.5f, 1.5f, 17.0f});
        loss.AddComponent<game::SideTablesCollider>();
    }
    AddEffectTrigger(table, "LeftEffectTrigger", -4.4f);
    AddEffectTrigger(table, "RightEffectTrigger", 4.4f);
    return table;
}

// An inactive root like the loader's template: switched off before anything is attached.
GameObject& Template(const char* name) {
    GameObject& root = GameObject::Create(name);
    root.SetActive(false);
    return root;
}

// Aims the view at the table: with a pitch of 60 degrees downward toward +z, the axis reaches y =
// 0 after 15.5885 / tan 60 = 9 units, at z = 2. A change of height or pitch needs a matching
// change of z.
void BuildViewpoint() {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.SetTag(engine::Camera::kMainCameraTag);
    camera.transform().SetLocalPosition({0.0f, 15.5885f, -7.0f});
    camera.transform().SetLocalEulerAngles({60.0f, 0.0f, 0.0f});
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.SetFieldOfView(55.0f);
    lens.SetClipPlanes(0.3f, 100.0f);
    auto& shake = camera.AddComponent<game::CameraManager>();
    shake._cameraShakeEvent = Asset<game::IntGameEvent>("CameraShakeEvent");
    // The stages are appended so that the index in the list equals the number in the name.
    for (const char* stage : {"CameraShakeStage0", "CameraShakeStage1", "CameraShakeStage2", "CameraShakeStage3"}) {
        shake._shakeStagesProperties.push_back(Asset<game::ShakePropertiesVariable>(stage));
    }
}

// What tells one coin template from another.
struct CoinLook {
    const char* name;
    // Goes to the constructor of the game component. BuildPoolTemplates writes the kind a second
    // time for the pool, and the two must agree.
    ObjectType kind;
    float mass;
    // Radius and height shape both the drawn cylinder and the collider, so the two cannot drift
    // apart.
    float radius;
    float height;
    unsigned colour;
    unsigned rim;
};

// Makes what the coin templates have in common: an inactive root with a body and a mesh. The
// caller then adds its game component and finishes with CoinCollider; keep that order, since the
// census prints components in the order the object holds them.
GameObject& CoinBody(const CoinLook& look) {
    GameObject& root = Template(look.name);
    root.SetLayer(kCoinLayer);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(look.mass);
    body.SetDrag(0.1f);
    body.SetAngularDrag(0.3f);
    // Coins are thin, 0.08 to 0.16 high, and continuous detection keeps a fast one from passing
    // through a surface between two physics steps.
    body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    auto& mesh = root.AddComponent<engine::MeshRenderer>();
    mesh.mesh = "cylinder";
    mesh.radius = look.radius;
    mesh.height = look.height;
    mesh.colour = Rgb(look.colour);
    mesh.rimColour = Rgb(look.rim);
    return root;
}

// The collider sits on a child tagged "Droppable"; the game finds the body through it.
void CoinCollider(GameObject& root, const CoinLook& look) {
    GameObject& child = GameObject::Create("Collider", &root);
    child.SetTag("Droppable");
    child.SetLayer(kCoinLayer);
    auto& cylinder = child.AddComponent<engine::CylinderCollider>();
    cylinder.SetRadius(look.radius);
    cylinder.SetHeight(look.height);
    cylinder.SetFriction(0.5f);
    cylinder.SetBounciness(0.1f);
}

// Both events are set whatever the flag says. BuildPoolTemplates passes true for GiantCoin alone.
GameObject& PlainCoin(const CoinLook& look, bool shakesTheTable = false) {
    GameObject& root = CoinBody(look);
    auto& coin = root.AddComponent<game::Coin>(look.kind);
    coin._shakeTheTableWhenDropped = shakesTheTable;
    coin._collectEvent = Asset<game::IntGameEvent>("CollectEvent");
    coin._tableShake = Asset<game::GameEvent>("TableShakeEvent");
    CoinCollider(root, look);
    return root;
}

GameObject& PowerUpCoin(const CoinLook& look) {
    GameObject& root = CoinBody(look);
    root.AddComponent<game::PowerUpCoin>(look.kind)._onPowerUpCollectEvent =
        Asset<game::IntGameEvent>("PowerUpCollectEvent");
    CoinCollider(root, look);
    return root;
}

GameObject& CollectableCoin(const CoinLook& look) {
    GameObject& root = CoinBody(look);
    root.AddComponent<game::CollectableCoin>(look.kind)._onCollectableCoinCollect =
        Asset<game::GameEvent>("CollectableCoinCollectEvent");
    CoinCollider(root, look);
    return root;
}

// Unlike the coins, this template gets no body, mesh or collider, just the layer, the component
// and its event.
GameObject& Collectable() {
    GameObject& root = Template("Collectable");
    root.SetLayer(kCoinLayer);
    root.AddComponent<game::Collectable>()._collectableOnCollect =
        Asset<game::IntArrayGameEvent>("CollectableCollectEvent");
    return root;
}

// Creates one template per kind and pairs it with a pool size; the sizes add up to 396. The
// elements of a braced list are evaluated from left to right, so the templates are created in the
// order written.
std::vector<game::Pool> BuildPoolTemplates() {
    const auto pool = [](ObjectType kind, GameObject& prefab, int size) {
        return game::Pool{kind, engine::Ref<GameObject>(prefab), size};
    };
    return {
        pool(ObjectType::SilverCoin,
             PlainCoin({"SilverCoin", ObjectType::SilverCoin, 1.0f, 0.35f, 0.08f, 0xC9CDD2, 0x9EA3A8}), 260),
        pool(ObjectType::GoldenCoin,
             PlainCoin({"GoldenCoin", ObjectType::GoldenCoin, 1.0f, 0.35f, 0.08f, 0xF2C230, 0xC8961E}), 50),
        pool(ObjectType::XpCoin, PlainCoin({"XpCoin", ObjectType::XpCoin, 1.0f, 0.35f, 0.08f, 0x3FB6E8, 0x2484B0}), 40),
        pool(ObjectType::TrophyCoin,
             PlainCoin({"TrophyCoin", ObjectType::TrophyCoin, 1.3f, 0.4f, 0.1f, 0xB06CE0, 0x7E45A8}), 10),
        pool(ObjectType::PowerUpCoin,
             PowerUpCoin({"PowerUpCoin", ObjectType::PowerUpCoin, 1.1f, 0.35f, 0.1f, 0xE8503F, 0xB03424}), 10),
        pool(ObjectType::CollectableCoin,
             CollectableCoin({"CollectableCoin", ObjectType::CollectableCoin, 1.0f, 0.35f, 0.08f, 0x5CCB6A, 0x36964A}),
             10),
        pool(ObjectType::GiantCoin,
             PlainCoin({"GiantCoin", ObjectType::GiantCoin, 6.0f, 0.7f, 0.16f, 0xF5D04A, 0xC8961E}, true), 4),
        pool(ObjectType::Collectable, Collectable(), 12),
    };
}

// The rows of winnings carry no kind of their own, so moving or adding an ObjectType value means
// changing the rows in step. The fourth row, {10, 1, 5, 20}, stands for 10 coins, 1 gem, 5 xp and
// 20 score.
game::PlayerPropertiesStandIn& BuildPlayerProperties() {
    auto& properties = GameObject::Create("PlayerPropertiesManager").AddComponent<game::PlayerPropertiesStandIn>();
    properties._playerCoins = Asset<game::IntVariable>("PlayerCoins");
    properties._playerGems = Asset<game::IntVariable>("PlayerGems");
    properties._playerXp = Asset<game::IntVariable>("PlayerXp");
    properties._playerScore = Asset<game::IntVariable>("PlayerScore");
    properties._collectEvent = Asset<game::IntGameEvent>("CollectEvent");
    properties._spawnRandomCoinsEvent = Asset<game::GameEvent>("SpawnRandomCoinsEvent");
    // Winnings per kind, indexed by ObjectType: coins, gems, xp, score.
    properties.CoinsInformation = {{{1, 0, 1, 1}},  {{5, 0, 2, 5}}, {{0, 0, 10, 2}}, {{10, 1, 5, 20}},
                                   {{0, 0, 2, 5}},  {{0, 0, 2, 5}}, {{20, 0, 10, 30}}, {{0, 0, 5, 10}}};
    return properties;
}

GameObject& CollectSignTemplate() {
    GameObject& root = Template("CollectSign");
    auto& popup = root.AddComponent<game::CollectPopup>();
    GameObject& label = GameObject::Create("Label", &root);
    label.AddComponent<engine::RectTransform>().SetSizeDelta({360.0f, 90.0f});
    auto& text = label.AddComponent<engine::RtlText>();
    text.SetFontSize(54.0f);
    text.SetAlignment(engine::TextAlignment::MiddleCenter);
    text.SetColor(Rgb(0xFFE27A));
    popup.localizes = {engine::Ref<engine::RtlText>(text)};
    return root;
}

// The signs made by BuildCollectSigns share one popup template and one parent, and differ in their
// text key.
game::CollectSign Sign(std::string key, GameObject& popup, GameObject& parent) {
    game::CollectSign sign;
    sign.displayText = std::move(key);
    sign.eventPopup = popup;
    sign.parentTrans = parent;
    return sign;
}

// A lane between two anchors under `anchors`, made in the order start, end.
game::MovePosition Lane(GameObject& anchors, const char* name, glm::vec3 start, glm::vec3 end) {
    // The suffixes give names such as Lane0Start and Lane0End. Separate statements fix the
    // creation order, which function arguments would not.
    GameObject& from = GameObject::Create(std::string(name) + "Start", &anchors);
    from.transform().SetLocalPosition(start);
    GameObject& to = GameObject::Create(std::string(name) + "End", &anchors);
    to.transform().SetLocalPosition(end);
    return {engine::Ref<GameObject>(from), engine::Ref<GameObject>(to)};
}

// Needs a table that already has its pusher, because the dozer is looked up by name here. If no
// child is called Pusher, the reference is set to null and building goes on.
void BuildCollectSigns(GameObject& table) {
    GameObject& signs = GameObject::Create("CollectSigns");
    auto& manager = signs.AddComponent<game::CollectSignsManager>();
    manager._onCoinsCollectEvent = Asset<game::IntGameEvent>("CollectEvent");
    GameObject* pusher = table.FindChild("Pusher");
    manager._dozer = pusher ? pusher->GetComponent<game::Dozer>() : nullptr;
    GameObject& popup = CollectSignTemplate();
    GameObject& labels = GameObject::Create("Labels", &signs);
    for (const char* key : {"collect_one_coin", "collect_two_coins", "collect_three_coins", "collect_coin_attack",
                            "collect_xp_coin", "collect_power_up_coin", "collect_collectable_coin",
                            "collect_collectable"}) {
        manager._signs.push_back(Sign(key, popup, labels));
    }
    manager._publicActivationSign = Sign("", popup, labels);
    GameObject& anchors = GameObject::Create("Anchors", &signs);
    // Each of these lanes ends 2 units above its start at z = -3, over the table's front edge: one
    // in the middle and one 2.2 to either side.
    manager._movePositions = {Lane(anchors, "Lane0", {0.0f, 1.0f, -3.0f}, {0.0f, 3.0f, -3.0f}),
                              Lane(anchors, "Lane1", {-2.2f, 1.0f, -3.0f}, {-2.2f, 3.0f, -3.0f}),
                              Lane(anchors, "Lane2", {2.2f, 1.0f, -3.0f}, {2.2f, 3.0f, -3.0f})};
    manager._publicActivationMovePosition = Lane(anchors, "Announcement", {0.0f, 2.0f, 0.0f}, {0.0f, 4.5f, 0.0f});
}

// The emission rate is 0, so the particles come from the burst alone. maxParticles equals
// burstCount and has to be raised with it, or the cap would cut the burst short.
GameObject& CollectParticleTemplate() {
    GameObject& root = Template("CollectParticle");
    auto& effect = root.AddComponent<engine::ParticleSystem>();
    effect.duration = 0.3f;
    effect.emissionRate = 0.0f;
    effect.burstCount = 24;
    effect.maxParticles = 24;
    effect.startLifetime = 8.0f;
    effect.startSpeed = 1.5f;
    effect.startSize = 0.35f;
    effect.shapeRadius = 0.3f;
    return root;
}

void BuildCollectParticles() {
    using game::PropertiesRewardType;
    GameObject& particles = GameObject::Create("CollectParticles");
    auto& manager = particles.AddComponent<game::CollectParticlesManager>();
    manager._particlePrefab = CollectParticleTemplate();
    GameObject& counters = GameObject::Create("Counters", &particles);
    const auto counter = [&counters](const char* name, glm::vec3 position) {
        GameObject& object = GameObject::Create(name, &counters);
        object.transform().SetLocalPosition(position);
        return engine::Ref<GameObject>(object);
    };
    const auto coins = counter("Coins", {-2.6f, 9.5f, -1.5f});
    const auto gems = counter("Gems", {0.0f, 9.5f, -1.5f});
    const auto xp = counter("Xp", {2.6f, 9.5f, -1.5f});
    const auto score = counter("Score", {0.0f, 9.0f, -1.0f});
    // Xp and score use the same texture and are told apart by tint and by the object they point
    // to.
    manager._collectParticlesData = {
        {PropertiesRewardType::coin, coins, {"particles/coin", Rgb(0xFFD34D), false}, true},
        {PropertiesRewardType::gems, gems, {"particles/gem", Rgb(0x6FE3FF), false}, true},
        {PropertiesRewardType::xp, xp, {"particles/star", Rgb(0x9BFF6F), true}, true},
        {PropertiesRewardType::Score, score, {"particles/star", Rgb(0xFFFFFF), true}, true},
    };
}

// The holder must exist before this call. The templates are made after the pooler object itself,
// so they follow it in creation order.
game::ObjectPooler& BuildPooler(GameObject& holder) {
    auto& pooler = GameObject::Create("ObjectPooler").AddComponent<game::ObjectPooler>();
    pooler._objectsHolder = holder;
    pooler._onCreatePools = Asset<game::GameEvent>("OnCreatePools");
    pooler._onCreateTableObjects = Asset<game::GameEvent>("OnCreateTableObjects");
    pooler._pools = BuildPoolTemplates();
    return pooler;
}

// Sets up the drop system except for its table manager. The manager needs the drop system to
// exist, so Build fills in _tableManager afterwards.
game::CoinDropSystem& BuildDropSystem(game::ObjectPooler& pooler, GameObject& pointer) {
    GameObject& object = GameObject::Create("CoinDropSystem");
    object.transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
    auto& drop = object.AddComponent<game::CoinDropSystem>();
    drop._objectPooler = pooler;
    drop._gamePlayPause = Asset<game::BoolVariable>("GamePlayPause");
    // This is a bit mask and not a layer number: 1 << 8 = 0x100 selects kTableLayer alone, which
    // leaves out coins, walls and the pusher.
    drop._whereToClick = 1u << kTableLayer;
    // The x limits lie 0.3 inside the side walls' inner faces. The lower z limit is not set here
    // and keeps the component's default.
    drop._minTouchPositionX = -3.2f;
    drop._maxTouchPositionX = 3.2f;
    drop._minTouchPositionY = -0.5f;
    drop._maxTouchPositionY = 1.5f;
    drop._maxTouchPositionZ = 4.5f;
    drop._touchOffset = 1.0f;
    // The three chances add up to 84 + 10 + 6 = 100.
    drop._coinsNormalDropChance = {
        {ObjectType::SilverCoin, 84}, {ObjectType::GoldenCoin, 10}, {ObjectType::XpCoin, 6}};
    drop._systemCollectableSpawnZOffset = -0.5f;
    drop._pointer = pointer;
    return drop;
}

// dozer may be null, as the caller passes null when it finds no pusher.
game::TableManager& BuildTableManager(game::ObjectPooler& pooler, game::Dozer* dozer, game::CoinDropSystem& drop) {
    auto& table = GameObject::Create("TableManager").AddComponent<game::TableManager>();
    table.PlayerCoins = Asset<game::IntVariable>("PlayerCoins");
    table._playerXp = Asset<game::IntVariable>("PlayerXp");
    table._playerScore = Asset<game::IntVariable>("PlayerScore");
    table._gamePlayPause = Asset<game::BoolVariable>("GamePlayPause");
    table._vibrationMute = Asset<game::BoolVariable>("VibrationMute");
    table._objectPooler = pooler;
    table._dozer = dozer;
    table._dropSystem = drop;
    table._tableShake = Asset<game::GameEvent>("TableShakeEvent");
    table._spawnRandomCoinsEvent = Asset<game::GameEvent>("SpawnRandomCoinsEvent");
    table._cameraShake = Asset<game::IntGameEvent>("CameraShakeEvent");
    table._onCreatePools = Asset<game::GameEvent>("OnCreateTableObjects");
    table._shakeForce = 1.2f;
    return table;
}

// An empty root that is switched off: the game manager gets something to refer to without any
// content being built.
GameObject& Hidden(const char* name) {
    GameObject& object = GameObject::Create(name);
    object.SetActive(false);
    return object;
}

void BuildGameManager() {
    auto& manager = GameObject::Create("GameManager").AddComponent<game::GameManager>();
    manager._gamePlayPause = Asset<game::BoolVariable>("GamePlayPause");
    manager._noInternetPopup = Hidden("NoInternetPopup");
    manager._tuturialCanvas = Hidden("TutorialCanvas");
    auto& loading = GameObject::Create("LoadingSequence").AddComponent<game::LoadingSequenceStandIn>();
    loading._onCreatePools = Asset<game::GameEvent>("OnCreatePools");
    loading._loadingEnded = Asset<game::GameEvent>("LoadingEnded");
}

}  // namespace

// In the order of the scene file, so that the objects are created in the same order.
void CodeBuiltMainGame::Build(engine::Scene& scene) {
    (void)scene;
    // The scene is not passed on; objects are made through GameObject::Create, which is given
    // none. The table comes first because BuildCollectSigns and the lookup below need its pusher.
    GameObject& table = BuildTable();
    BuildViewpoint();
    // Made before the drop system that refers to it, and tilted by the same 60 degrees as the
    // camera.
    GameObject& pointer = GameObject::Create("DropPointer");
    pointer.transform().SetLocalEulerAngles({60.0f, 0.0f, 0.0f});
    BuildPlayerProperties();
    BuildCollectSigns(table);
    BuildCollectParticles();
    GameObject::Create("ShopManager").AddComponent<game::ShopStandIn>();
    GameObject::Create("SpecialAdOffers").AddComponent<game::SpecialAdOffersStandIn>();
    GameObject& holder = GameObject::Create("Coins");
    game::ObjectPooler& pooler = BuildPooler(holder);
    game::CoinDropSystem& drop = BuildDropSystem(pooler, pointer);
    GameObject* pusher = table.FindChild("Pusher");
    // Closes the loop between the two: the manager receives drop as an argument, and drop receives
    // the finished manager here.
    drop._tableManager = BuildTableManager(pooler, pusher ? pusher->GetComponent<game::Dozer>() : nullptr, drop);
    BuildGameManager();
}

}  // namespace bench
