/*
 * Draws world sprites as screen-space quads: Draw queues those the camera sees, sorts them back to
 * front, and DrawSprite projects each one's corners on the CPU and adds them to batch_. Since
 * depth is not tested, the sorted order alone decides what covers what. Neighbours in that order
 * share a draw call only while their texture stays the same.
 */
#include "engine/render/WorldSpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {

bool WorldSpriteRenderer::Init(std::string& error) {
    if (!batch_.Init(error)) return false;
    // A white pixel times the tint is the tint itself, so sprites without a picture take the same
    // path as the others.
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    white_ = GlTexture(GlTexture::Format::Rgba, {1, 1}, white.data());
    return true;
}

void WorldSpriteRenderer::Draw(const Camera& camera, glm::vec2 screen, glm::ivec2 frame) {
    drawnSprites_ = 0;
    queue_.clear();
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();
    for (const SpriteRenderer* sprite : FindObjectsOfType<SpriteRenderer>()) {
        if (!sprite->IsActiveAndEnabled() || !camera.Draws(sprite->gameObject().layer())) continue;
        // The distance is measured along the view direction, not straight from the eye.
        queue_.push_back({sprite, glm::dot(sprite->transform().position() - eye, forward)});
    }
    if (queue_.empty()) return;
    // Stable: of two sprites at one order and distance, the one made first is drawn first.
    std::stable_sort(queue_.begin(), queue_.end(), [](const Queued& a, const Queued& b) {
        // Orders 0, 0 and 1 at distances 5, 9 and 20 are drawn as 9, 5, 20.
        if (a.sprite->sortingOrder != b.sprite->sortingOrder) return a.sprite->sortingOrder < b.sprite->sortingOrder;
        return a.distance > b.distance;
    });
    batch_.Begin(screen, frame);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque frame stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
    // 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    for (const Queued& queued : queue_) DrawSprite(*queued.sprite, viewProjection, screen);
    // Add only gathers, so the last quads must go out while blending is still on.
    batch_.Flush();
    glDisable(GL_BLEND);
}

void WorldSpriteRenderer::DrawSprite(const SpriteRenderer& sprite, const glm::mat4& viewProjection, glm::vec2 screen) {
    const glm::mat4 toClip = viewProjection * sprite.transform().LocalToWorldMatrix();
    const glm::vec2 half = 0.5f * sprite.size;
    const std::array<glm::vec2, 4> local{{{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}}};
    std::array<glm::vec2, 4> corners{};
    for (std::size_t k = 0; k < local.size(); ++k) {
        const glm::vec4 clip = toClip * glm::vec4(local[k], 0.0f, 1.0f);
        // A corner behind the camera has no place on the screen.
        if (clip.w <= 0.0f) return;
        // Maps -1..1 to the screen: x = 0.5 on a width of 1000 lands at 750.
        corners[k] = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
    }
    const GlTexture* texture = sprite.sprite.empty() ? nullptr : sprites_.Get(sprite.sprite);
    batch_.Add(corners, {0.0f, 0.0f}, {1.0f, 1.0f}, sprite.color, texture ? *texture : white_);
    ++drawnSprites_;
}

}  // namespace engine
