#pragma once

#include "engine/render/GlTexture.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextTextureCache.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Rect.h"

#include <glm/vec4.hpp>

#include <optional>
#include <string>

namespace engine {

class GameObject;
class Image;
class RtlText;

// The interface pass: every enabled root canvas in sorting order over the 3D view,
// children after their parents. Canvas groups multiply their alpha down the tree, masks
// and scroll views clip their subtrees, controls tint their graphics when pressed or
// disabled, labels come from the TextRenderer and their textures from a cache keyed by
// the bitmap, so an unchanged label uploads nothing.
class InterfaceRenderer {
public:
    // The tints of a control's own graphics (and a slider's handle).
    static constexpr glm::vec4 kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    static constexpr glm::vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    bool Init(std::string& error);
    // Screen pixels (origin bottom-left) cover the frame of `frame` pixels.
    void Draw(glm::vec2 screen, glm::ivec2 frame);

    TextRenderer& text() { return text_; }
    const TextTextureCache& textTextures() const { return textures_; }
    int drawCalls() const { return batch_.drawCalls(); }

    // The largest rectangle of a picture's proportions centred in `rect` (an image that
    // preserves its aspect); `rect` itself for a picture or box of no size.
    static Rect Fitted(const Rect& rect, glm::ivec2 picture);

private:
    struct Inherited {
        float alpha = 1.0f;
        std::optional<Rect> clip;
        // Pixels per canvas unit of the root canvas.
        float scale = 1.0f;
        // The product of the local scales from the root canvas down (a popup scaling in):
        // labels are laid out at their unscaled box and drawn scaled, as images are.
        glm::vec2 widgetScale{1.0f};
        const GameObject* canvasRoot = nullptr;
        // A slider's handle takes the slider's tint.
        const GameObject* tintedHandle = nullptr;
        glm::vec4 handleTint{1.0f};
    };

    void DrawNode(const GameObject& object, Inherited inherited);
    void DrawImage(const Image& image, const Rect& rect, glm::vec4 tint, float alpha);
    void DrawText(const RtlText& text, const Rect& rect, glm::vec4 tint, const Inherited& inherited);
    // The tint the control on `object` gives its graphics, white for none.
    static glm::vec4 ControlTint(const GameObject& object);
    static std::optional<Rect> Intersect(const std::optional<Rect>& clip, const Rect& rect);

    QuadBatch batch_;
    GlTexture white_;
    SpriteCache sprites_;
    TextRenderer text_;
    TextTextureCache textures_;
};

}  // namespace engine
