/*
 * Turns a finished layout into one 8-bit coverage bitmap. Rasterize sizes and zeroes the bitmap,
 * then walks the lines from top to bottom and hands each visible run to DrawRun, which has
 * SDL2_ttf render it to a temporary surface. Blit then merges that surface's alpha into the
 * bitmap. A run that can't be drawn is skipped and the rest still appear.
 */
#include "engine/text/TextRasterizer.h"

#include "engine/core/Log.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Takes the coverage of a blended run (32-bit ARGB, straight alpha) at (left, top) in the
// bitmap; overlapping runs keep the stronger ink.
void Blit(const SDL_Surface& surface, int left, int top, TextBitmap& bitmap) {
    // Clips the run to the bitmap. With left = -3, a surface 10 wide and a bitmap 5 wide, x runs
    // from 3 to 7 and lands on columns 0 to 4. A run wholly outside gives an empty range.
    const int fromX = std::max(0, -left);
    const int toX = std::min(surface.w, bitmap.width - left);
    const int fromY = std::max(0, -top);
    const int toY = std::min(surface.h, bitmap.height - top);
    for (int y = fromY; y < toY; ++y) {
        // Rows are stepped by pitch, which is in bytes and may include padding beyond w * 4.
        const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
        std::uint8_t* out = bitmap.alpha.data() + static_cast<std::size_t>(top + y) * static_cast<std::size_t>(bitmap.width);
        for (int x = fromX; x < toX; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
            const auto coverage = static_cast<std::uint8_t>((pixel & surface.format->Amask) >> surface.format->Ashift);
            std::uint8_t& target = out[left + x];
            target = std::max(target, coverage);
        }
    }
}

void DrawRun(const TextLayout::Run& run, int left, int top, TextBitmap& bitmap) {
    if (run.width == 0) return;
    run.PrepareFont();
    // The colour is arbitrary but its alpha must be full: only the alpha channel is read back, as
    // coverage.
    SurfaceHandle surface(TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surface) {
        Log::Warning("Text: cannot draw '{}': {}", run.text, TTF_GetError());
        return;
    }
    if (surface->format->BytesPerPixel != 4 || surface->format->Amask == 0) {
        Log::Warning("Text: SDL2_ttf gave '{}' in a format without alpha; not drawn", run.text);
        return;
    }
    if (SDL_MUSTLOCK(surface.get()) && SDL_LockSurface(surface.get()) != 0) return;
    Blit(*surface, left, top, bitmap);
    if (SDL_MUSTLOCK(surface.get())) SDL_UnlockSurface(surface.get());
}

}  // namespace

TextBitmap TextRasterizer::Rasterize(const TextLayout& layout) {
    TextBitmap bitmap;
    bitmap.id = nextId_++;
    bitmap.textWidth = layout.width;
    bitmap.textHeight = layout.height;
    bitmap.offsetX = layout.offsetX;
    bitmap.offsetY = layout.offsetY;
    bitmap.lineCount = static_cast<int>(layout.lines.size());
    bitmap.width = std::min(layout.width, TextBitmap::kMaxSide);
    bitmap.height = std::min(layout.height, TextBitmap::kMaxSide);
    if (bitmap.width != layout.width || bitmap.height != layout.height) {
        Log::Warning("Text: {} x {} px of text cut to {} x {} px", layout.width, layout.height, bitmap.width,
                     bitmap.height);
    }
    if (bitmap.empty()) return bitmap;
    bitmap.alpha.assign(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height), 0);
    int lineTop = 0;
    for (const TextLayout::Line& line : layout.lines) {
        if (lineTop >= bitmap.height) break;
        // The break relies on runs being ordered left to right, so the ones after it start even
        // further right.
        for (const TextLayout::Run& run : line.runs) {
            // Runs past a cut-off edge are not worth rendering.
            if (line.x + run.x >= bitmap.width) break;
            // Puts fonts of different height on one baseline: with a layout ascent of 40 and a
            // font ascent of 30, the run starts 10 px below the line's top.
            DrawRun(run, line.x + run.x, lineTop + layout.ascent - TTF_FontAscent(run.font), bitmap);
        }
        lineTop += layout.pitch;
    }
    return bitmap;
}

}  // namespace engine
