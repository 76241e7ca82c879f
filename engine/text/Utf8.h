#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points and back, strict: a byte sequence that is not well-formed UTF-8
// (truncated, overlong, a surrogate, past U+10FFFF) becomes one U+FFFD for each maximal
// bad part, as the Unicode standard recommends, and reading never passes the end.
namespace Utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

std::u32string Decode(std::string_view text);
// Code points that are not scalar values are written as U+FFFD.
std::string Encode(std::u32string_view codePoints);

}  // namespace Utf8

}  // namespace engine
