#pragma once

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Safe reading and compact writing on nlohmann-json. Documents default to ordered_json:
// members stay in the order they were written or read, which stored records rely on.
// Nothing here throws; what cannot be read is logged with its source (a file or a key).
class Json {
public:
    template <class Document = nlohmann::ordered_json>
    static std::optional<Document> Parse(std::string_view text, std::string_view source) {
        try {
            return Document::parse(text);
        } catch (const nlohmann::json::exception& error) {
            Log::Error("JSON: could not parse {}: {}", source, error.what());
            return std::nullopt;
        }
    }

    // Parses `text` and converts it to T; a document of the wrong shape is logged like a
    // syntax error.
    template <class T, class Document = nlohmann::ordered_json>
    static std::optional<T> Read(std::string_view text, std::string_view source) {
        std::optional<Document> document = Parse<Document>(text, source);
        if (!document) return std::nullopt;
        try {
            return document->template get<T>();
        } catch (const nlohmann::json::exception& error) {
            Log::Error("JSON: {} does not hold what was expected: {}", source, error.what());
            return std::nullopt;
        }
    }

    // The double nearest the float's shortest decimal form: stored as 1.239 rather than
    // 1.2389999628067017, and it still reads back to the same float.
    static double Compact(float value) {
        char text[32];
        const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
        double compact = 0.0;
        std::from_chars(text, written.ptr, compact);
        return static_cast<float>(compact) == value ? compact : static_cast<double>(value);
    }

    // Compact text: no spaces, no line breaks. Invalid UTF-8 in a string is replaced, not thrown.
    template <class Document>
    static std::string Write(const Document& document) {
        return document.dump(-1, ' ', false, Document::error_handler_t::replace);
    }
};

}  // namespace engine
