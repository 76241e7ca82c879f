#pragma once

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRequest.h"

namespace engine {

// Turns a request into a layout: splits the text at "\n" into paragraphs, resolves each
// paragraph's directions (FriBidi), cuts it into runs of one level and one font face
// (Arabic script in the Arabic face, other letters in the Latin face, neutral characters
// with their neighbours, and a character the chosen face lacks in the other face), wraps
// at spaces, orders each line's runs visually and aligns the lines.
//
// A run is shaped with its own direction and script. Shaping a whole Farsi line right to
// left would turn ۱۲۳ into ۳۲۱; drawing FriBidi's reordered string unshaped would lose
// the joining of the letters.
class TextLayouter {
public:
    explicit TextLayouter(FontLibrary& fonts) : fonts_(fonts) {}

    // An empty layout (and an error line) for a request that breaks its limits.
    TextLayout Layout(const TextRequest& request);

private:
    FontLibrary& fonts_;
};

}  // namespace engine
