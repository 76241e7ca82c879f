#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

// A sprite (by resource name) tinted by the graphic's colour; fillAmount shows a part of
// it, as progress bars and cool-down dials do.
class Image final : public ComponentOf<Image, Graphic> {
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

private:
    std::string sprite_;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

}  // namespace engine
