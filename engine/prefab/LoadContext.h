#pragma once

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry;
class GameObject;
class Object;

using JsonNode = nlohmann::ordered_json;

// What one file being built needs while its values are read: where it came from (for the
// log lines), the objects its paths start from, and the references that can only be
// resolved once the whole tree exists. Lives for the build of one file.
class LoadContext {
public:
    LoadContext(std::string source, ComponentRegistry& registry) : source_(std::move(source)), registry_(registry) {}
    LoadContext(const LoadContext&) = delete;
    LoadContext& operator=(const LoadContext&) = delete;

    const std::string& source() const { return source_; }
    ComponentRegistry& registry() const { return registry_; }

    // Where the value being read sits ("Table/Pusher: Dozer._coinPusherSpeed"): the object's
    // path, then the names entered below it. Put together only when a line needs it, since
    // nearly every value reads without one.
    std::string location() const;
    // The object being read ("" for a prefab's root); what was entered is left.
    void SetObject(std::string_view path);
    // Back to a location taken earlier with location() (a deferred check).
    void SetLocation(std::string location) {
        object_ = std::move(location);
        names_.clear();
    }

    // A name below the object (a component type, a field, a record's member) for as long as
    // the scope lives. `name` must outlive the scope.
    class Scope {
    public:
        Scope(LoadContext& context, std::string_view name) : context_(context) { context_.names_.push_back(name); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { context_.names_.pop_back(); }

    private:
        LoadContext& context_;
    };
    Scope Enter(std::string_view name) { return Scope(*this, name); }

    // One warning line naming the file and the location.
    template <class... Args>
    void Warn(fmt::format_string<Args...> format, Args&&... args) const {
        Log::Warning("{}: {}: {}", source_, location(), fmt::format(format, std::forward<Args>(args)...));
    }

    // The objects that paths start from: a prefab's root, or a scene file's top objects.
    void AddRoot(GameObject& root) { roots_.push_back(&root); }
    // Paths of a scene file start with the name of one of its top objects.
    void MarkSceneFile() { sceneFile_ = true; }
    // An object by path: in a prefab "" or "." is its root and "A/B" a descendant; in a
    // scene the first name is one of the file's top objects. Null when there is none.
    GameObject* FindObject(std::string_view path) const;

    // Resolution that waits until every object of the file exists.
    void Defer(std::function<void()> resolve) { deferred_.push_back(std::move(resolve)); }
    void ResolveDeferred();

    // An object given by name by the game's data (a variable asset), or null.
    Object* FindAsset(std::string_view name) const;

    // True while a file of that name is being built further up (a prefab inside itself).
    bool IsBuilding(std::string_view resource) const;
    void SetParent(const LoadContext* parent) { parent_ = parent; }
    int Depth() const { return parent_ ? parent_->Depth() + 1 : 0; }
    std::string Chain() const;

private:
    std::string source_;
    ComponentRegistry& registry_;
    std::string object_;
    std::vector<std::string_view> names_;
    std::vector<GameObject*> roots_;
    std::vector<std::function<void()>> deferred_;
    const LoadContext* parent_ = nullptr;
    bool sceneFile_ = false;
};

}  // namespace engine
