#pragma once

#include "engine/text/TextBitmap.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

// Reading a bitmap's ink the way a test needs it: which columns carry ink, where the
// strokes are, and how alike two stretches of ink look.
namespace Ink {

// Coverage below this is anti-aliasing fringe, not a stroke.
inline constexpr std::uint8_t kThreshold = 48;

struct Span {
    int begin;  // first inked column
    int end;    // past the last
    int width() const { return end - begin; }
};

inline bool ColumnHasInk(const TextBitmap& bitmap, int x) {
    for (int y = 0; y < bitmap.height; ++y) {
        if (bitmap.At(x, y) >= kThreshold) return true;
    }
    return false;
}

// Maximal stretches of columns with ink, left to right.
inline std::vector<Span> Spans(const TextBitmap& bitmap) {
    std::vector<Span> spans;
    for (int x = 0; x < bitmap.width; ++x) {
        if (!ColumnHasInk(bitmap, x)) continue;
        if (!spans.empty() && spans.back().end == x) {
            spans.back().end = x + 1;
        } else {
            spans.push_back({x, x + 1});
        }
    }
    return spans;
}

inline Span Extent(const TextBitmap& bitmap) {
    const std::vector<Span> spans = Spans(bitmap);
    if (spans.empty()) return {0, 0};
    return {spans.front().begin, spans.back().end};
}

inline long Total(const TextBitmap& bitmap) {
    long total = 0;
    for (std::uint8_t value : bitmap.alpha) total += value;
    return total;
}

// How different `width` columns of `a` from column `ax` are from those of `b` from `bx`,
// as a share of the ink they hold (0 same, 1 or more unrelated), with b's rows moved down
// by `dy`.
inline double Difference(const TextBitmap& a, int ax, const TextBitmap& b, int bx, int width, int dy) {
    long difference = 0;
    long ink = 0;
    for (int y = 0; y < a.height; ++y) {
        const int by = y - dy;
        for (int x = 0; x < width; ++x) {
            const int va = ax + x < a.width ? a.At(ax + x, y) : 0;
            const int vb = by >= 0 && by < b.height && bx + x < b.width ? b.At(bx + x, by) : 0;
            difference += std::abs(va - vb);
            ink += std::max(va, vb);
        }
    }
    return ink == 0 ? 1.0 : static_cast<double>(difference) / static_cast<double>(ink);
}

// The difference at the best vertical fit: labels with other fonts in them have other
// line metrics, so the same word may sit a few rows lower.
inline double Difference(const TextBitmap& a, int ax, const TextBitmap& b, int bx, int width) {
    double best = Difference(a, ax, b, bx, width, 0);
    const int reach = std::max(a.height, b.height) / 2;
    for (int dy = -reach; dy <= reach; ++dy) best = std::min(best, Difference(a, ax, b, bx, width, dy));
    return best;
}

// The bitmap placed in its box (dark ink on white, the box's frame in grey) as a PNG in
// the test's output folder, for a person to look at. With no box, the bitmap alone.
inline void WritePng(const TextBitmap& bitmap, int boxWidth, int boxHeight, const std::string& name) {
    const int left = boxWidth > 0 ? bitmap.offsetX : 0;
    const int top = boxHeight > 0 ? bitmap.offsetY : 0;
    const int width = std::max({boxWidth, left + bitmap.width, 1});
    const int height = std::max({boxHeight, top + bitmap.height, 1});
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
    auto at = [&](int x, int y) -> std::uint8_t& { return pixels[static_cast<std::size_t>(y * width + x)]; };
    for (int x = 0; x < boxWidth; ++x) at(x, 0) = at(x, std::max(boxHeight - 1, 0)) = 200;
    for (int y = 0; y < boxHeight; ++y) at(0, y) = at(std::max(boxWidth - 1, 0), y) = 200;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (left + x < 0 || top + y < 0) continue;
            std::uint8_t& pixel = at(left + x, top + y);
            pixel = static_cast<std::uint8_t>(std::min<int>(pixel, 255 - bitmap.At(x, y)));
        }
    }
    const std::filesystem::path folder = COINPUSHER_TEXT_PNG_DIR;
    std::filesystem::create_directories(folder);
    stbi_write_png((folder / (name + ".png")).c_str(), width, height, 1, pixels.data(), width);
}

}  // namespace Ink

}  // namespace engine::test
