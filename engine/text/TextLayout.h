#pragma once

#include "engine/text/FontFace.h"

#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace engine {

// A label shaped and placed, ready to rasterise: lines of runs in visual order, each run
// one font, one direction and one script. Pixels, y down, from the text's top-left.
struct TextLayout {
    struct Run {
        std::string text;  // UTF-8 in logical order; the shaper lays it out in `rightToLeft`
        TTF_Font* font = nullptr;
        FontFace face = FontFace::Latin;
        bool rightToLeft = false;
        int x = 0;  // from the line's left end
        int width = 0;

        // Sets the direction and script the run is shaped with on its font, which SDL2_ttf
        // keeps per font: call it before measuring or rendering the run.
        void PrepareFont() const;
    };
    struct Line {
        std::vector<Run> runs;  // left to right
        std::string logicalText;  // the line's text as written, without the spaces it broke at
        int x = 0;  // from the text's left edge: the alignment within the widest line
        int width = 0;
    };

    std::vector<Line> lines;
    int width = 0;   // the widest line
    int height = 0;  // first line's top to last line's bottom
    int ascent = 0;  // from a line's top to its baseline
    int pitch = 0;   // from one line's top to the next
    // Where the text's top-left sits from the box's top-left.
    int offsetX = 0;
    int offsetY = 0;
};

}  // namespace engine
