#include "engine/core/Runtime.h"
#include "engine/text/TextRenderer.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/engine/text/Ink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace engine::test {
namespace {

// Looks only in the first default folder and only for the regular weight, the same place the
// fallback test links its font from.
bool Installed(FontFace face) {
    return std::filesystem::is_regular_file(FontLibrary::DefaultFolders().front() /
                                            FontLibrary::FileName(face, FontWeight::Regular));
}

// Needs Arabic letters and a Persian digit, so the Arabic face is the one it would normally be
// drawn with.
TextRequest FarsiLevel() {
    TextRequest request;
    request.text = "سطح ۵";
    request.direction = TextDirection::RightToLeft;
    return request;
}

TEST(FontLibraryTest, WithNoFontsNothingIsDrawnAndThePackageIsNamed) {
    Runtime runtime;
    TextRenderer renderer({"/nonexistent/fonts"});
    // Checked before the first draw, so the missing files have to be reported while the renderer
    // is being built.
    EXPECT_TRUE(runtime.LogContains(
        "font NotoSansArabic-Regular.ttf not found in /nonexistent/fonts; install the Debian package fonts-noto-core; "
        "text in it will not be drawn"));
    EXPECT_TRUE(runtime.LogContains("font NotoSans-Bold.ttf not found"));
    EXPECT_FALSE(renderer.fonts().Has(FontFace::Latin, FontWeight::Regular));
    const TextBitmap& bitmap = renderer.Draw(FarsiLevel());
    EXPECT_TRUE(bitmap.empty());
    EXPECT_EQ(bitmap.lineCount, 0);
}

// Only the Latin files: Farsi still comes out (as the Latin face's missing-glyph boxes)
// instead of nothing or a crash, and the error line says what stands in.
TEST(FontLibraryTest, AMissingFaceFallsBackToTheOther) {
    // A symlink can be created to a target that does not exist, so without this check the test
    // would fail later on, looking like a broken fallback.
    if (!Installed(FontFace::Latin)) GTEST_SKIP() << "NotoSans-Regular.ttf is not installed (fonts-noto-core)";
    Runtime runtime;
    TempFolder folder;
    std::filesystem::create_symlink(FontLibrary::DefaultFolders().front() / "NotoSans-Regular.ttf",
                                    folder.path() / "NotoSans-Regular.ttf");
    TextRenderer renderer({folder.path()});
    EXPECT_TRUE(runtime.LogContains(
        "font NotoSansArabic-Regular.ttf not found in " + folder.path().string() +
        "; install the Debian package fonts-noto-core; drawing with NotoSans-Regular.ttf instead"));
    EXPECT_TRUE(runtime.LogContains("font NotoSans-Bold.ttf not found"));
    EXPECT_TRUE(renderer.fonts().Has(FontFace::Latin, FontWeight::Regular));
    // Has() answers for the face's own file: it stays false for Arabic although Farsi is drawn
    // with the Latin file below.
    EXPECT_FALSE(renderer.fonts().Has(FontFace::Arabic, FontWeight::Regular));
    // No bold file exists in the folder either, so this request has to fall back across both face
    // and weight.
    TextRequest bold = FarsiLevel();
    bold.weight = FontWeight::Bold;
    for (const TextRequest& request : {FarsiLevel(), bold}) {
        const TextBitmap bitmap = renderer.Render(request);
        EXPECT_FALSE(bitmap.empty());
        EXPECT_GT(Ink::Total(bitmap), 0L);
    }
}

TEST(FontLibraryTest, AFontFileThatCannotBeReadIsAnErrorNotACrash) {
    Runtime runtime;
    TempFolder folder;
    // The names are the expected ones, so the search finds both files and the failure comes from
    // opening them.
    for (const char* name : {"NotoSans-Regular.ttf", "NotoSansArabic-Regular.ttf"}) {
        std::FILE* file = std::fopen((folder.path() / name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("not a font", file);
        std::fclose(file);
    }
    TextRenderer renderer({folder.path()});
    EXPECT_TRUE(renderer.Draw(FarsiLevel()).empty());
    EXPECT_TRUE(runtime.LogContains("cannot open font"));
}

}  // namespace
}  // namespace engine::test
