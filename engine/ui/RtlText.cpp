/*
 * Refuses a font size that is zero, negative, infinite or NaN with a logged error, keeping the
 * earlier size.
 */
#include "engine/ui/RtlText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cmath>

namespace engine {

void RtlText::SetFontSize(float size) {
    if (!(std::isfinite(size) && size > 0.0f)) {
        Log::Error("RtlText '{}': font size {} must be positive", gameObject().name(), size);
        return;
    }
    fontSize_ = size;
}

}  // namespace engine
