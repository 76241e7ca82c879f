#include "engine/text/FontLibrary.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <array>
#include <system_error>

namespace engine {

namespace {

constexpr std::array<FontFace, 2> kFaces{FontFace::Latin, FontFace::Arabic};
constexpr std::array<FontWeight, 2> kWeights{FontWeight::Regular, FontWeight::Bold};

FontFace Other(FontFace face) { return face == FontFace::Latin ? FontFace::Arabic : FontFace::Latin; }

std::string FolderList(const std::vector<std::filesystem::path>& folders) {
    std::string list;
    for (const std::filesystem::path& folder : folders) {
        if (!list.empty()) list += ", ";
        list += folder.string();
    }
    return list;
}

}  // namespace

std::vector<std::filesystem::path> FontLibrary::DefaultFolders() {
    return {"/usr/share/fonts/truetype/noto"};
}

const char* FontLibrary::FileName(FontFace face, FontWeight weight) {
    if (face == FontFace::Arabic) {
        return weight == FontWeight::Bold ? "NotoSansArabic-Bold.ttf" : "NotoSansArabic-Regular.ttf";
    }
    return weight == FontWeight::Bold ? "NotoSans-Bold.ttf" : "NotoSans-Regular.ttf";
}

FontLibrary::FontLibrary(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {
    if (TTF_Init() != 0) {
        Log::Error("Text: SDL2_ttf did not start ({}); no text will be drawn", TTF_GetError());
        return;
    }
    initialised_ = true;
    ResolveFiles();
}

FontLibrary::~FontLibrary() {
    // Fonts must close before the library they belong to shuts down.
    fonts_.Clear();
    if (initialised_) TTF_Quit();
}

std::size_t FontLibrary::FontKeyHash::operator()(const FontKey& key) const {
    // The slot fills the low two bits, so it never overlaps the size: Arabic bold at 16 px hashes
    // to 64 | 3 = 67.
    return (static_cast<std::size_t>(key.pixelSize) << 2) | Slot(key.face, key.weight);
}

std::size_t FontLibrary::Slot(FontFace face, FontWeight weight) {
    return (face == FontFace::Arabic ? 2u : 0u) + (weight == FontWeight::Bold ? 1u : 0u);
}

// Folders are tried in order and the first regular file wins. The error_code overload makes a
// folder that cannot be read count as a miss instead of throwing.
std::optional<std::filesystem::path> FontLibrary::Find(const char* fileName) const {
    for (const std::filesystem::path& folder : folders_) {
        std::error_code error;
        std::filesystem::path file = folder / fileName;
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

void FontLibrary::ResolveFiles() {
    for (FontFace face : kFaces) {
        for (FontWeight weight : kWeights) own_[Slot(face, weight)] = Find(FileName(face, weight));
    }
    for (FontFace face : kFaces) {
        for (FontWeight weight : kWeights) {
            const std::size_t slot = Slot(face, weight);
            if (own_[slot]) {
                drawn_[slot] = own_[slot];
                continue;
            }
            // Same face in regular first (right letters, wrong weight), then the other face.
            for (const std::size_t standIn : {Slot(face, FontWeight::Regular), Slot(Other(face), weight),
                                              Slot(Other(face), FontWeight::Regular)}) {
                // A missing Arabic bold tries slots 2, 1, then 0. For a regular weight the first
                // candidate is the missing slot itself, which is skipped here.
                if (!own_[standIn]) continue;
                drawn_[slot] = own_[standIn];
                break;
            }
            const std::string instead =
                drawn_[slot] ? fmt::format("drawing with {} instead", drawn_[slot]->filename().string())
                             : std::string("text in it will not be drawn");
            Log::Error("Text: font {} not found in {}; install the Debian package {}; {}", FileName(face, weight),
                       FolderList(folders_), kFontPackage, instead);
        }
    }
}

bool FontLibrary::Has(FontFace face, FontWeight weight) const { return own_[Slot(face, weight)].has_value(); }

TTF_Font* FontLibrary::Font(FontFace face, FontWeight weight, int pixelSize) {
    const FontKey key{face, weight, pixelSize};
    // A hit may hold a null handle from an earlier failed open; that null is returned without
    // trying the file again.
    if (FontHandle* open = fonts_.Find(key)) return open->get();
    const std::optional<std::filesystem::path>& file = drawn_[Slot(face, weight)];
    if (!initialised_ || !file) return nullptr;
    FontHandle font(TTF_OpenFont(file->c_str(), pixelSize));
    if (!font) Log::Error("Text: cannot open font {} at {} px: {}", file->string(), pixelSize, TTF_GetError());
    if (font) CheckShaping(*font);
    // Each entry costs 1, so the budget counts fonts. Inserting into a full cache closes the least
    // recently used font, and pointers to it handed out earlier become invalid.
    return fonts_.Insert(key, std::move(font), 1).get();
}

void FontLibrary::CheckShaping(TTF_Font& font) {
    if (shapingChecked_) return;
    shapingChecked_ = true;
    // Only a HarfBuzz build of SDL2_ttf accepts a script.
    shapes_ = TTF_SetFontScriptName(&font, "Arab") == 0;
    if (!shapes_) Log::Error("Text: SDL2_ttf was built without HarfBuzz; Farsi letters will not join");
}

}  // namespace engine
