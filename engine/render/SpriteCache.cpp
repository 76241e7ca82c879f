/*
 * Decodes image resources into textures once per name and remembers failures too, so neither the
 * reading nor the warning is repeated.
 */
#include "engine/render/SpriteCache.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

#include <stb_image.h>

#include <climits>

namespace engine {
namespace {

GlTexture Load(const std::string& name) {
    const auto bytes = Resources::LoadBytes(name);
    // stb_image takes the length as an int, so a larger file is refused before the cast.
    if (!bytes || bytes->size() > static_cast<std::size_t>(INT_MAX)) {
        Log::Warning("Renderer: the sprite '{}' cannot be read; its images show their colour only", name);
        return {};
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds; `channels` receives the
    // file's own count.
    stbi_uc* pixels = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Warning("Renderer: the sprite '{}' is no image ({}); its images show their colour only", name,
                     stbi_failure_reason());
        return {};
    }
    GlTexture texture(GlTexture::Format::Rgba, {width, height}, pixels);
    stbi_image_free(pixels);
    return texture;
}

}  // namespace

const GlTexture* SpriteCache::Get(const std::string& name) {
    auto found = textures_.find(name);
    // References into an unordered_map survive a rehash, so pointers handed out earlier outlast
    // this insertion.
    if (found == textures_.end()) found = textures_.emplace(name, Load(name)).first;
    return found->second.valid() ? &found->second : nullptr;
}

}  // namespace engine
