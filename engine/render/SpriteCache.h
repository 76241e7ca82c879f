#pragma once

#include "engine/render/GlTexture.h"

#include <string>
#include <unordered_map>

namespace engine {

// Sprite textures by resource name, decoded from the data folder on first use. A sprite
// that cannot be read is one warning; the image then draws in its plain colour.
class SpriteCache {
public:
    // Null when the sprite cannot be had.
    const GlTexture* Get(const std::string& name);

private:
    // An invalid texture marks a sprite that failed, so it is tried once.
    std::unordered_map<std::string, GlTexture> textures_;
};

}  // namespace engine
