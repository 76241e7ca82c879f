/*
 * Turns a text request into positioned lines of single-font runs. Each paragraph gets bidi levels,
 * then a face per character, then segments of equal level and face; lines are broken in logical
 * order, and only afterwards are the runs of each line put in visual order. Line metrics and
 * alignment come last, since they need every line's fonts and width. A rejected request, an empty
 * text or the lack of any font gives a layout without lines.
 */
#include "engine/text/TextLayouter.h"

#include "engine/core/Log.h"
#include "engine/text/BidiParagraph.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {

namespace {

enum class Script { Common, Latin, RightToLeft };

// Either pointer may be null when that font could not be opened, but Layout stops if both are.
// Faces relies on this to leave no character on a null font.
struct FaceFonts {
    TTF_Font* latin = nullptr;
    TTF_Font* arabic = nullptr;

    TTF_Font* Of(FontFace face) const { return face == FontFace::Arabic ? arabic : latin; }
};

// A stretch of a paragraph in one level and one face: the shaper's unit.
struct Segment {
    // Half-open range of indices into the paragraph's text.
    std::size_t begin;
    std::size_t end;
    int level;
    FontFace face;
};

// The levels match the text one to one, and the segments cover it in logical order without gaps or
// overlap.
struct Paragraph {
    std::u32string text;
    std::vector<int> levels;
    std::vector<Segment> segments;
};

constexpr char32_t kSpace = U' ';

FontFace OtherFace(FontFace face) { return face == FontFace::Latin ? FontFace::Arabic : FontFace::Latin; }

bool IsAsciiLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }

// Coarse, but enough for the two faces we have: which face a character wants, or none
// when it is neutral (spaces, digits, punctuation, symbols) and goes with its neighbours.
Script ScriptOf(char32_t c) {
    // Hebrew, Arabic and their presentation forms. Persian digits fall in here too, so they ask
    // for the Arabic face even though their level is even.
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) {
        return Script::RightToLeft;
    }
    if (c < 0x80) return IsAsciiLetter(c) ? Script::Latin : Script::Common;
    // The multiplication and division signs sit among the accented Latin letters, so they are
    // picked out one by one.
    if ((c >= 0x00A0 && c <= 0x00BF) || c == 0x00D7 || c == 0x00F7) return Script::Common;
    // This range includes the zero-width non-joiner U+200C, common inside Farsi words; as a
    // neutral it takes the face of the letters around it and does not split the word by itself.
    if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) || c == Utf8::kReplacement) {
        return Script::Common;
    }
    // Whatever is left, Cyrillic or Greek for example, asks for the Latin face; Faces can still
    // move it if only the other font has the glyph.
    return Script::Latin;
}

// The text split at "\n", with tabs as spaces and other control characters dropped (the
// shaper would draw them as missing glyphs).
std::vector<std::u32string> Paragraphs(std::string_view text) {
    // Starting with one paragraph means the result is never empty: "a\n\nb" gives three, the
    // middle one blank, and a trailing newline adds a blank one at the end.
    std::vector<std::u32string> paragraphs(1);
    for (char32_t c : Utf8::Decode(text)) {
        if (c == U'\n') {
            paragraphs.emplace_back();
        } else if (c == U'\t') {
            // A carriage return matches none of these branches and is dropped, so "\r\n" breaks a
            // line once.
            paragraphs.back() += kSpace;
        } else if (c >= 0x20 && c != 0x7F) {
            paragraphs.back() += c;
        }
    }
    return paragraphs;
}

bool Provides(TTF_Font* font, char32_t c) { return font && TTF_GlyphIsProvided32(font, c) != 0; }

// Neutral characters take the face of the nearest letter before them in the same level
// run, else the one after, else the label's own face.
std::vector<FontFace> Faces(const std::u32string& text, const std::vector<int>& levels, FontFace labelFace,
                            const FaceFonts& fonts) {
    // A level run without any letter, such as ASCII digits alone inside Farsi, keeps this label
    // face.
    std::vector<FontFace> faces(text.size(), labelFace);
    std::size_t runStart = 0;
    while (runStart < text.size()) {
        std::size_t runEnd = runStart;
        while (runEnd < text.size() && levels[runEnd] == levels[runStart]) ++runEnd;
        // Reset for each level run, so a neutral character never takes its face from a neighbour
        // at another level.
        std::optional<FontFace> last;
        for (std::size_t i = runStart; i < runEnd; ++i) {
            const Script script = ScriptOf(text[i]);
            if (script == Script::Common) {
                if (last) faces[i] = *last;
                continue;
            }
            const FontFace face = script == Script::RightToLeft ? FontFace::Arabic : FontFace::Latin;
            // The neutral characters that open the run go with its first letter.
            for (std::size_t j = last ? i : runStart; j <= i; ++j) faces[j] = face;
            last = face;
        }
        runStart = runEnd;
    }
    // Second pass, by glyph coverage: a character moves to the other face if only that font has
    // it, or if its own font is null. When neither font has the glyph it stays, so it does not
    // split its run for nothing.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const FontFace other = OtherFace(faces[i]);
        if (!Provides(fonts.Of(faces[i]), text[i]) && (Provides(fonts.Of(other), text[i]) || !fonts.Of(faces[i]))) {
            faces[i] = other;
        }
    }
    return faces;
}

// Merges neighbours only when both level and face agree, because a run is shaped with one
// direction and one font. Both vectors must have the same length.
std::vector<Segment> Segments(const std::vector<int>& levels, const std::vector<FontFace>& faces) {
    std::vector<Segment> segments;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!segments.empty() && segments.back().level == levels[i] && segments.back().face == faces[i]) {
            segments.back().end = i + 1;
            continue;
        }
        segments.push_back({i, i + 1, levels[i], faces[i]});
    }
    return segments;
}

TextLayout::Run MakeRun(const Paragraph& paragraph, const Segment& segment, std::size_t begin, std::size_t end,
                        const FaceFonts& fonts) {
    TextLayout::Run run;
    run.text = Utf8::Encode(std::u32string_view(paragraph.text).substr(begin, end - begin));
    run.face = segment.face;
    run.font = fonts.Of(segment.face);
    run.rightToLeft = segment.level % 2 == 1;
    // Direction and script stay set on the font, which other runs use too, so they must be set
    // again before each measurement or the width could come from the previous run's settings.
    run.PrepareFont();
    int height = 0;
    if (TTF_SizeUTF8(run.font, run.text.c_str(), &run.width, &height) != 0) {
        Log::Warning("Text: cannot measure '{}': {}", run.text, TTF_GetError());
        // The run is kept with no width, so the text after it is still laid out.
        run.width = 0;
    }
    return run;
}

// The runs of [begin, end) in logical order, with the level of each.
std::vector<std::pair<TextLayout::Run, int>> RunsOf(const Paragraph& paragraph, std::size_t begin, std::size_t end,
                                                     const FaceFonts& fonts) {
    std::vector<std::pair<TextLayout::Run, int>> runs;
    for (const Segment& segment : paragraph.segments) {
        // Clips the segment to the requested range: segments [0, 5) and [5, 9) with range [3, 7)
        // give runs [3, 5) and [5, 7). An empty range gives no runs, hence a width of 0.
        const std::size_t from = std::max(begin, segment.begin);
        const std::size_t to = std::min(end, segment.end);
        if (from >= to) continue;
        runs.emplace_back(MakeRun(paragraph, segment, from, to, fonts), segment.level);
    }
    return runs;
}

int Width(const Paragraph& paragraph, std::size_t begin, std::size_t end, const FaceFonts& fonts) {
    int width = 0;
    for (const auto& [run, level] : RunsOf(paragraph, begin, end, fonts)) width += run.width;
    return width;
}

std::size_t SkipSpaces(const std::u32string& text, std::size_t i) {
    while (i < text.size() && text[i] == kSpace) ++i;
    return i;
}

std::size_t SkipWord(const std::u32string& text, std::size_t i) {
    while (i < text.size() && text[i] != kSpace) ++i;
    return i;
}

// Line ranges of a paragraph, breaking greedily at spaces so each line fits `maxWidth`
// (0: no limit). The spaces a line breaks at belong to neither line, and a line's
// trailing spaces are left out so alignment sees only ink.
std::vector<std::pair<std::size_t, std::size_t>> BreakLines(const Paragraph& paragraph, int maxWidth,
                                                            const FaceFonts& fonts) {
    const std::u32string& text = paragraph.text;
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t lineStart = 0;
    std::size_t lineEnd = 0;  // past the line's last word
    int lineWidth = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t wordStart = SkipSpaces(text, i);
        if (wordStart == text.size()) break;
        const std::size_t wordEnd = SkipWord(text, wordStart);
        // On the first word this measures the paragraph's leading spaces, which stay part of the
        // first line.
        const int gap = Width(paragraph, lineEnd, wordStart, fonts);
        const int word = Width(paragraph, wordStart, wordEnd, fonts);
        // With a limit of 100, a line at 60 and a gap of 5, a word of 35 still fits and one of 40
        // breaks. The lineEnd > lineStart test keeps a break from leaving an empty line, so a word
        // wider than the limit gets a line to itself and overflows, never split.
        if (maxWidth > 0 && lineEnd > lineStart && lineWidth + gap + word > maxWidth) {
            lines.emplace_back(lineStart, lineEnd);
            lineStart = wordStart;
            lineWidth = word;
        } else {
            // A sum of pieces measured apart, used only to choose breaks; LayOutLine measures the
            // finished line again.
            lineWidth += gap + word;
        }
        lineEnd = wordEnd;
        i = wordEnd;
    }
    // Also reached with no words at all, where it adds the empty range [0, 0), so a blank
    // paragraph still takes up a line.
    lines.emplace_back(lineStart, std::max(lineStart, lineEnd));
    return lines;
}

TextLayout::Line LayOutLine(const Paragraph& paragraph, std::size_t begin, std::size_t end, const FaceFonts& fonts) {
    std::vector<std::pair<TextLayout::Run, int>> logical = RunsOf(paragraph, begin, end, fonts);
    std::vector<int> levels;
    for (const auto& [run, level] : logical) levels.push_back(level);
    TextLayout::Line line;
    line.logicalText = Utf8::Encode(std::u32string_view(paragraph.text).substr(begin, end - begin));
    // Reordering works on one line's runs, so it has to follow line breaking. Levels 1, 2, 1 with
    // widths 30, 20, 10 give the order 2, 1, 0 at x = 0, 10, 30. Each index comes up once, which
    // makes moving the run out fine.
    for (std::size_t index : BidiParagraph::VisualOrder(levels)) {
        TextLayout::Run& run = logical[index].first;
        run.x = line.width;
        line.width += run.width;
        line.runs.push_back(std::move(run));
    }
    return line;
}

bool Valid(const TextRequest& request) {
    if (request.fontSize < 1 || request.fontSize > TextRequest::kMaxFontSize) {
        Log::Error("Text: font size {} px is outside 1..{}; nothing drawn", request.fontSize, TextRequest::kMaxFontSize);
        return false;
    }
    // The finite test rejects NaN and infinity before the value reaches the rounding in
    // SetLineMetrics.
    if (!(std::isfinite(request.lineSpacing) && request.lineSpacing > 0.0f &&
          request.lineSpacing <= TextRequest::kMaxLineSpacing)) {
        Log::Error("Text: line spacing {} is outside (0, {}]; nothing drawn", request.lineSpacing,
                   TextRequest::kMaxLineSpacing);
        return false;
    }
    // Zero is allowed: as a width it means no wrapping limit.
    if (request.boxWidth < 0 || request.boxHeight < 0) {
        Log::Error("Text: box {} x {} px has a negative side; nothing drawn", request.boxWidth, request.boxHeight);
        return false;
    }
    return true;
}

// Negative space means the content is larger than its container, and the result then shifts it
// outwards. Layout replaces Natural before calling, so treating it as left here does not affect
// right-to-left labels.
int Align(HorizontalAlignment alignment, int space) {
    switch (alignment) {
        case HorizontalAlignment::Center: return space / 2;
        case HorizontalAlignment::Right: return space;
        case HorizontalAlignment::Natural:
        case HorizontalAlignment::Left: return 0;
    }
    return 0;
}

int Align(VerticalAlignment alignment, int space) {
    switch (alignment) {
        // A text 50 px high in a box of 30 gives -10, overflowing equally above and below.
        case VerticalAlignment::Middle: return space / 2;
        case VerticalAlignment::Bottom: return space;
        case VerticalAlignment::Top: return 0;
    }
    return 0;
}

// Ascent, descent and pitch over the fonts the text uses, so runs of both faces share one
// baseline and lines do not collide.
void SetLineMetrics(TextLayout& layout, TTF_Font* labelFont, float lineSpacing) {
    int descent = 0;
    int skip = 0;
    bool any = false;
    auto take = [&](TTF_Font* font) {
        layout.ascent = std::max(layout.ascent, TTF_FontAscent(font));
        // SDL2_ttf reports descent as a negative number below the baseline, so it is negated to a
        // height.
        descent = std::max(descent, -TTF_FontDescent(font));
        skip = std::max(skip, TTF_FontLineSkip(font));
        any = true;
    };
    for (const TextLayout::Line& line : layout.lines) {
        for (const TextLayout::Run& run : line.runs) take(run.font);
    }
    // With only blank lines there are no runs to take metrics from; the label's font gives them
    // their height.
    if (!any) take(labelFont);
    // At least 1 px, since a small spacing could round to 0 and stack all lines on each other.
    layout.pitch = std::max(1, static_cast<int>(std::lround(static_cast<float>(skip) * lineSpacing)));
    const auto lineCount = static_cast<int>(layout.lines.size());
    // The last line adds its ink height, not a full pitch: 3 lines at pitch 24, ascent 18 and
    // descent 5 make 2 * 24 + 23 = 71.
    layout.height = (lineCount - 1) * layout.pitch + layout.ascent + descent;
}

}  // namespace

TextLayout TextLayouter::Layout(const TextRequest& request) {
    TextLayout layout;
    if (!Valid(request) || request.text.empty()) return layout;
    FaceFonts fonts{fonts_.Font(FontFace::Latin, request.weight, request.fontSize),
                    fonts_.Font(FontFace::Arabic, request.weight, request.fontSize)};
    if (!fonts.latin && !fonts.arabic) return layout;
    const bool rightToLeft = request.direction == TextDirection::RightToLeft;
    // May name Latin while that font is null; Faces and the fallback passed to SetLineMetrics both
    // cover that case.
    const FontFace labelFace = rightToLeft && fonts.arabic ? FontFace::Arabic : FontFace::Latin;
    const int maxWidth = request.wordWrap ? request.boxWidth : 0;
    for (std::u32string& text : Paragraphs(request.text)) {
        Paragraph paragraph;
        paragraph.text = std::move(text);
        paragraph.levels = BidiParagraph(paragraph.text, request.direction).levels();
        paragraph.segments =
            Segments(paragraph.levels, Faces(paragraph.text, paragraph.levels, labelFace, fonts));
        for (const auto& [begin, end] : BreakLines(paragraph, maxWidth, fonts)) {
            layout.lines.push_back(LayOutLine(paragraph, begin, end, fonts));
        }
    }
    SetLineMetrics(layout, fonts.Of(labelFace) ? fonts.Of(labelFace) : fonts.Of(OtherFace(labelFace)),
                   request.lineSpacing);
    for (const TextLayout::Line& line : layout.lines) layout.width = std::max(layout.width, line.width);
    HorizontalAlignment horizontal = request.horizontal;
    if (horizontal == HorizontalAlignment::Natural) {
        horizontal = rightToLeft ? HorizontalAlignment::Right : HorizontalAlignment::Left;
    }
    // Needs the widest line's width from the loop above. The same alignment is applied twice, to
    // the line within the text and to the text within the box: right-aligned, a line of 80 in a
    // text of 120 and a box of 200 gets x = 40 and offsetX = 80, so it ends at 200.
    for (TextLayout::Line& line : layout.lines) line.x = Align(horizontal, layout.width - line.width);
    layout.offsetX = Align(horizontal, request.boxWidth - layout.width);
    layout.offsetY = Align(request.vertical, request.boxHeight - layout.height);
    return layout;
}

}  // namespace engine
