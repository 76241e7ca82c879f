#pragma once

#include "engine/render/GlTexture.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

struct TextBitmap;

// The GL textures of text bitmaps, by the bitmap's id: a label whose bitmap did not change
// uploads nothing. A texture not drawn for kKeepFrames frames is released.
class TextTextureCache {
public:
    static constexpr std::uint64_t kKeepFrames = 120;

    const GlTexture& Get(const TextBitmap& bitmap);
    // Closes a frame: releases what was not drawn lately.
    void EndFrame();

    std::uint64_t hits() const { return hits_; }
    std::uint64_t uploads() const { return uploads_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        GlTexture texture;
        std::uint64_t lastFrame = 0;
    };

    std::unordered_map<std::uint64_t, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t hits_ = 0;
    std::uint64_t uploads_ = 0;
};

}  // namespace engine
