/*
 * Load fetches a resource's text and hands it to Parse, which copies the text members of a JSON
 * object into a sorted map. A missing resource, text that does not parse and a document that is
 * not an object all give the same empty map as an object without members, so the result alone does
 * not tell them apart.
 */
#include "services/analytics/RemoteConfigFile.h"

#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"

namespace services {

RemoteConfigFile::Values RemoteConfigFile::Load(std::string_view resource) {
    std::optional<std::string> text = engine::Resources::LoadText(resource);
    if (!text) {
        engine::Log::Error("Analytics: no remote configuration in {}; it is empty", resource);
        return {};
    }
    return Parse(*text, resource);
}

RemoteConfigFile::Values RemoteConfigFile::Parse(std::string_view text, std::string_view source) {
    std::optional<nlohmann::json> document = engine::Json::Parse<nlohmann::json>(text, source);
    if (!document) return {};
    if (!document->is_object()) {
        engine::Log::Error("Analytics: the remote configuration {} is not an object of texts; it is empty", source);
        return {};
    }
    Values values;
    for (const auto& [key, value] : document->items()) {
        // One member of another type does not cost the rest: {"a": "x", "b": 3} gives a map with
        // just a = x.
        if (!value.is_string()) {
            engine::Log::Warning("Analytics: remote configuration \"{}\" in {} is not a text; it is left out", key, source);
            continue;
        }
        values.emplace(key, value.get<std::string>());
    }
    return values;
}

}  // namespace services
