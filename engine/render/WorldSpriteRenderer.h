#pragma once

#include "engine/render/GlTexture.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/SpriteCache.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {

class Camera;
class SpriteRenderer;

// Draws the SpriteRenderers a camera sees (see SpriteRenderer for the order), each as its
// rectangle projected to the screen and tinted by its colour.
class WorldSpriteRenderer {
public:
    bool Init(std::string& error);
    // Screen pixels (origin bottom-left) cover the frame of `frame` pixels.
    void Draw(const Camera& camera, glm::vec2 screen, glm::ivec2 frame);
    // What the last Draw drew.
    int drawnSprites() const { return drawnSprites_; }

private:
    struct Queued {
        const SpriteRenderer* sprite;
        float distance;  // from the camera along its forward
    };

    void DrawSprite(const SpriteRenderer& sprite, const glm::mat4& viewProjection, glm::vec2 screen);

    QuadBatch batch_;
    GlTexture white_;
    SpriteCache sprites_;
    std::vector<Queued> queue_;
    int drawnSprites_ = 0;
};

}  // namespace engine
