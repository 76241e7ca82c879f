#pragma once

#include "engine/platform/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Bare arrays of records travel wrapped in an object: {"Items":[...]}.
class JsonHelper {
public:
    template <class T>
    static std::string ToJson(const std::vector<T>& items) {
        nlohmann::ordered_json document = nlohmann::ordered_json::object();
        document["Items"] = items;
        return engine::Json::Write(document);
    }

    // None (and a log line naming `source`) when the text is not such an object.
    template <class T>
    static std::optional<std::vector<T>> FromJson(std::string_view text, std::string_view source) {
        std::optional<nlohmann::ordered_json> document = engine::Json::Parse(text, source);
        if (!document) return std::nullopt;
        try {
            return document->at("Items").template get<std::vector<T>>();
        } catch (const nlohmann::json::exception& error) {
            engine::Log::Error("JSON: {} has no list of items: {}", source, error.what());
            return std::nullopt;
        }
    }
};

}  // namespace game
