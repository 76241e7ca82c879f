#pragma once

#include "engine/core/Object.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Base of every variable asset and event channel: a named object that lives outside the
// scenes, from the registry's load to its unload. Being an engine Object, handles to it
// (engine::Ref) and actions on it go quiet once it is destroyed.
class DataAsset : public engine::Object {
public:
    explicit DataAsset(std::string name) : engine::Object(std::move(name)) {}
    DataAsset(const DataAsset&) = delete;

    // The type name used in data/assets.json.
    virtual std::string_view TypeName() const = 0;

    // The load hook: the registry calls it for every asset, in file order, once all are built.
    virtual void OnLoad() {}
    // The unload hook: at the registry's unload, before the assets are destroyed.
    virtual void OnUnload() {}

    // The current value for the state dump; channels hold none.
    virtual std::optional<nlohmann::ordered_json> ValueToJson() const { return std::nullopt; }
};

}  // namespace game
