#pragma once

#include "engine/prefab/LoadContext.h"
#include "engine/prefab/NameHash.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;

// A component type as data knows it: its name, how to add one to an object, how to find
// one already there, and its fields (configured values and references) by name.
class ComponentType {
public:
    using Factory = std::function<Component&(GameObject&)>;
    using Finder = std::function<Component*(GameObject&)>;
    using Reader = std::function<bool(const JsonNode&, Component&, LoadContext&)>;
    struct Field {
        std::string name;
        Reader read;
    };

    ComponentType(std::string name, Factory factory, Finder finder)
        : name_(std::move(name)), factory_(std::move(factory)), finder_(std::move(finder)) {}

    const std::string& name() const { return name_; }
    Component& AddTo(GameObject& object) const { return factory_(object); }
    Component* FindOn(GameObject& object) const { return finder_(object); }

    using Validator = std::function<void(Component&, LoadContext&)>;

    void AddField(std::string name, Reader read) {
        std::string key = name;
        fields_.insert_or_assign(std::move(key), Field{std::move(name), std::move(read)});
    }
    void AddValidator(Validator validator) { validators_.push_back(std::move(validator)); }
    const Field* FindField(std::string_view name) const;

    // Reads every member of `node` but `skip` into `component`: an unknown field or one of
    // the wrong type is a warning naming the file, the object and the field; the rest
    // still loads and the component keeps its defaults for what was not read. The type's
    // checks run last.
    void Configure(Component& component, const JsonNode& node, LoadContext& context, std::string_view objectPath,
                   std::initializer_list<std::string_view> skip) const;

private:
    std::string name_;
    Factory factory_;
    Finder finder_;
    std::unordered_map<std::string, Field, NameHash, std::equal_to<>> fields_;
    std::vector<Validator> validators_;
};

}  // namespace engine
