/*
 * Turns hex strings and JSON arrays or objects into floats for the vector codecs; failure shows
 * only in the return value, so warnings are left to the caller.
 */
#include "engine/prefab/FieldCodec.h"

#include <array>

namespace engine::detail {

bool ReadHexColour(std::string_view text, glm::vec4& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text.front() != '#') return false;
    // Alpha starts at 1, so "#FF8000" gives 1, 128/255, 0 and alpha 1. `out` is assigned only
    // after every pair has parsed.
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        const char* begin = text.data() + 1 + i * 2;
        auto [end, error] = std::from_chars(begin, begin + 2, value, 16);
        // For "1G" from_chars stops after one digit without an error, so the end pointer is
        // checked too.
        if (error != std::errc() || end != begin + 2) return false;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// May leave `out` partly written when it returns false, which is why the vector codec passes a
// copy.
bool ReadFloats(const JsonNode& node, float* out, int count, bool colour) {
    static constexpr const char* kAxes[] = {"x", "y", "z", "w"};
    static constexpr const char* kChannels[] = {"r", "g", "b", "a"};
    const char* const* names = colour && node.is_object() && node.contains("r") ? kChannels : kAxes;
    for (int i = 0; i < count; ++i) {
        const JsonNode* element = nullptr;
        if (node.is_array()) {
            if (node.size() != static_cast<std::size_t>(count)) return false;
            element = &node[static_cast<std::size_t>(i)];
        } else if (node.is_object()) {
            auto it = node.find(names[i]);
            // A colour without alpha is opaque; a vector needs every axis.
            if (it == node.end() && colour && i == 3) continue;
            if (it == node.end()) return false;
            element = &*it;
        } else {
            return false;
        }
        if (!element->is_number() || !std::isfinite(element->get<double>())) return false;
        out[i] = element->get<float>();
    }
    return true;
}

}  // namespace engine::detail
