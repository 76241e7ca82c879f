#pragma once

#include "engine/text/FontFace.h"
#include "engine/text/FontWeight.h"
#include "engine/text/LruCache.h"

#include <SDL_ttf.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

// Owns SDL2_ttf (TTF_Init when made, TTF_Quit when gone) and the open fonts, one per face,
// weight and pixel size, the least recently used closed past kMaxOpenFonts.
//
// The font files are found when the library is made. A missing file is one error line
// naming the Debian package and the file that stands in: bold falls back to regular, a
// face to the other face; with no file at all nothing is drawn, and nothing crashes.
class FontLibrary {
public:
    static constexpr const char* kFontPackage = "fonts-noto-core";
    static constexpr std::size_t kMaxOpenFonts = 32;

    static std::vector<std::filesystem::path> DefaultFolders();
    // The file name of a face and weight, e.g. "NotoSansArabic-Regular.ttf".
    static const char* FileName(FontFace face, FontWeight weight);

    explicit FontLibrary(std::vector<std::filesystem::path> folders = DefaultFolders());
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    // The font for `face` and `weight` at `pixelSize` pixels per em, or the one that stands
    // in for it; null when none can be opened. Valid until kMaxOpenFonts other fonts were
    // asked for since.
    TTF_Font* Font(FontFace face, FontWeight weight, int pixelSize);
    // Whether the face's own file was found (no stand-in).
    bool Has(FontFace face, FontWeight weight) const;
    // False when SDL2_ttf has no HarfBuzz: Arabic letters then do not join.
    bool shapes() const { return shapes_; }

private:
    struct FontKey {
        FontFace face;
        FontWeight weight;
        int pixelSize;
        bool operator==(const FontKey&) const = default;
    };
    struct FontKeyHash {
        std::size_t operator()(const FontKey& key) const;
    };
    struct FontCloser {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    using FontHandle = std::unique_ptr<TTF_Font, FontCloser>;

    static std::size_t Slot(FontFace face, FontWeight weight);
    std::optional<std::filesystem::path> Find(const char* fileName) const;
    void ResolveFiles();
    void CheckShaping(TTF_Font& font);

    std::vector<std::filesystem::path> folders_;
    bool initialised_ = false;
    bool shapes_ = true;
    bool shapingChecked_ = false;
    // Per Slot(): the file found for the face itself, and the file drawn with (itself or
    // its stand-in).
    std::optional<std::filesystem::path> own_[4];
    std::optional<std::filesystem::path> drawn_[4];
    // A font that failed to open is kept as null so the failure is logged once.
    LruCache<FontKey, FontHandle, FontKeyHash> fonts_{kMaxOpenFonts};
};

}  // namespace engine
