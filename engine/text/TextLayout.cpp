/*
 * Sets a run's direction and script on its font, ready for shaping.
 */
#include "engine/text/TextLayout.h"

namespace engine {

void TextLayout::Run::PrepareFont() const {
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, face == FontFace::Arabic ? "Arab" : "Latn");
}

}  // namespace engine
