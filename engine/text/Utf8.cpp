#include "engine/text/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace engine::Utf8 {

namespace {

struct Lead {
    int continuations;     // bytes after the lead
    std::uint8_t low;      // allowed range of the first continuation byte; the others
    std::uint8_t high;     // are always 0x80..0xBF
    char32_t bits;         // the lead's payload
};

// The well-formed table of the Unicode standard (Table 3-7). Leads that can never start
// a well-formed sequence give zero continuations and low > high.
Lead LeadOf(std::uint8_t byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {1, 0x80, 0xBF, byte & 0x1Fu};
    if (byte == 0xE0) return {2, 0xA0, 0xBF, byte & 0x0Fu};
    if (byte == 0xED) return {2, 0x80, 0x9F, byte & 0x0Fu};
    if (byte >= 0xE1 && byte <= 0xEF) return {2, 0x80, 0xBF, byte & 0x0Fu};
    if (byte == 0xF0) return {3, 0x90, 0xBF, byte & 0x07u};
    if (byte >= 0xF1 && byte <= 0xF3) return {3, 0x80, 0xBF, byte & 0x07u};
    if (byte == 0xF4) return {3, 0x80, 0x8F, byte & 0x07u};
    return {0, 1, 0, 0};
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<std::uint8_t>(text[i++]);
        if (byte < 0x80) {
            out += static_cast<char32_t>(byte);
            continue;
        }
        const Lead lead = LeadOf(byte);
        char32_t code = lead.bits;
        int read = 0;
        for (; read < lead.continuations && i < text.size(); ++read) {
            const auto next = static_cast<std::uint8_t>(text[i]);
            const std::uint8_t low = read == 0 ? lead.low : 0x80;
            const std::uint8_t high = read == 0 ? lead.high : 0xBF;
            if (next < low || next > high) break;
            code = (code << 6) | (next & 0x3Fu);
            ++i;
        }
        // A bad byte after a valid prefix is not consumed: it may start the next character.
        out += lead.continuations > 0 && read == lead.continuations ? code : kReplacement;
    }
    return out;
}

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) Append(out, IsScalarValue(c) ? c : kReplacement);
    return out;
}

}  // namespace engine::Utf8
