/*
 * Makes a request usable as a cache key. Equality and hash must cover the same fields: one missing
 * from the comparison would let two different labels share a bitmap.
 */
#include "engine/text/TextRequest.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

namespace {

void Combine(std::size_t& seed, std::size_t value) {
    // The shifts of the running seed make the order count, so a 100 x 50 box and a 50 x 100 box
    // normally hash apart.
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

}  // namespace

bool TextRequest::operator==(const TextRequest& other) const {
    return text == other.text && fontSize == other.fontSize && weight == other.weight &&
           direction == other.direction && horizontal == other.horizontal && vertical == other.vertical &&
           boxWidth == other.boxWidth && boxHeight == other.boxHeight && wordWrap == other.wordWrap &&
           std::bit_cast<std::uint32_t>(lineSpacing) == std::bit_cast<std::uint32_t>(other.lineSpacing);
}

std::size_t TextRequestHash::operator()(const TextRequest& request) const {
    std::size_t seed = std::hash<std::string_view>{}(request.text);
    Combine(seed, static_cast<std::size_t>(request.fontSize));
    Combine(seed, static_cast<std::size_t>(request.weight));
    Combine(seed, static_cast<std::size_t>(request.direction));
    Combine(seed, static_cast<std::size_t>(request.horizontal));
    Combine(seed, static_cast<std::size_t>(request.vertical));
    Combine(seed, static_cast<std::size_t>(request.boxWidth));
    Combine(seed, static_cast<std::size_t>(request.boxHeight));
    Combine(seed, static_cast<std::size_t>(request.wordWrap));
    // Hashes the bits, as operator== compares them: 0.0 and -0.0 are different keys, and a NaN
    // matches itself.
    Combine(seed, std::bit_cast<std::uint32_t>(request.lineSpacing));
    return seed;
}

}  // namespace engine
