/*
 * Checks when TextRenderer::Draw reuses a bitmap and when it makes a new one, judged by the
 * bitmap's id and the counters from cacheStats(). The fixture tests rely on a renderer that has
 * drawn nothing yet, because they compare exact counts. The budget test builds its own renderer
 * with a small cache.
 */
#include "tests/engine/text/TextFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace engine::test {
namespace {

using TextCacheTest = TextTest;

TEST_F(TextCacheTest, AnUnchangedLabelHitsOnTheSecondDraw) {
    const TextRequest request = Farsi("سکه‌های شما: ۱۲۳", 600);
    const TextBitmap& first = renderer_.Draw(request);
    // Copied out before the second draw, so the later comparison is with the old value even if
    // both references name the same bitmap.
    const std::uint64_t id = first.id;
    const TextBitmap& second = renderer_.Draw(request);
    // Compares addresses, not contents: a hit must hand back the very same bitmap.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.id, id);
    const TextCacheStats stats = renderer_.cacheStats();
    EXPECT_EQ(stats.hits, 1u);
    EXPECT_EQ(stats.misses, 1u);
    EXPECT_EQ(stats.entries, 1u);
    EXPECT_DOUBLE_EQ(stats.hitRatio(), 0.5);
}

TEST_F(TextCacheTest, EveryFieldThatChangesThePixelsMisses) {
    const TextRequest base = Farsi("سطح ۵", 400);
    // Nine copies of the base, each changed in one field below, so a field left out of the cache
    // key shows up as a hit.
    std::vector<TextRequest> changed(9, base);
    changed[0].text = "سطح ۶";
    changed[1].fontSize = 40;
    changed[2].weight = FontWeight::Bold;
    changed[3].direction = TextDirection::LeftToRight;
    changed[4].horizontal = HorizontalAlignment::Center;
    changed[5].vertical = VerticalAlignment::Bottom;
    changed[6].boxWidth = 401;
    changed[7].boxHeight = 50;
    changed[8].lineSpacing = 1.5f;
    std::uint64_t previousId = renderer_.Draw(base).id;
    for (const TextRequest& request : changed) {
        const std::uint64_t id = renderer_.Draw(request).id;
        EXPECT_NE(id, previousId);
        previousId = id;
    }
    EXPECT_EQ(renderer_.cacheStats().misses, 1u + changed.size());
    EXPECT_EQ(renderer_.cacheStats().hits, 0u);
    // The base is still cached after nine other labels, so the misses above came from the changed
    // fields and not from eviction.
    renderer_.Draw(base);
    EXPECT_EQ(renderer_.cacheStats().hits, 1u);
}

TEST(TextCacheBudgetTest, TheCacheStaysWithinItsBudget) {
    Runtime runtime;
    constexpr std::size_t kBudget = 64 * 1024;
    TextRenderer renderer(FontLibrary::DefaultFolders(), kBudget);
    if (!renderer.fonts().Has(FontFace::Latin, FontWeight::Regular)) GTEST_SKIP() << "fonts-noto-core is not installed";
    TextRequest request;
    request.fontSize = 32;
    // Each number makes a different text, so all 200 draws miss and add an entry.
    for (int coins = 0; coins < 200; ++coins) {
        request.text = "Your coins: " + std::to_string(coins);
        renderer.Draw(request);
        ASSERT_LE(renderer.cacheStats().bytes, kBudget);
    }
    const TextCacheStats stats = renderer.cacheStats();
    EXPECT_GT(stats.evictions, 0u);
    // Every added entry is either still held or was evicted, so the two counts must add up to the
    // 200 draws.
    EXPECT_EQ(stats.entries + stats.evictions, 200u);
    // The most recent label is still there.
    renderer.Draw(request);
    EXPECT_EQ(renderer.cacheStats().hits, 1u);
}

// Also a NaN line spacing: a key unequal to itself would add an entry every frame that no
// lookup or eviction could ever find again.
TEST_F(TextCacheTest, ARequestOutsideTheLimitsIsRefusedOnceNotEveryFrame) {
    TextRequest badSize = English("Level 5");
    badSize.fontSize = -1;
    TextRequest nanSpacing = English("Level 5");
    nanSpacing.lineSpacing = std::numeric_limits<float>::quiet_NaN();
    for (const TextRequest& request : {badSize, nanSpacing}) {
        for (int frame = 0; frame < 5; ++frame) EXPECT_TRUE(renderer_.Draw(request).empty());
    }
    // Ten draws give two misses: the refused request is itself cached as an empty bitmap, and the
    // other eight draws find it.
    EXPECT_EQ(renderer_.cacheStats().misses, 2u);
    EXPECT_EQ(renderer_.cacheStats().entries, 2u);
}

}  // namespace
}  // namespace engine::test
