/*
 * Keeps one texture per bitmap id, stamped with the frame of its last use, which EndFrame checks.
 */
#include "engine/render/TextTextureCache.h"

#include "engine/text/TextBitmap.h"

#include <iterator>

namespace engine {

const GlTexture& TextTextureCache::Get(const TextBitmap& bitmap) {
    auto found = entries_.find(bitmap.id);
    if (found != entries_.end()) {
        ++hits_;
        found->second.lastFrame = frame_;
        return found->second.texture;
    }
    ++uploads_;
    Entry entry{GlTexture(GlTexture::Format::Alpha, {bitmap.width, bitmap.height}, bitmap.alpha.data()), frame_};
    return entries_.emplace(bitmap.id, std::move(entry)).first->second.texture;
}

void TextTextureCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With kKeepFrames at 120, a texture last used in frame 10 survives the end of frame 130
        // and goes at the end of 131.
        it = frame_ - it->second.lastFrame > kKeepFrames ? entries_.erase(it) : std::next(it);
    }
    ++frame_;
}

}  // namespace engine
