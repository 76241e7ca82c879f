#include "game/ads/AdNetworkKeys.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

namespace game {

std::string AdNetworkKeys::Read(std::string_view setting) {
    const std::optional<std::string> text = engine::Resources::LoadText(kResource);
    // The parser's messages quote the text, which may hold a key: only the file is named.
    std::optional<nlohmann::json> document;
    if (text) document = nlohmann::json::parse(*text, nullptr, false);
    if (!document || document->is_discarded() || !document->is_object()) {
        engine::Log::Warning("Ads: {} is missing or not an object of texts", kResource);
        return {};
    }
    const auto found = document->find(setting);
    if (found == document->end() || !found->is_string()) return {};
    return found->get<std::string>();
}

}  // namespace game
