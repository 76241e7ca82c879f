/*
 * Turns JSON descriptions into trees of game objects and keeps an inactive template per resource
 * name, from which active copies are made. Spawn gets its template from Load, which parses and
 * builds it on first use; FillNode and BuildNode call each other to go down through the children.
 * Optional fields fall back to defaults, while a missing required field throws, and Load turns an
 * exception from FillNode into a log line and null.
 */
#include "game/table/PrefabLibrary.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/GlmJson.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"

#include <map>
#include <stdexcept>
#include <string>

namespace game {
namespace {
using Document = nlohmann::ordered_json;

// The transparent comparison lets find take a string_view without making a string. An entry can
// outlive its object, so a key that is present does not prove that the template still exists.
engine::RegisteredStatic<std::map<std::string, engine::Ref<engine::GameObject>, std::less<>>> s_templates;

// Only an absent field gives the fallback. A field written as null is present, so for a number, a
// flag or a string get throws instead.
template <class T>
T ValueOr(const Document& node, const char* name, T fallback) {
    return node.contains(name) ? node.at(name).get<T>() : fallback;
}

void ApplyTransform(const Document& node, engine::GameObject& object) {
    engine::Transform& transform = object.transform();
    transform.SetLocalPosition(ValueOr(node, "position", glm::vec3(0.0f)));
    transform.SetLocalEulerAngles(ValueOr(node, "rotation", glm::vec3(0.0f)));
    transform.SetLocalScale(ValueOr(node, "scale", glm::vec3(1.0f)));
}

void AddRigidbody(const Document& description, engine::GameObject& object) {
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetMass(ValueOr(description, "mass", 1.0f));
    body.SetIsKinematic(ValueOr(description, "isKinematic", false));
    body.SetDrag(ValueOr(description, "linearDamping", 0.0f));
    body.SetAngularDrag(ValueOr(description, "angularDamping", 0.05f));
    // When the flag is absent or false the body keeps the detection mode it was created with.
    if (ValueOr(description, "continuousCollision", false)) {
        body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    }
}

// The type and the dimensions have no defaults: at throws when one is missing, and an unknown type
// throws too, so a shape never gets a guessed size.
engine::Collider& AddShape(const Document& description, engine::GameObject& object) {
    const std::string type = description.at("type").get<std::string>();
    if (type == "box") {
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(description.at("size").get<glm::vec3>());
        return box;
    }
    if (type == "sphere") {
        auto& sphere = object.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(description.at("radius").get<float>());
        return sphere;
    }
    if (type == "cylinder") {
        auto& cylinder = object.AddComponent<engine::CylinderCollider>();
        cylinder.SetRadius(description.at("radius").get<float>());
        cylinder.SetHeight(description.at("height").get<float>());
        return cylinder;
    }
    throw std::invalid_argument("unknown collider type '" + type + "'");
}

void AddCollider(const Document& description, engine::GameObject& object) {
    engine::Collider& collider = AddShape(description, object);
    collider.SetCenter(ValueOr(description, "center", glm::vec3(0.0f)));
    collider.SetIsTrigger(ValueOr(description, "isTrigger", false));
    // Friction and bounciness fall back to the new collider's own values, which is why the shape
    // has to be made before these are read.
    collider.SetFriction(ValueOr(description, "friction", collider.friction()));
    collider.SetBounciness(ValueOr(description, "bounciness", collider.bounciness()));
}

void AddCamera(const Document& description, engine::GameObject& object) {
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetFieldOfView(ValueOr(description, "fieldOfView", camera.fieldOfView()));
    camera.SetClipPlanes(ValueOr(description, "nearClipPlane", camera.nearClipPlane()),
                         ValueOr(description, "farClipPlane", camera.farClipPlane()));
}

// Declared ahead because FillNode builds children through it, while its own body calls FillNode.
engine::GameObject& BuildNode(const Document& node, engine::GameObject* parent);

void FillNode(const Document& node, engine::GameObject& object) {
    object.SetTag(ValueOr<std::string>(node, "tag", "Untagged"));
    object.SetLayer(ValueOr(node, "layer", 0));
    ApplyTransform(node, object);
    if (node.contains("rigidbody")) AddRigidbody(node.at("rigidbody"), object);
    if (node.contains("collider")) AddCollider(node.at("collider"), object);
    if (node.contains("camera")) AddCamera(node.at("camera"), object);
    if (node.contains("children")) {
        // Each child is finished with its whole subtree before the next sibling starts, so
        // siblings are created in the order of the file.
        for (const Document& child : node.at("children")) BuildNode(child, &object);
    }
}

engine::GameObject& BuildNode(const Document& node, engine::GameObject* parent) {
    engine::GameObject& object = engine::GameObject::Create(node.at("name").get<std::string>(), parent);
    // Done before FillNode, so an inactive node is already off when its components and children
    // are attached.
    if (!ValueOr(node, "active", true)) object.SetActive(false);
    FillNode(node, object);
    return object;
}
}  // namespace

// Unlike Load, this caches nothing, needs a "name" on the top node and obeys that node's "active"
// flag.
engine::GameObject& PrefabLibrary::Build(const nlohmann::ordered_json& node, engine::GameObject* parent) {
    return BuildNode(node, parent);
}

engine::GameObject* PrefabLibrary::Load(std::string_view resourceName) {
    auto& templates = *s_templates;
    auto found = templates.find(resourceName);
    if (found != templates.end()) {
        // If the template has been destroyed, the reference is empty and the code goes on to build
        // it again; the new one then replaces the old entry.
        if (engine::GameObject* cached = found->second.Get()) return cached;
    }
    // A failed load is not remembered, so the next request for the same name reads the resource
    // again.
    std::optional<std::string> text = engine::Resources::LoadText(resourceName);
    if (!text) return nullptr;
    std::optional<Document> document = engine::Json::Parse(*text, resourceName);
    if (!document) return nullptr;
    engine::GameObject& root =
        engine::GameObject::Create(ValueOr<std::string>(*document, "name", std::string(resourceName)));
    // A template never wakes: it is switched off before anything is attached to it.
    root.SetActive(false);
    try {
        FillNode(*document, root);
    } catch (const std::exception& error) {
        // The catch covers both JSON errors and an unknown collider type. Destroying the root
        // takes the children built so far with it, so no partial tree stays in the scene.
        engine::Log::Error("Prefab {} cannot be built: {}", resourceName, error.what());
        engine::Destroy(root);
        return nullptr;
    }
    // Stored only once the whole tree is built, so a later call can never find a half-made
    // template.
    templates[std::string(resourceName)] = engine::Ref<engine::GameObject>(root);
    return &root;
}

engine::GameObject* PrefabLibrary::Spawn(std::string_view resourceName, engine::Transform* parent) {
    engine::GameObject* prefab = Load(resourceName);
    if (!prefab) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*prefab, parent);
    // The copy takes over the template's inactive state and has to be switched on here, whatever
    // "active" says at the top of the file.
    copy.SetActive(true);
    return &copy;
}

}  // namespace game
