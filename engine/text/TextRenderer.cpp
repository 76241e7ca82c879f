/*
 * Serves finished bitmaps from the cache, and on a miss lays the request out, rasterises it and
 * stores the result. Render called directly touches neither the cache nor the counters.
 */
#include "engine/text/TextRenderer.h"

#include <utility>

namespace engine {

TextRenderer::TextRenderer(std::vector<std::filesystem::path> fontFolders, std::size_t cacheBytes)
    : fonts_(std::move(fontFolders)), cache_(cacheBytes) {}

const TextBitmap& TextRenderer::Draw(const TextRequest& request) {
    if (const TextBitmap* cached = cache_.Find(request)) {
        ++hits_;
        return *cached;
    }
    ++misses_;
    TextBitmap bitmap = Render(request);
    // Computed before the insert, because moving the bitmap may leave its alpha buffer empty.
    const std::size_t cost = bitmap.alpha.size() + request.text.size() + kEntryOverhead;
    return cache_.Insert(request, std::move(bitmap), cost);
}

TextBitmap TextRenderer::Render(const TextRequest& request) { return rasterizer_.Rasterize(layouter_.Layout(request)); }

TextCacheStats TextRenderer::cacheStats() const {
    return {hits_, misses_, cache_.evictions(), cache_.size(), cache_.cost()};
}

}  // namespace engine
