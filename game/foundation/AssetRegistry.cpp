/*
 * Turns a JSON list of named, typed entries into live assets. Load and LoadFile only fetch text;
 * LoadText parses it, has AddEntry build each asset through the factory table, and then starts
 * them all. The registry owns the assets in assets_, while byName_ holds plain pointers into them
 * for lookup, so the two must change together. A loaded registry refuses another load until Unload
 * has run.
 */
#include "game/foundation/AssetRegistry.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/FloatVariable.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/GameObjectList.h"
#include "game/foundation/GameobjectVariable.h"
#include "game/foundation/InitializeDroppableInformation.h"
#include "game/foundation/IntArrayGameEvent.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/IntVariable.h"
#include "game/foundation/PoolEvent.h"
#include "game/foundation/PoseVariable.h"
#include "game/foundation/ShakePropertiesVariable.h"
#include "game/foundation/StartMatchEvent.h"
#include "game/foundation/StringVariable.h"
#include "game/foundation/TimeVariable.h"
#include "game/foundation/Vector3Variable.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace game {
namespace {
using Json = nlohmann::ordered_json;

// One entry of assets.json, its switches already read.
struct Entry {
    // The JSON and the source are borrowed, not copied, so an Entry must not outlive the AddEntry
    // call that builds it.
    const Json& json;
    std::string name;
    std::string_view source;
    bool initializable = false;
    bool debug = false;
};

using Factory = std::function<std::unique_ptr<DataAsset>(const Entry&)>;

// The entry's "value" read as T; a missing one is T's default, a bad one is logged and
// falls back to it.
template <class T>
T ReadValue(const Entry& entry, const std::function<T(const Json&)>& read) {
    auto found = entry.json.find("value");
    if (found == entry.json.end()) return T{};
    // Catching the error here confines a bad value to its own asset; the rest of the list still
    // loads.
    try {
        return read(*found);
    } catch (const std::exception& error) {
        engine::Log::Error("AssetRegistry: {}: the value of '{}' is unusable ({}); it starts from the default",
                           entry.source, entry.name, error.what());
        return T{};
    }
}

// Serves the variable types whose constructor takes a name, a value and the two switches. The
// conversion from JSON is chosen by the variable's ValueType.
template <class V>
std::unique_ptr<DataAsset> MakeVariable(const Entry& entry) {
    using T = typename V::ValueType;
    T value = ReadValue<T>(entry, [](const Json& json) { return VariableValue<T>::FromJson(json); });
    return std::make_unique<V>(entry.name, std::move(value), entry.initializable, entry.debug);
}

// A channel is built from its name alone, so a value or switch in its entry has no effect on it.
template <class C>
std::unique_ptr<DataAsset> MakeChannel(const Entry& entry) {
    return std::make_unique<C>(entry.name);
}

// Vector3Variable is constructed without the two switches, so it needs its own factory.
std::unique_ptr<DataAsset> MakeVector3(const Entry& entry) {
    auto value = ReadValue<glm::vec3>(entry, [](const Json& json) { return json.get<glm::vec3>(); });
    return std::make_unique<Vector3Variable>(entry.name, value);
}

// The value is {"Items": [DroppableData...], "CollectablesData": [CollectableData...]}.
std::unique_ptr<DataAsset> MakeLayout(const Entry& entry) {
    struct Layout {
        std::vector<DroppableData> items;
        std::vector<CollectableData> collectables;
    };
    Layout layout = ReadValue<Layout>(entry, [](const Json& json) {
        // A missing list reads as empty. A malformed element in either list throws out of the
        // whole read, so both lists then start empty.
        return Layout{json.value("Items", Json::array()).get<std::vector<DroppableData>>(),
                      json.value("CollectablesData", Json::array()).get<std::vector<CollectableData>>()};
    });
    auto asset = std::make_unique<InitializeDroppableInformation>(entry.name, std::move(layout.items),
                                                                   entry.initializable, entry.debug);
    // The constructor takes only the droppable items, so the collectables are assigned afterwards.
    asset->CollectablesData = std::move(layout.collectables);
    return asset;
}

// The table is built on the first call and reused after that. An entry's type must match a
// kTypeName exactly, and a new asset type can be loaded only once it has a row here.
const std::map<std::string, Factory, std::less<>>& Factories() {
    static const std::map<std::string, Factory, std::less<>> factories = {
        {std::string(BoolVariable::kTypeName), MakeVariable<BoolVariable>},
        {std::string(IntVariable::kTypeName), MakeVariable<IntVariable>},
        {std::string(FloatVariable::kTypeName), MakeVariable<FloatVariable>},
        {std::string(StringVariable::kTypeName), MakeVariable<StringVariable>},
        {std::string(TimeVariable::kTypeName), MakeVariable<TimeVariable>},
        {std::string(PoseVariable::kTypeName), MakeVariable<PoseVariable>},
        {std::string(ShakePropertiesVariable::kTypeName), MakeVariable<ShakePropertiesVariable>},
        {std::string(GameobjectVariable::kTypeName), MakeVariable<GameobjectVariable>},
        {std::string(GameObjectList::kTypeName), MakeVariable<GameObjectList>},
        {std::string(Vector3Variable::kTypeName), MakeVector3},
        {std::string(InitializeDroppableInformation::kTypeName), MakeLayout},
        {std::string(GameEvent::kTypeName), MakeChannel<GameEvent>},
        {std::string(IntGameEvent::kTypeName), MakeChannel<IntGameEvent>},
        {std::string(IntArrayGameEvent::kTypeName), MakeChannel<IntArrayGameEvent>},
        {std::string(PoolEvent::kTypeName), MakeChannel<PoolEvent>},
        {std::string(StartMatchEvent::kTypeName), MakeChannel<StartMatchEvent>},
    };
    return factories;
}

// A missing switch is false; one that is not a bool is logged and taken as false.
bool ReadSwitch(const Json& entry, const char* key, std::string_view name, std::string_view source) {
    auto found = entry.find(key);
    if (found == entry.end()) return false;
    if (found->is_boolean()) return found->get<bool>();
    engine::Log::Error("AssetRegistry: {}: '{}' of '{}' is not true or false; taken as false", source, key, name);
    return false;
}
}  // namespace

// Unloading here gives the assets their OnUnload call even when the owner never unloaded the
// registry.
AssetRegistry::~AssetRegistry() { Unload(); }

// Null when there is no current runtime or when the runtime has no registry module, so callers
// must check.
AssetRegistry* AssetRegistry::Current() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    return runtime ? runtime->FindModule<AssetRegistry>() : nullptr;
}

bool AssetRegistry::Load() {
    std::optional<std::string> text = engine::Resources::LoadText(kResourceName);
    if (!text) {
        engine::Log::Error("AssetRegistry: no '{}' resource; no assets loaded", kResourceName);
        return false;
    }
    return LoadText(*text, kResourceName);
}

bool AssetRegistry::LoadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as stored, with no newline translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::Log::Error("AssetRegistry: cannot read {}; no assets loaded", path.string());
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return LoadText(text.str(), path.string());
}

bool AssetRegistry::LoadText(std::string_view text, std::string_view source) {
    // A second load is refused outright and the assets already present stay as they are.
    if (loaded_) {
        engine::Log::Error("AssetRegistry: already loaded; {} ignored", source);
        return false;
    }
    std::optional<Json> document = engine::Json::Parse(text, source);
    if (!document) return false;
    // A document that is not an object yields end(), so the check below covers it as well as a
    // missing list.
    auto list = document->is_object() ? document->find("assets") : document->end();
    if (list == document->end() || !list->is_array()) {
        engine::Log::Error("AssetRegistry: {} has no \"assets\" array; no assets loaded", source);
        return false;
    }
    // AddEntry logs and skips a bad entry, so the load can succeed with fewer assets than entries.
    // The index is passed along to name entries that have no usable name.
    for (std::size_t i = 0; i < list->size(); ++i) AddEntry((*list)[i], i, source);
    // Set before the start calls, so a load attempted from an OnLoad is refused and cannot grow
    // assets_ while the loop walks it. An empty array also counts as loaded.
    loaded_ = true;
    // Every asset exists before any starts, so a start response may reach the others.
    for (auto& asset : assets_) asset->OnLoad();
    return true;
}

void AssetRegistry::AddEntry(const Json& entry, std::size_t index, std::string_view source) {
    if (!entry.is_object()) {
        engine::Log::Error("AssetRegistry: {}: entry {} is not an object; skipped", source, index);
        return;
    }
    auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        engine::Log::Error("AssetRegistry: {}: entry {} has no name; skipped", source, index);
        return;
    }
    const std::string& assetName = name->get_ref<const std::string&>();
    // The first declaration wins. Without this check emplace would keep the first pointer while
    // the second asset still joined assets_, where Find could not reach it.
    if (byName_.contains(assetName)) {
        engine::Log::Error("AssetRegistry: {}: '{}' is declared twice; the later entry is skipped", source, assetName);
        return;
    }
    auto type = entry.find("type");
    // A missing type, or one that is not a string, becomes an empty name and goes through the same
    // lookup as the others.
    const std::string typeName = type != entry.end() && type->is_string() ? type->get<std::string>() : std::string();
    auto factory = Factories().find(typeName);
    if (factory == Factories().end()) {
        engine::Log::Error("AssetRegistry: {}: '{}' has unknown type '{}'; skipped", source, assetName, typeName);
        return;
    }
    const Entry read{entry, assetName, source, ReadSwitch(entry, "initializable", assetName, source),
                     ReadSwitch(entry, "_debug", assetName, source)};
    std::unique_ptr<DataAsset> asset = factory->second(read);
    // The raw pointer is taken before the move below empties the unique_ptr. It stays valid when
    // assets_ grows, because the asset itself does not move.
    byName_.emplace(assetName, asset.get());
    assets_.push_back(std::move(asset));
}

void AssetRegistry::Unload() {
    if (!loaded_) return;
    // Every asset hears OnUnload before any is destroyed, so a response may still reach the
    // others. The name map is cleared ahead of the owners, so it does not hold dangling pointers.
    for (auto& asset : assets_) asset->OnUnload();
    byName_.clear();
    assets_.clear();
    loaded_ = false;
}

// Returns null for an unknown name. The registry keeps ownership, and the pointer is good only
// until Unload.
DataAsset* AssetRegistry::Find(std::string_view name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

Json AssetRegistry::ValuesToJson() const {
    Json values = Json::object();
    for (const auto& asset : assets_) {
        // An asset that gives no value is left out here and listed by ChannelsToJson instead.
        if (auto value = asset->ValueToJson()) values[asset->name()] = std::move(*value);
    }
    return values;
}

Json AssetRegistry::ChannelsToJson() const {
    Json channels = Json::array();
    for (const auto& asset : assets_) {
        // The missing value is what marks an asset as a channel, so a new asset type without one
        // appears here without further changes.
        if (!asset->ValueToJson()) channels.push_back(Json{{"name", asset->name()}, {"type", asset->TypeName()}});
    }
    return channels;
}

}  // namespace game
