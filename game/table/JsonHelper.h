#pragma once

#include "engine/platform/Json.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Bare arrays of records travel wrapped in an object: {"Items":[...]}. Reading never
// throws: a text that is not JSON, not of the record's shape, or holds a number that fits
// neither an int nor a float (converting one would be undefined) gives none and a log line
// naming `source`.
class JsonHelper {
public:
    template <class T>
    static std::string ToJson(const std::vector<T>& items) {
        nlohmann::ordered_json document = nlohmann::ordered_json::object();
        document["Items"] = items;
        return engine::Json::Write(document);
    }

    template <class T>
    static std::optional<std::vector<T>> FromJson(std::string_view text, std::string_view source) {
        std::optional<nlohmann::ordered_json> document = ParseChecked(text, source);
        if (!document) return std::nullopt;
        try {
            return document->at("Items").template get<std::vector<T>>();
        } catch (const nlohmann::json::exception& error) {
            engine::Log::Error("JSON: {} has no list of items: {}", source, error.what());
            return std::nullopt;
        }
    }

    // A record stored as a plain object, read under the same rules.
    template <class T>
    static std::optional<T> Read(std::string_view text, std::string_view source) {
        std::optional<nlohmann::ordered_json> document = ParseChecked(text, source);
        if (!document) return std::nullopt;
        try {
            return document->template get<T>();
        } catch (const nlohmann::json::exception& error) {
            engine::Log::Error("JSON: {} does not hold what was expected: {}", source, error.what());
            return std::nullopt;
        }
    }

private:
    // Below 2^31 in size: an int holds it, and so does a float (rounded).
    static constexpr double kLargestNumber = 2147483647.0;

    static std::optional<nlohmann::ordered_json> ParseChecked(std::string_view text, std::string_view source) {
        std::optional<nlohmann::ordered_json> document = engine::Json::Parse(text, source);
        if (!document || HoldsStorableNumbers(*document)) return document;
        engine::Log::Error("JSON: {} holds a number beyond the int range", source);
        return std::nullopt;
    }

    // Walks the document without recursion: a stored text may nest as deep as it likes.
    static bool HoldsStorableNumbers(const nlohmann::ordered_json& document) {
        std::vector<const nlohmann::ordered_json*> pending{&document};
        while (!pending.empty()) {
            const nlohmann::ordered_json& node = *pending.back();
            pending.pop_back();
            if (node.is_number() && !(std::fabs(node.get<double>()) <= kLargestNumber)) return false;
            if (node.is_structured()) {
                for (const auto& child : node) pending.push_back(&child);
            }
        }
        return true;
    }
};

}  // namespace game
