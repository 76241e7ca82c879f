/*
 * Builds trees of game objects from JSON documents, either as cached, inactive prefab templates or
 * as the objects of a scene file. Each file gets its own LoadContext and NodeBuilder; the builder
 * walks the nodes recursively and applies settings, then components, then children. A node that
 * names a prefab has that document built under a nested context, then receives its own settings
 * and overrides. Parent links between contexts reveal a prefab that contains itself. Roots must be
 * added before ResolveDeferred runs, and that call must come before the context ends, because
 * deferred references capture it.
 */
#include "engine/prefab/PrefabLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/StaticRegistry.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/FieldCodec.h"

#include <map>
#include <string>

namespace engine {
namespace {
// Templates by resource name, filled and searched by PrefabLoader::Load. The transparent
// std::less<> lets a string_view be looked up without making a string.
engine::RegisteredStatic<std::map<std::string, Ref<GameObject>, std::less<>>> s_templates;

// The members an object node may have. Settings are applied in the one walk over a node's
// members; the others are read where they are needed.
enum class Member { Name, Active, Prefab, Overrides, Components, Children, Tag, Layer, Position, Rotation, Scale, Unknown };

constexpr std::pair<std::string_view, Member> kMembers[] = {
    {"name", Member::Name},         {"active", Member::Active},     {"prefab", Member::Prefab},
    {"overrides", Member::Overrides}, {"components", Member::Components}, {"children", Member::Children},
    {"tag", Member::Tag},           {"layer", Member::Layer},       {"position", Member::Position},
    {"rotation", Member::Rotation}, {"scale", Member::Scale},
};

// Names must match exactly, case included. Fill warns about Unknown, while overrides pass over it
// silently.
Member MemberOf(std::string_view key) {
    for (const auto& [name, member] : kMembers) {
        if (key == name) return member;
    }
    return Member::Unknown;
}

// "Table" and "Pusher" give "Table/Pusher". A prefab's root has the path "", so its children's
// paths begin with their own names, which is the form FindObject expects inside a prefab.
std::string ChildPath(std::string_view parentPath, std::string_view name) {
    return parentPath.empty() ? std::string(name) : std::string(parentPath) + "/" + std::string(name);
}

// Turns the nodes of one file into objects. It holds no state but the context, which must outlive
// it; a nested prefab gets a builder of its own, so its warnings and paths refer to its own file.
class NodeBuilder {
public:
    explicit NodeBuilder(LoadContext& context) : context_(context) {}

    // A new object for `node` under `parent`; null when the node is not an object.
    GameObject* Build(const JsonNode& node, GameObject* parent, const std::string& parentPath, int depth) {
        if (!node.is_object()) {
            context_.SetObject(parentPath);
            context_.Warn("an object must be a JSON object, not {}; skipped", node.type_name());
            return nullptr;
        }
        // The file's top objects have depth 0 and each level of children adds one, so a depth
        // equal to the limit is still built.
        if (depth > PrefabLoader::kMaxObjectDepth) {
            context_.SetObject(parentPath);
            context_.Warn("objects nest deeper than {}; the deeper ones are skipped", PrefabLoader::kMaxObjectDepth);
            return nullptr;
        }
        if (node.contains("prefab")) return BuildInstance(node, parent, parentPath, depth);
        GameObject& object = GameObject::Create(NameOf(node, "GameObject", parentPath), parent);
        // Switched off before Fill, so the components are attached to an object that is already
        // inactive.
        if (!ReadActive(node)) object.SetActive(false);
        Fill(node, object, ChildPath(parentPath, object.name()), depth);
        return &object;
    }

    // Everything of `node` but its name and active flag, onto `object`: its settings, then its
    // components, then its children.
    void Fill(const JsonNode& node, GameObject& object, const std::string& path, int depth) {
        // Building a child moves the context to that child's path, so each Fill sets its own path
        // before it reads anything.
        context_.SetObject(path);
        const JsonNode* components = nullptr;
        const JsonNode* children = nullptr;
        // Components and children are only remembered during the walk. Wherever they stand in the
        // node, they are handled after all the settings.
        for (const auto& [key, value] : node.items()) {
            const Member member = MemberOf(key);
            if (member == Member::Components) components = &value;
            if (member == Member::Children) children = &value;
            if (member == Member::Unknown) context_.Warn("unknown member \"{}\"; ignored", key);
            ApplySetting(member, key, value, object);
        }
        // Components are read before the children exist, so a component's path to a child is
        // normally not found at first and waits for ResolveDeferred.
        if (const JsonNode* list = ListOf(components, "components", path)) AddComponents(*list, object, path);
        if (const JsonNode* list = ListOf(children, "children", path)) {
            for (const JsonNode& child : *list) Build(child, &object, path, depth + 1);
        }
    }

private:
    // A missing name gives the fallback silently; a name that is not text gives it with a warning.
    // The warning is placed at the parent, since the object has no path of its own yet.
    std::string NameOf(const JsonNode& node, const char* fallback, const std::string& parentPath) {
        auto name = node.find("name");
        if (name != node.end() && name->is_string()) return name->get<std::string>();
        context_.SetObject(parentPath);
        if (name != node.end()) context_.Warn("name must be text; called {}", fallback);
        return fallback;
    }

    bool ReadActive(const JsonNode& node) {
        bool active = true;
        if (auto it = node.find("active"); it != node.end() && !FieldCodec<bool>::Read(*it, active, context_)) {
            context_.Warn("active must be true or false; kept true");
        }
        return active;
    }

    // `value` comes in as the current setting. A codec may warn about an out-of-range number,
    // leave `value` alone and still return true; `apply` then writes the current setting back.
    // Only a wrong type skips `apply`.
    template <class V, class Apply>
    void Setting(const JsonNode& node, std::string_view key, V value, Apply apply) {
        if (FieldCodec<V>::Read(node, value, context_)) {
            apply(value);
        } else {
            context_.Warn("{} has the wrong type ({}); ignored", key, node.type_name());
        }
    }

    // Applies a tag, layer or local pose member to `object`; other members are left.
    void ApplySetting(Member member, std::string_view key, const JsonNode& value, GameObject& object) {
        Transform& transform = object.transform();
        switch (member) {
            case Member::Tag:
                return Setting(value, key, object.tag(), [&](const std::string& tag) { object.SetTag(tag); });
            case Member::Layer:
                return Setting(value, key, object.layer(), [&](int layer) {
                    // The codec checks only that the number fits its type, so the layer range is
                    // checked here: 31 is set, 32 is refused and the old layer stays.
                    if (layer < 0 || layer > 31) {
                        context_.Warn("layer {} is not from 0 to 31; kept {}", layer, object.layer());
                        return;
                    }
                    object.SetLayer(layer);
                });
            case Member::Position:
                return Setting(value, key, transform.localPosition(), [&](glm::vec3 v) { transform.SetLocalPosition(v); });
            case Member::Rotation:
                // The zero start value never reaches the transform, because a three-axis vector is
                // read whole or refused: {"x": 90} alone is a wrong type and changes nothing.
                return Setting(value, key, glm::vec3(0.0f), [&](glm::vec3 v) { transform.SetLocalEulerAngles(v); });
            case Member::Scale:
                return Setting(value, key, transform.localScale(), [&](glm::vec3 v) { transform.SetLocalScale(v); });
            default:
                return;
        }
    }

    // `list` when it is a list; null when absent or not a list (said).
    const JsonNode* ListOf(const JsonNode* list, const char* key, const std::string& path) {
        // An absent list passes through as null without a warning. The path is set again before
        // warning because work on components or children may have moved the context elsewhere.
        if (!list || list->is_array()) return list;
        context_.SetObject(path);
        context_.Warn("{} must be a list; ignored", key);
        return nullptr;
    }

    void AddComponents(const JsonNode& components, GameObject& object, const std::string& path) {
        for (const JsonNode& description : components) {
            context_.SetObject(path);
            const ComponentType* type = TypeOf(description, "type");
            if (!type) continue;
            // AddTo runs first, so the component is already on the object when its fields are
            // read. A component of unknown type is skipped and the rest of the list goes on.
            type->Configure(type->AddTo(object), description, context_, path, {"type"});
        }
    }

    const ComponentType* TypeOf(const JsonNode& description, const char* key) {
        // For a description that is not an object, end() only gives `name` a value; the first test
        // below then stops before `name` is used.
        auto name = description.is_object() ? description.find(key) : description.end();
        if (!description.is_object() || name == description.end() || !name->is_string()) {
            context_.Warn("a component needs \"{}\" naming its type; skipped", key);
            return nullptr;
        }
        const ComponentType* type = context_.registry().Find(name->get<std::string>());
        if (!type) context_.Warn("unknown component type \"{}\"; skipped", name->get<std::string>());
        return type;
    }

    GameObject* BuildInstance(const JsonNode& node, GameObject* parent, const std::string& parentPath, int depth) {
        context_.SetObject(parentPath);
        const JsonNode& resourceNode = node.at("prefab");
        if (!resourceNode.is_string()) {
            context_.Warn("prefab must name a resource; skipped");
            return nullptr;
        }
        const std::string resource = resourceNode.get<std::string>();
        // Checked before the document is built, since a prefab that contains itself would
        // otherwise recurse. If A holds B and B holds A, the inner A is skipped with the chain "A
        // → B → A".
        if (context_.IsBuilding(resource)) {
            context_.Warn("prefab {} contains itself ({} → {}); skipped", resource, context_.Chain(), resource);
            return nullptr;
        }
        // A file with no parent has depth 0. With a limit of 2, files at depths 0 and 1 may still
        // open a prefab, and one at depth 2 may not.
        if (context_.Depth() >= PrefabLoader::kMaxPrefabDepth) {
            context_.Warn("prefabs nest deeper than {}; {} is skipped", PrefabLoader::kMaxPrefabDepth, resource);
            return nullptr;
        }
        const JsonNode* document = context_.registry().Document(resource);
        if (!document || !document->is_object()) {
            context_.Warn("prefab {} is missing or not an object tree; skipped", resource);
            return nullptr;
        }
        // The object depth is handed on, so nesting inside the prefab counts from the place of the
        // instance and not from zero.
        GameObject* instance = BuildInstanceRoot(resource, *document, parent, depth);
        // Without a name in the node the instance keeps the prefab's own. The path is formed after
        // this choice, so warnings and overrides show the final name.
        const std::string name = node.contains("name") ? NameOf(node, "GameObject", parentPath) : instance->name();
        instance->SetName(name);
        if (!ReadActive(node)) instance->SetActive(false);
        const std::string path = ChildPath(parentPath, name);
        Fill(node, *instance, path, depth);
        // Overrides come after Fill, so they can also reach components and children that this node
        // added to the instance.
        ApplyOverrides(node, *instance, path);
        return instance;
    }

    // The prefab's own tree, built with a context of its own: its paths start at its root.
    GameObject* BuildInstanceRoot(const std::string& resource, const JsonNode& document, GameObject* parent,
                                  int depth) {
        LoadContext inner(resource, context_.registry());
        // The link lets IsBuilding, Depth and Chain see the files further out.
        inner.SetParent(&context_);
        NodeBuilder builder(inner);
        GameObject& root = GameObject::Create(builder.NameOf(document, "GameObject", ""), parent);
        if (!builder.ReadActive(document)) root.SetActive(false);
        // Added before Fill, so a path to an object built earlier in this prefab resolves at once
        // instead of being deferred.
        inner.AddRoot(root);
        builder.Fill(document, root, "", depth);
        // Must run while `inner` lives, since deferred references capture it. The tree holds only
        // the prefab's own objects at this point, and the outer node's overrides are applied
        // later.
        inner.ResolveDeferred();
        return &root;
    }

    void ApplyOverrides(const JsonNode& node, GameObject& instance, const std::string& path) {
        auto found = node.find("overrides");
        if (const JsonNode* overrides = ListOf(found == node.end() ? nullptr : &*found, "overrides", path)) {
            for (const JsonNode& entry : *overrides) ApplyOverride(entry, instance, path);
        }
    }

    void ApplyOverride(const JsonNode& entry, GameObject& instance, const std::string& path) {
        context_.SetObject(path);
        std::string target;
        // A missing path leaves `target` empty, which means the instance itself; a path that is
        // not text skips the whole entry.
        if (!entry.is_object() || (entry.contains("path") && !FieldCodec<std::string>::Read(entry["path"], target, context_))) {
            context_.Warn("an override needs an object with a text \"path\"; skipped");
            return;
        }
        GameObject* object = target.empty() || target == "." ? &instance : instance.FindChild(target);
        const std::string targetPath = target.empty() ? path : ChildPath(path, target);
        if (!object) {
            context_.Warn("override of {}: no such object in the instance; skipped", target);
            return;
        }
        // An entry does one of two jobs: without "component" it changes the object's active flag
        // and settings, with it only that component's fields.
        if (!entry.contains("component")) {
            if (entry.contains("active")) object->SetActive(ReadActive(entry));
            context_.SetObject(targetPath);
            // Members that are not settings, "path" and "active" among them, fall to the default
            // case and do nothing.
            for (const auto& [key, value] : entry.items()) ApplySetting(MemberOf(key), key, value, *object);
            return;
        }
        const ComponentType* type = TypeOf(entry, "component");
        if (!type) return;
        Component* component = type->FindOn(*object);
        if (!component) {
            context_.Warn("override of {}: it has no {}; skipped", targetPath, type->name());
            return;
        }
        // The listed names are the members of the entry that this method has already read itself.
        type->Configure(*component, entry, context_, targetPath, {"path", "component"});
    }

    LoadContext& context_;
};
}  // namespace

namespace detail {
// Passing the context on as the outer one makes the file that holds the reference part of the
// chain Load checks for cycles.
GameObject* PrefabTemplate(std::string_view resource, LoadContext& context) {
    return PrefabLoader::Load(resource, &context);
}
}  // namespace detail

GameObject* PrefabLoader::Load(std::string_view resource) { return Load(resource, nullptr); }

// Tries the cache first, then builds from the registry's document. `outer` is the context of the
// file whose reference asked for the template, or null for a direct call. A failed load is not
// cached, so the next call tries again.
GameObject* PrefabLoader::Load(std::string_view resource, const LoadContext* outer) {
    auto& templates = *s_templates;
    if (auto found = templates.find(resource); found != templates.end()) {
        // A Ref that no longer yields an object falls through; the template is built again and its
        // entry replaced.
        if (GameObject* cached = found->second.Get()) return cached;
    }
    ComponentRegistry* registry = ComponentRegistry::Current();
    if (!registry) {
        Log::Error("Prefab {}: no component registry is installed", resource);
        return nullptr;
    }
    // A template enters the cache only when finished, so one still being built is not found above.
    // Without this test a prefab with a reference to itself would load itself without end.
    if (outer && outer->IsBuilding(resource)) {
        Log::Warning("Prefab {} refers to itself ({} → {}); the reference starts empty", resource, outer->Chain(),
                     resource);
        return nullptr;
    }
    const JsonNode* document = registry->Document(resource);
    if (!document) return nullptr;
    if (!document->is_object()) {
        Log::Error("Prefab {} is not an object tree ({}); nothing is built", resource, document->type_name());
        return nullptr;
    }
    LoadContext context(std::string(resource), *registry);
    context.SetParent(outer);
    auto name = document->find("name");
    // A template is an asset, not part of a scene: it lives in the persistent scene, so a
    // scene that loads again copies it without building it anew. It never wakes: it is
    // switched off before anything is attached to it.
    GameObject& root = Runtime::Current().scenes().Persistent().CreateObject(
        name != document->end() && name->is_string() ? name->get<std::string>() : std::string(resource));
    root.SetActive(false);
    context.AddRoot(root);
    // Fill leaves the active flag alone, so the root stays switched off. Object depth starts at
    // zero here, as a template hangs under no other object.
    NodeBuilder(context).Fill(*document, root, "", 0);
    context.ResolveDeferred();
    templates[std::string(resource)] = Ref<GameObject>(root);
    return &root;
}

GameObject* PrefabLoader::Spawn(std::string_view resource, Transform* parent) {
    GameObject* prefab = Load(resource);
    if (!prefab) return nullptr;
    GameObject& copy = Instantiate(*prefab, parent);
    // Templates are kept switched off, so the copy is switched on explicitly.
    copy.SetActive(true);
    return &copy;
}

// False means that nothing was built. True means that the list was walked, even if single nodes
// were skipped with a warning.
bool PrefabLoader::BuildScene(std::string_view resource) {
    ComponentRegistry* registry = ComponentRegistry::Current();
    if (!registry) {
        Log::Error("Scene {}: no component registry is installed", resource);
        return false;
    }
    const JsonNode* document = registry->Document(resource);
    if (!document) return false;
    auto objects = document->is_object() ? document->find("objects") : document->end();
    if (!document->is_object() || objects == document->end() || !objects->is_array()) {
        Log::Error("Scene {} needs {{\"objects\": [...]}}; nothing is built", resource);
        return false;
    }
    LoadContext context(std::string(resource), *registry);
    context.MarkSceneFile();
    NodeBuilder builder(context);
    for (const JsonNode& node : *objects) {
        // A top object becomes a root only once it is complete, so paths into it from its own
        // components normally wait for ResolveDeferred. Skipped nodes give null and are not added.
        if (GameObject* object = builder.Build(node, nullptr, "", 0)) context.AddRoot(*object);
    }
    // Runs after the last top object, so references may point forwards or across to any object of
    // the file.
    context.ResolveDeferred();
    return true;
}

}  // namespace engine
