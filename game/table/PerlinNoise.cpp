#include "game/table/PerlinNoise.h"

#include <algorithm>

#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>

namespace game {

// stb's noise lies roughly within -1..1; it is taken to 0..1 and held there.
float PerlinNoise(float x, float y) {
    const float noise = stb_perlin_noise3(x, y, 0.0f, 0, 0, 0);
    return std::clamp(0.5f * (noise + 1.0f), 0.0f, 1.0f);
}

}  // namespace game
