#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// The root of an interface tree. Its RectTransform spans the whole screen, measured in
// canvas units: the screen size divided by the scale factor, so a layout authored for the
// portrait reference resolution fits any screen. Canvases are drawn, and so hit, in
// ascending sortingOrder; a canvas under another canvas is part of that one's tree.
class Canvas final : public ComponentOf<Canvas> {
public:
    enum class ScaleMode {
        // One canvas unit is scaleFactor() pixels whatever the screen.
        ConstantPixelSize,
        // Units scale with the screen against the reference resolution, blending between
        // matching its width (0) and its height (1).
        ScaleWithScreenSize,
    };

    static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

    ScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    glm::vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(glm::vec2 resolution);
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match);
    // The factor of ConstantPixelSize.
    float constantScaleFactor() const { return constantScaleFactor_; }
    void SetConstantScaleFactor(float factor);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    // The screen in canvas units.
    glm::vec2 size() const;
    // True unless another canvas sits above this one in the hierarchy.
    bool isRootCanvas() const;

    // The enabled root canvases, in draw order (ascending sortingOrder, ties in the order
    // they were enabled).
    static std::vector<Canvas*> RootsInDrawOrder();

    // Something in this canvas's tree changed its layout (see LayoutRebuilder).
    void MarkLayoutDirty() { layoutDirty_ = true; }
    // True, once, when the canvas was marked or its size changed since the last layout
    // pass; then counts the pass that follows.
    bool TakeLayoutRequest();
    // The layout passes the interface pass has run on this canvas.
    std::uint64_t layoutPasses() const { return layoutPasses_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution_ = kReferenceResolution;
    float matchWidthOrHeight_ = 0.0f;
    float constantScaleFactor_ = 1.0f;
    int sortingOrder_ = 0;
    bool layoutDirty_ = true;
    glm::vec2 laidOutSize_{0.0f};
    std::uint64_t layoutPasses_ = 0;
};

}  // namespace engine
