/*
 * Walks the object tree of each root canvas depth first and adds its images and labels to one
 * batch as textured quads, a parent before its children, so later siblings lie on top. An
 * Inherited record passed by value carries opacity, scale, clip and handle tint downwards, so what
 * a node changes reaches its subtree but not its siblings. Init must succeed before Draw, since it
 * readies the batch and the white texture.
 */
#include "engine/render/InterfaceRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/text/PersianDigits.h"
#include "engine/text/TextRequest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextAlignment.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// A label scaled below this is not drawn (a popup at the start of its scale-in).
constexpr float kLeastScale = 1e-3f;

// Only the horizontal bits count; a value that is none of the three plain flags becomes Natural.
HorizontalAlignment Horizontal(TextAlignment alignment) {
    const int flags = static_cast<int>(alignment) & TextAlignmentFlags::HorizontalMask;
    if (flags == TextAlignmentFlags::Center) return HorizontalAlignment::Center;
    if (flags == TextAlignmentFlags::Right) return HorizontalAlignment::Right;
    if (flags == TextAlignmentFlags::Left) return HorizontalAlignment::Left;
    return HorizontalAlignment::Natural;
}

// Midline is treated as Middle and Baseline as Bottom; whatever remains falls to Top.
VerticalAlignment Vertical(TextAlignment alignment) {
    const int flags = static_cast<int>(alignment) & TextAlignmentFlags::VerticalMask;
    if (flags == TextAlignmentFlags::Middle || flags == TextAlignmentFlags::Midline) return VerticalAlignment::Middle;
    if (flags == TextAlignmentFlags::Bottom || flags == TextAlignmentFlags::Baseline) return VerticalAlignment::Bottom;
    return VerticalAlignment::Top;
}

// Null both when the component is missing and when it is disabled, so callers need one test.
template <class T>
const T* Enabled(const GameObject& object) {
    const T* component = object.GetComponent<T>();
    return component && component->IsActiveAndEnabled() ? component : nullptr;
}

}  // namespace

bool InterfaceRenderer::Init(std::string& error) {
    if (!batch_.Init(error)) return false;
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    // One white pixel times the quad's colour gives a plain coloured rectangle through the same
    // path as a sprite.
    white_ = GlTexture(GlTexture::Format::Rgba, {1, 1}, white.data());
    return true;
}

void InterfaceRenderer::Draw(glm::vec2 screen, glm::ivec2 frame) {
    batch_.Begin(screen, frame);
    // Order in the tree alone decides what covers what, so depth left by the scene must not hide
    // the interface.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque frame stays opaque: a half-transparent quad over
    // alpha 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Canvas* canvas : Canvas::RootsInDrawOrder()) {
        Inherited root;
        root.scale = canvas->scaleFactor();
        root.canvasRoot = &canvas->gameObject();
        DrawNode(canvas->gameObject(), root);
    }
    batch_.Flush();
    batch_.SetClip(std::nullopt);
    glDisable(GL_BLEND);
    textures_.EndFrame();
}

void InterfaceRenderer::DrawNode(const GameObject& object, Inherited inherited) {
    if (!object.activeInHierarchy()) return;
    if (const CanvasGroup* group = Enabled<CanvasGroup>(object)) {
        // Nested groups multiply, so 0.5 inside 0.5 shows at 0.25, unless the inner group ignores
        // its parents and starts afresh.
        inherited.alpha = group->ignoreParentGroups() ? group->alpha() : inherited.alpha * group->alpha();
    }
    // A group faded out hides its whole subtree.
    if (inherited.alpha <= 0.0f) return;
    const RectTransform* rectTransform = object.GetComponent<RectTransform>();
    if (rectTransform) {
        // A root canvas is sized by its scale factor, not its own scale.
        if (&object != inherited.canvasRoot) inherited.widgetScale *= glm::vec2(object.transform().localScale());
        const Rect rect = rectTransform->screenRect();
        glm::vec4 tint = ControlTint(object);
        // A slider's handle is drawn in its own call further down the tree, so the slider's tint
        // reaches it through the inherited record.
        if (&object == inherited.tintedHandle) tint *= inherited.handleTint;
        // The clip is set before this node's own mask is added below, so a mask's own image is cut
        // only by its ancestors, and its children by both.
        batch_.SetClip(inherited.clip);
        if (const Image* image = Enabled<Image>(object)) DrawImage(*image, rect, tint, inherited.alpha);
        if (const RtlText* text = Enabled<RtlText>(object)) DrawText(*text, rect, tint, inherited);
        if (Enabled<RectMask>(object)) inherited.clip = Intersect(inherited.clip, rect);
        if (const ScrollRect* scroll = Enabled<ScrollRect>(object)) {
            // Without a viewport of its own, a scroll area clips its children to its own
            // rectangle.
            const RectTransform* view = scroll->viewport() ? scroll->viewport().Get() : rectTransform;
            inherited.clip = Intersect(inherited.clip, view->screenRect());
        }
        if (const Slider* slider = Enabled<Slider>(object); slider && slider->handleRect()) {
            inherited.tintedHandle = &slider->handleRect()->gameObject();
            inherited.handleTint = tint;
        }
    }
    for (const GameObject* child : object.children()) DrawNode(*child, inherited);
}

void InterfaceRenderer::DrawImage(const Image& image, const Rect& rect, glm::vec4 tint, float alpha) {
    glm::vec4 colour = image.color() * tint;
    colour.a *= alpha;
    if (colour.a <= 0.0f || image.fillAmount() <= 0.0f) return;
    const GlTexture* sprite = image.sprite().empty() ? nullptr : sprites_.Get(image.sprite());
    // A partial fill shows the left part of the image, as a progress bar fills.
    Rect shown = image.preserveAspect() && sprite ? Fitted(rect, sprite->size()) : rect;
    // Width and texture range shrink together, so the picture is cut rather than squeezed: a fill
    // of 0.25 on a 200 wide image draws 50 units with u from 0 to 0.25.
    shown.size.x *= image.fillAmount();
    batch_.Add(shown, {0.0f, 0.0f}, {image.fillAmount(), 1.0f}, colour, sprite ? *sprite : white_);
}

void InterfaceRenderer::DrawText(const RtlText& text, const Rect& rect, glm::vec4 tint, const Inherited& inherited) {
    if (text.text().empty()) return;
    glm::vec4 colour = text.color() * tint;
    colour.a *= inherited.alpha;
    const glm::vec2 scale = inherited.widgetScale;
    if (colour.a <= 0.0f || scale.x <= kLeastScale || scale.y <= kLeastScale) return;
    TextRequest request;
    // A right-to-left label is a Farsi one: its digits are shown as a Farsi reader writes them.
    request.text = text.isRightToLeftText() ? PersianDigits::Of(text.text()) : text.text();
    // The canvas scale goes into the font size, so 20 at a scale of 1.5 is rasterised at 36 only
    // when the label asks for 24; the widget's own scale is left to the quad below.
    request.fontSize =
        std::clamp(static_cast<int>(std::lround(text.fontSize() * inherited.scale)), 1, TextRequest::kMaxFontSize);
    request.weight = text.font().find("Bold") != std::string::npos ? FontWeight::Bold : FontWeight::Regular;
    request.direction = text.isRightToLeftText() ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    request.horizontal = Horizontal(text.alignment());
    request.vertical = Vertical(text.alignment());
    // The box is measured without the widget's scale, which the bitmap gets back below. A label
    // 150 wide at scale 0.5 is laid out in 300, so its line breaks hold while a popup scales.
    request.boxWidth = static_cast<int>(std::lround(rect.width() / scale.x));
    request.boxHeight = static_cast<int>(std::lround(rect.height() / scale.y));
    request.wordWrap = text.enableWordWrapping();
    const TextBitmap& bitmap = text_.Draw(request);
    if (bitmap.empty()) return;
    const GlTexture& texture = textures_.Get(bitmap);
    const glm::vec2 size = glm::vec2(static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)) * scale;
    // Bitmap offsets run down from the box's top while screen y runs up, hence the subtraction
    // here and the quad's lower corner at topLeft.y - size.y.
    const glm::vec2 topLeft{rect.min().x + static_cast<float>(bitmap.offsetX) * scale.x,
                            rect.max().y - static_cast<float>(bitmap.offsetY) * scale.y};
    batch_.Add(Rect{{topLeft.x, topLeft.y - size.y}, size}, {0.0f, 0.0f}, {1.0f, 1.0f}, colour, texture);
}

Rect InterfaceRenderer::Fitted(const Rect& rect, glm::ivec2 picture) {
    if (picture.x <= 0 || picture.y <= 0 || rect.width() <= 0.0f || rect.height() <= 0.0f) return rect;
    const float aspect = static_cast<float>(picture.x) / static_cast<float>(picture.y);
    // Full width is tried first, then full height if that is too tall: a square picture in 200x100
    // gives 200x200, then 100x100, centred.
    glm::vec2 size{rect.width(), rect.width() / aspect};
    if (size.y > rect.height()) size = {rect.height() * aspect, rect.height()};
    return Rect{rect.center() - 0.5f * size, size};
}

glm::vec4 InterfaceRenderer::ControlTint(const GameObject& object) {
    const Selectable* control = Enabled<Selectable>(object);
    if (!control) return glm::vec4(1.0f);
    // Tested before the press, so a disabled control never shows the pressed tint.
    if (!control->IsInteractable()) return kDisabledTint;
    return control->isPressed() ? kPressedTint : glm::vec4(1.0f);
}

std::optional<Rect> InterfaceRenderer::Intersect(const std::optional<Rect>& clip, const Rect& rect) {
    if (!clip) return rect;
    const glm::vec2 low = glm::max(clip->min(), rect.min());
    // Raising high to at least low turns rectangles that do not meet into an empty one: 0 to 100
    // against 150 to 200 gives low 150, high 150 and width 0, not -50.
    const glm::vec2 high = glm::max(glm::min(clip->max(), rect.max()), low);
    return Rect{low, high - low};
}

}  // namespace engine
