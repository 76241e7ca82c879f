#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/RuntimeModule.h"
#include "engine/prefab/ComponentType.h"
#include "engine/prefab/ComponentTypeBuilder.h"
#include "engine/prefab/NameHash.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Object;

// Every component type that data may name, with its fields, and what the data files refer
// to: the game's data assets (through a resolver the game installs) and the parsed files,
// read once. A runtime module: one per runtime, filled at start by the registration
// functions of the engine and of the game.
class ComponentRegistry final : public RuntimeModule {
public:
    using AssetResolver = std::function<Object*(std::string_view name)>;

    // The current runtime's registry, or null when none is installed.
    static ComponentRegistry* Current();

    // Registers T under `name` (a second registration of the name replaces the first).
    template <class T>
    ComponentTypeBuilder<T> Add(std::string name) {
        auto type = std::make_unique<ComponentType>(
            name, [](GameObject& object) -> Component& { return object.AddComponent<T>(); },
            [](GameObject& object) -> Component* { return object.GetComponent<T>(); });
        ComponentType& added = *type;
        types_.insert_or_assign(std::move(name), std::move(type));
        return ComponentTypeBuilder<T>(added);
    }

    const ComponentType* Find(std::string_view name) const;

    void SetAssetResolver(AssetResolver resolver) { assetResolver_ = std::move(resolver); }
    Object* FindAsset(std::string_view name) const { return assetResolver_ ? assetResolver_(name) : nullptr; }

    // A data file parsed once: null (logged once) when it is missing or malformed.
    const JsonNode* Document(std::string_view resource);

private:
    std::unordered_map<std::string, std::unique_ptr<ComponentType>, NameHash, std::equal_to<>> types_;
    AssetResolver assetResolver_;
    std::map<std::string, std::optional<JsonNode>, std::less<>> documents_;
};

}  // namespace engine
