#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticRegistry.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Enabled canvases in the order they were enabled; a runtime starts with none.
RegisteredStatic<std::vector<Canvas*>> g_enabledCanvases;

bool IsUsableScale(float factor) { return std::isfinite(factor) && factor > 0.0f; }
}  // namespace

void Canvas::SetReferenceResolution(glm::vec2 resolution) {
    if (!(resolution.x > 0.0f && resolution.y > 0.0f)) {
        Log::Error("Canvas '{}': reference resolution {}x{} must be positive", gameObject().name(), resolution.x,
                   resolution.y);
        return;
    }
    referenceResolution_ = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    if (std::isnan(match)) {
        Log::Error("Canvas '{}': match width or height is not a number", gameObject().name());
        return;
    }
    matchWidthOrHeight_ = std::clamp(match, 0.0f, 1.0f);
}

void Canvas::SetConstantScaleFactor(float factor) {
    if (!IsUsableScale(factor)) {
        Log::Error("Canvas '{}': scale factor {} must be positive", gameObject().name(), factor);
        return;
    }
    constantScaleFactor_ = factor;
}

float Canvas::scaleFactor() const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScaleFactor_;
    const glm::vec2 screen = Input::ScreenSize();
    // Blending in log space keeps a screen twice as wide and half as tall at factor 1 for
    // a match of 0.5, which a plain average of the two ratios would not.
    const float logWidth = std::log2(screen.x / referenceResolution_.x);
    const float logHeight = std::log2(screen.y / referenceResolution_.y);
    const float factor = std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight_);
    return IsUsableScale(factor) ? factor : 1.0f;
}

glm::vec2 Canvas::size() const { return Input::ScreenSize() / scaleFactor(); }

bool Canvas::isRootCanvas() const {
    for (const GameObject* node = gameObject().parent(); node; node = node->parent()) {
        if (node->GetComponent<Canvas>()) return false;
    }
    return true;
}

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : *g_enabledCanvases) {
        if (canvas->isRootCanvas()) roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
    return roots;
}

bool Canvas::TakeLayoutRequest() {
    const glm::vec2 now = size();
    if (!layoutDirty_ && now == laidOutSize_) return false;
    // Cleared before the pass, so that what the pass itself changes asks for one more.
    layoutDirty_ = false;
    laidOutSize_ = now;
    ++layoutPasses_;
    return true;
}

void Canvas::OnEnable() {
    g_enabledCanvases->push_back(this);
    layoutDirty_ = true;
}

void Canvas::OnDisable() { std::erase(*g_enabledCanvases, this); }

}  // namespace engine
