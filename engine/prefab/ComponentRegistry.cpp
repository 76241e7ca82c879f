/*
 * Looks up component types by name and keeps the outcome of parsing each data file, so later
 * requests are answered from the cache.
 */
#include "engine/prefab/ComponentRegistry.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"

namespace engine {

ComponentRegistry* ComponentRegistry::Current() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->FindModule<ComponentRegistry>() : nullptr;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

const JsonNode* ComponentRegistry::Document(std::string_view resource) {
    auto it = documents_.find(resource);
    if (it == documents_.end()) {
        std::optional<JsonNode> document;
        // A file that fails to load or parse leaves this empty, and the empty entry is cached too,
        // so the next call returns null without another attempt.
        if (std::optional<std::string> text = Resources::LoadText(resource)) document = Json::Parse(*text, resource);
        it = documents_.emplace(std::string(resource), std::move(document)).first;
    }
    return it->second ? &*it->second : nullptr;
}

}  // namespace engine
