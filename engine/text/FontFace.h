#pragma once

namespace engine {

// The two families the game draws with: Latin (Noto Sans) for English, digits and
// punctuation of left-to-right text, Arabic (Noto Sans Arabic) for Farsi and any other
// right-to-left script.
enum class FontFace { Latin, Arabic };

}  // namespace engine
