/*
 * Keeps an image's fill amount within 0..1, refusing NaN because clamping cannot bring it into
 * range.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) {
        Log::Error("Image '{}': fill amount is not a number", gameObject().name());
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
