/*
 * Builds a TableLayout from the game's JSON prefabs and scene, starting from the struct's defaults
 * and overwriting them part by part. Load runs the Apply functions through ApplyFile, which hands
 * each a copy of the layout and keeps that copy only if the function finishes without throwing.
 * Order matters: the pusher's stroke is measured from the rest position that ApplyTable stores.
 * The lookups throw short phrases that ApplyFile prints after the file's path. Differences stands
 * apart from loading and compares two layouts through one list of named getters.
 */
#include "GameTableLayout.h"

#include "game/table/CoinDropSystem.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace bench {
namespace {

using Json = nlohmann::json;

// Taps keep this far (units) inside the accepted area, as the game's autoplayer does: the
// area's bounds are exclusive.
constexpr float kTapMargin = 0.25f;

Json ReadJson(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot be opened");
    return Json::parse(file);
}

// A missing or non-numeric component throws, so a half-written vector fails its whole part instead
// of reading as zero.
glm::vec3 Vec3(const Json& value) {
    return {value.at("x").get<float>(), value.at("y").get<float>(), value.at("z").get<float>()};
}

// Only an absent key gives zero; a key that is there must hold all three components.
glm::vec3 Vec3Or(const Json& object, const char* key) { return object.contains(key) ? Vec3(object[key]) : glm::vec3(0.0f); }

// A box collider of the table prefab in the table's frame.
struct Box {
    glm::vec3 center;
    glm::vec3 half;

    float Top() const { return center.y + half.y; }
    float Bottom() const { return center.y - half.y; }
};

// The component of `type` on an object of a prefab or scene, or null.
const Json* FindComponent(const Json& object, std::string_view type) {
    // Indexing a const Json with a missing key is undefined behaviour, hence the check before the
    // loop.
    if (!object.contains("components")) return nullptr;
    for (const Json& component : object["components"]) {
        // The first match wins. The pointer leads into the parsed document and is good only while
        // that document lives.
        if (component.value("type", "") == type) return &component;
    }
    return nullptr;
}

// Looks at direct children only and returns a reference into `parent`, which must outlive it.
const Json& FindChild(const Json& parent, std::string_view name) {
    for (const Json& child : parent.at("children")) {
        if (child.value("name", "") == name) return child;
    }
    throw std::runtime_error(fmt::format("has no {}", name));
}

// Adds the child's position and the collider's own offset, and halves the full size. With position
// y -0.5, no offset and size y 1, Top() is 0 and Bottom() is -1. Rotation and scale are not read,
// so the sum holds for children that have neither.
Box FindBox(const Json& table, std::string_view name) {
    const Json& child = FindChild(table, name);
    const Json* collider = FindComponent(child, "BoxCollider");
    if (!collider) throw std::runtime_error(fmt::format("{} has no box collider", name));
    return {Vec3Or(child, "position") + Vec3Or(*collider, "center"), 0.5f * Vec3(collider->at("size"))};
}

void ApplyTable(const Json& table, TableLayout& layout) {
    // With the table at the origin, positions in the prefab can be used as world positions without
    // a transform.
    if (Vec3Or(table, "position") != glm::vec3(0.0f)) throw std::runtime_error("is not at the origin");
    const Box surface = FindBox(table, "Surface");
    // The layout stores a width but no centre in x, and heights and depths below are taken from y
    // = 0, so a table placed otherwise cannot be expressed.
    if (std::abs(surface.Top()) > 1e-4f || std::abs(surface.center.x) > 1e-4f) {
        throw std::runtime_error("has its surface's top off y = 0 or off centre");
    }
    layout.tableWidth = 2.0f * surface.half.x;
    // The front is the low z end and the back the high one.
    layout.tableFrontZ = surface.center.z - surface.half.z;
    layout.tableBackZ = surface.center.z + surface.half.z;
    layout.tableThickness = 2.0f * surface.half.y;

    // The benchmark's plate and walls reach equally deep; the plate's depth decides where it sits.
    const Box pusher = FindBox(table, "Pusher");
    layout.pusherHalfExtents = pusher.half;
    // Depth below the table top at y = 0, positive downwards: a plate whose bottom is at y = -0.2
    // gives 0.2.
    layout.sunkDepth = -pusher.Bottom();
    layout.pusherRestZ = pusher.center.z;

    const Box wall = FindBox(table, "RightWall");
    layout.wallThickness = 2.0f * wall.half.x;
    // Height above the table top, not the box's full height; any part of the wall below y = 0 is
    // left out.
    layout.wallHeight = wall.Top();
    layout.wallFrontZ = wall.center.z - wall.half.z;

    const Box back = FindBox(table, "BackWall");
    layout.backWallZ = back.center.z;
    layout.backWallThickness = 2.0f * back.half.z;
    layout.backWallTop = back.Top();
    // PusherTopY() has only the layout to work from, so the pusher's fields must be stored before
    // this line.
    layout.backWallGap = back.Bottom() - layout.PusherTopY();
}

// The engine gives a body's drag as 1 / (1 + drag dt) per step; Bullet's damping scales
// velocity by (1 - damping)^dt.
float BulletDamping(float drag, float step) { return 1.0f - std::pow(1.0f + drag * step, -1.0f / step); }

void ApplyCoin(const Json& coin, TableLayout& layout) {
    const Json* body = FindComponent(coin, "Rigidbody");
    if (!body) throw std::runtime_error("has no rigidbody");
    layout.coinMass = body->at("mass").get<float>();
    // Equating one step of both rules gives the damping. For drag 1 and a step of 0.02 it is 1 -
    // 1.02^-50, about 0.63, and Bullet's factor per step is then 1 / 1.02. No drag gives no
    // damping.
    layout.coinLinearDamping = BulletDamping(body->value("linearDamping", 0.0f), layout.fixedStep);
    layout.coinAngularDamping = BulletDamping(body->value("angularDamping", 0.0f), layout.fixedStep);
    // The first child with a cylinder collider supplies the shape and ends the search.
    for (const Json& child : coin.at("children")) {
        const Json* collider = FindComponent(child, "CylinderCollider");
        if (!collider) continue;
        layout.coinRadius = collider->at("radius").get<float>();
        layout.coinHeight = collider->at("height").get<float>();
        // One value stands for every collider in the bare worlds; coin on coin and coin on
        // the table top are the contacts there are most of.
        layout.friction = collider->value("friction", layout.friction);
        layout.coinRestitution = collider->value("bounciness", 0.0f);
        return;
    }
    throw std::runtime_error("has no collider");
}

// The pusher's stroke, from the Dozer on the table prefab's plate.
void ApplyDozer(const Json& table, TableLayout& layout) {
    // The Dozer must sit on the Pusher itself. The stroke is the distance from rest to threshold:
    // rest z 2 and threshold 0.5 give 1.5.
    const Json* dozer = FindComponent(FindChild(table, "Pusher"), "Dozer");
    if (!dozer) throw std::runtime_error("has no Dozer on its Pusher");
    // The plate's ends are tested in the table's frame, which is the world's.
    layout.pusherStroke = layout.pusherRestZ - dozer->at("CoinPusherMovementThreshold").get<float>();
    layout.pusherSpeed = dozer->at("_coinPusherSpeed").get<float>();
    layout.pusherRest = dozer->at("_coinPusherDelay").get<float>();
}

// Where taps are taken, from the CoinDropSystem in the game scene (a bound not given is 0,
// as in the component).
void ApplyDrop(const Json& scene, TableLayout& layout) {
    // Searches the scene's top-level objects only and takes the first drop system found.
    for (const Json& object : scene.at("objects")) {
        const Json* drop = FindComponent(object, "CoinDropSystem");
        if (!drop) continue;
        const float minX = drop->value("_minTouchPositionX", 0.0f);
        const float maxX = drop->value("_maxTouchPositionX", 0.0f);
        // One half width serves both sides of x = 0, so the nearer bound decides: bounds of -3 and
        // 2.5 give 2.5 - 0.25 = 2.25.
        layout.dropHalfWidth = std::min(-minX, maxX) - kTapMargin;
        layout.dropMinZ = drop->value("_minTouchPositionZ", 0.0f) + kTapMargin;
        layout.dropMaxZ = drop->value("_maxTouchPositionZ", 0.0f) - kTapMargin;
        layout.dropHeight = game::CoinDropSystem::kTapDropHeight;
        return;
    }
    throw std::runtime_error("has no CoinDropSystem");
}

void ApplyFile(const std::filesystem::path& path, const std::function<void(const Json&, TableLayout&)>& apply,
               TableLayout& layout) {
    // Work on a copy: a function that throws halfway has already written some fields, and mixing
    // those with the defaults would describe no real table.
    TableLayout updated = layout;
    try {
        apply(ReadJson(path), updated);
        layout = updated;
    } catch (const std::exception& error) {
        fmt::print(stderr, "bench_table: {} {}; that part of the table keeps bench/physics' values\n", path.string(),
                   error.what());
    }
}

struct Field {
    const char* name;
    std::function<float(const TableLayout&)> get;
};

// Differences sees only what is listed here, so a new layout field needs its own entry. The list
// is built once, on the first call.
const std::vector<Field>& Fields() {
    static const std::vector<Field> fields{
        {"tableWidth", [](const TableLayout& l) { return l.tableWidth; }},
        {"tableFrontZ", [](const TableLayout& l) { return l.tableFrontZ; }},
        {"tableBackZ", [](const TableLayout& l) { return l.tableBackZ; }},
        {"tableThickness", [](const TableLayout& l) { return l.tableThickness; }},
        {"wallThickness", [](const TableLayout& l) { return l.wallThickness; }},
        {"wallHeight", [](const TableLayout& l) { return l.wallHeight; }},
        {"wallFrontZ", [](const TableLayout& l) { return l.wallFrontZ; }},
        {"sunkDepth", [](const TableLayout& l) { return l.sunkDepth; }},
        {"pusherHalfExtents.x", [](const TableLayout& l) { return l.pusherHalfExtents.x; }},
        {"pusherHalfExtents.y", [](const TableLayout& l) { return l.pusherHalfExtents.y; }},
        {"pusherHalfExtents.z", [](const TableLayout& l) { return l.pusherHalfExtents.z; }},
        {"pusherRestZ", [](const TableLayout& l) { return l.pusherRestZ; }},
        {"pusherStroke", [](const TableLayout& l) { return l.pusherStroke; }},
        {"pusherSpeed", [](const TableLayout& l) { return l.pusherSpeed; }},
        {"pusherRest", [](const TableLayout& l) { return l.pusherRest; }},
        {"backWallZ", [](const TableLayout& l) { return l.backWallZ; }},
        {"backWallThickness", [](const TableLayout& l) { return l.backWallThickness; }},
        {"backWallGap", [](const TableLayout& l) { return l.backWallGap; }},
        {"backWallTop", [](const TableLayout& l) { return l.backWallTop; }},
        {"coinRadius", [](const TableLayout& l) { return l.coinRadius; }},
        {"coinHeight", [](const TableLayout& l) { return l.coinHeight; }},
        {"coinMass", [](const TableLayout& l) { return l.coinMass; }},
        {"coinLinearDamping", [](const TableLayout& l) { return l.coinLinearDamping; }},
        {"coinAngularDamping", [](const TableLayout& l) { return l.coinAngularDamping; }},
        {"friction", [](const TableLayout& l) { return l.friction; }},
        {"coinRestitution", [](const TableLayout& l) { return l.coinRestitution; }},
        {"dropHeight", [](const TableLayout& l) { return l.dropHeight; }},
        {"dropMinZ", [](const TableLayout& l) { return l.dropMinZ; }},
        {"dropMaxZ", [](const TableLayout& l) { return l.dropMaxZ; }},
        {"dropHalfWidth", [](const TableLayout& l) { return l.dropHalfWidth; }},
    };
    return fields;
}

}  // namespace

TableLayout GameTableLayout::Load(const std::filesystem::path& dataDir) {
    TableLayout layout;
    ApplyFile(dataDir / "prefabs/Table.json", ApplyTable, layout);
    // The same file is read a second time so that a missing Dozer does not discard the table's
    // measurements.
    ApplyFile(dataDir / "prefabs/Table.json", ApplyDozer, layout);
    ApplyFile(dataDir / "prefabs/SilverCoin.json", ApplyCoin, layout);
    ApplyFile(dataDir / "scenes/MainGame.json", ApplyDrop, layout);
    return layout;
}

// Lines come in the order of Fields(), and an empty result means that the listed fields match.
// Widths of 6 and 5.5 give "tableWidth: 6 (5.5)".
std::vector<std::string> GameTableLayout::Differences(const TableLayout& ours, const TableLayout& theirs) {
    std::vector<std::string> lines;
    for (const Field& field : Fields()) {
        const float a = field.get(ours);
        const float b = field.get(theirs);
        // Below what float sums of the data's decimals leave behind.
        if (std::abs(a - b) > 1e-4f) lines.push_back(fmt::format("{}: {:g} ({:g})", field.name, a, b));
    }
    return lines;
}

}  // namespace bench
