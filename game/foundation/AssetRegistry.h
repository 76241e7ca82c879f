#pragma once

#include "engine/core/Log.h"
#include "engine/core/RuntimeModule.h"
#include "game/foundation/DataAsset.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Owns every variable asset and event channel, built from data/assets.json:
//
//   {"assets": [{"name": "PlayerCoins", "type": "IntVariable", "value": 100,
//                "initializable": false, "_debug": false}, ...]}
//
// Loading builds them all, then runs each one's load hook (OnAppStart) in file order;
// Unload (or destruction) runs the unload hooks (OnAppEnd) in file order and destroys
// them. A malformed entry is logged and skipped (a bad value falls back to the type's
// default); a malformed file is logged and loads nothing.
class AssetRegistry final : public engine::RuntimeModule {
public:
    // The resource name of the file under the data root.
    static constexpr std::string_view kResourceName = "assets";

    AssetRegistry() = default;
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;
    ~AssetRegistry() override;

    // The current runtime's registry, or null.
    static AssetRegistry* Current();

    // Each returns false (with a log line) when nothing could be loaded. A registry loads
    // once; Unload before loading again.
    bool Load();
    bool LoadFile(const std::filesystem::path& path);
    bool LoadText(std::string_view text, std::string_view source);
    void Unload();
    bool IsLoaded() const { return loaded_; }

    // The asset of that name and type; a missing name or another type is logged and gives null.
    template <class T>
    T* Get(std::string_view name) const;
    // The same without logging, for optional assets.
    DataAsset* Find(std::string_view name) const;

    // In file order.
    const std::vector<std::unique_ptr<DataAsset>>& Assets() const { return assets_; }

    // {"PlayerCoins": 100, "GamePlayPause": false, ...}: every asset that holds a value, in
    // file order.
    nlohmann::ordered_json ValuesToJson() const;
    // [{"name": "CollectEvent", "type": "IntGameEvent"}, ...]: the channels.
    nlohmann::ordered_json ChannelsToJson() const;

private:
    void AddEntry(const nlohmann::ordered_json& entry, std::size_t index, std::string_view source);

    std::vector<std::unique_ptr<DataAsset>> assets_;
    std::map<std::string, DataAsset*, std::less<>> byName_;
    bool loaded_ = false;
};

template <class T>
T* AssetRegistry::Get(std::string_view name) const {
    DataAsset* asset = Find(name);
    if (!asset) {
        engine::Log::Error("AssetRegistry: no asset named '{}'", name);
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(asset);
    if (!typed) {
        std::string_view wanted = "another type";
        if constexpr (requires { T::kTypeName; }) wanted = T::kTypeName;
        engine::Log::Error("AssetRegistry: asset '{}' is of type {}, not {}", name, asset->TypeName(), wanted);
    }
    return typed;
}

}  // namespace game
