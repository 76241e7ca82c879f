#pragma once

#include "engine/text/FontLibrary.h"
#include "engine/text/LruCache.h"
#include "engine/text/TextBitmap.h"
#include "engine/text/TextCacheStats.h"
#include "engine/text/TextLayouter.h"
#include "engine/text/TextRasterizer.h"
#include "engine/text/TextRequest.h"

#include <cstddef>
#include <filesystem>
#include <vector>

namespace engine {

// Turns labels into pixels: the one object whoever draws the interface holds. It owns the
// fonts (and with them SDL2_ttf's start and shutdown) and a cache of finished bitmaps keyed
// by everything that changes the pixels, bounded by kDefaultCacheBytes (least recently
// used out first), so a label that did not change costs one hash lookup a frame.
class TextRenderer {
public:
    static constexpr std::size_t kDefaultCacheBytes = 32u << 20;

    explicit TextRenderer(std::vector<std::filesystem::path> fontFolders = FontLibrary::DefaultFolders(),
                          std::size_t cacheBytes = kDefaultCacheBytes);

    // The label's bitmap, from the cache when an equal request was drawn before. The
    // reference stays valid until the next Draw or ClearCache.
    const TextBitmap& Draw(const TextRequest& request);
    // Shapes and rasterises anew, past the cache.
    TextBitmap Render(const TextRequest& request);
    // The layout alone: sizes and lines without pixels. Its runs point at this renderer's
    // fonts, which stay open for FontLibrary::kMaxOpenFonts more sizes: read it now.
    TextLayout Measure(const TextRequest& request) { return layouter_.Layout(request); }

    TextCacheStats cacheStats() const;
    void ClearCache() { cache_.Clear(); }
    FontLibrary& fonts() { return fonts_; }

private:
    // Charged per entry besides its pixels, so a cache of many empty labels is bounded too.
    static constexpr std::size_t kEntryOverhead = 256;

    FontLibrary fonts_;
    TextLayouter layouter_{fonts_};
    TextRasterizer rasterizer_;
    LruCache<TextRequest, TextBitmap, TextRequestHash> cache_;
    std::uint64_t hits_ = 0;
    std::uint64_t misses_ = 0;
};

}  // namespace engine
