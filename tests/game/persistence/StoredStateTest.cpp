/*
 * Pins down the formats StoredState reads and writes: floats kept as whole hundredths, records as
 * compact JSON, and the cloud text as four pieces joined by bars. Parameterized suites cover the
 * float, unreadable-text and splitting cases, while plain tests cover round trips and exact
 * output. Tests that read or write records build an engine::Runtime first, and the unreadable
 * cases look for the readers' messages in its log.
 */
#include "game/persistence/StoredState.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace game {
namespace {

struct FloatCase {
    float value;
    std::int32_t stored;
    float loaded;
};

class StoredFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(StoredFloatTest, IsTheHundredthsTruncatedTowardZero) {
    const FloatCase& c = GetParam();
    EXPECT_EQ(StoredState::StoredFloat(c.value), c.stored);
    EXPECT_EQ(StoredState::LoadedFloat(c.stored), c.loaded);
}

// Truncation shows on the negative side, where -1.239 gives -123 and rounding down would give
// -124. Hundredths of 1e20 do not fit 32 bits and stop at the limits; 2147483647 loads as
// 21474836.47, which a float holds as 21474836.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredFloatTest,
    ::testing::Values(FloatCase{1.239f, 123, 1.23f}, FloatCase{-0.5f, -50, -0.5f}, FloatCase{-1.239f, -123, -1.23f},
                      // 0.29 is 0.28999999 as a float: the hundredths are those of the decimal.
                      FloatCase{0.29f, 29, 0.29f}, FloatCase{0.0f, 0, 0.0f},
                      FloatCase{1e20f, std::numeric_limits<std::int32_t>::max(), 21474836.47f},
                      FloatCase{-1e20f, std::numeric_limits<std::int32_t>::min(), -21474836.48f}));

TEST(StoredStateTest, RecordsReadBackToTheSameFloats) {
    engine::Runtime runtime;
    std::mt19937 random(7);
    std::vector<DroppableData> droppables;
    for (int i = 0; i < 500; ++i) {
        // Draws random bit patterns rather than values from a range, so tiny, huge and negative
        // numbers can all turn up; infinities, NaN (which never equals itself) and magnitudes
        // above 2e9 are drawn again.
        auto any = [&random] {
            std::uint32_t bits = 0;
            float value = 0.0f;
            do {
                bits = random();
                std::memcpy(&value, &bits, sizeof value);
            } while (!std::isfinite(value) || std::fabs(value) > 2e9f);
            return value;
        };
        droppables.push_back({{any(), any(), any()}, {any(), any(), any()}, static_cast<ObjectType>(i % 8)});
    }
    const std::string text = StoredState::WriteDroppables(droppables);
    EXPECT_EQ(text.find(' '), std::string::npos);
    EXPECT_EQ(StoredState::ReadDroppables(text, "test"), droppables);
}

TEST(StoredStateTest, WritesCompactMembersInFieldOrder) {
    engine::Runtime runtime;
    // 0.1f must come out as 0.1, not as the longer digits of its double value, and whole floats
    // keep their .0; the coin type is written as its number.
    EXPECT_EQ(StoredState::WriteDroppables({{{1.5f, 0.1f, -2.0f}, {0.0f, 90.0f, 0.0f}, ObjectType::GoldenCoin}}),
              R"({"Items":[{"Position":{"x":1.5,"y":0.1,"z":-2.0},"Rotation":{"x":0.0,"y":90.0,"z":0.0},)"
              R"("PoolTag":1}]})");
    EXPECT_EQ(StoredState::WriteCollectables({{{}, {}, {0.0f, 0.25f, 0.0f}, {}, 2, 3}}),
              R"({"Items":[{"Position":{"x":0.0,"y":0.0,"z":0.0},"Rotation":{"x":0.0,"y":0.0,"z":0.0},)"
              R"("ChildPosition":{"x":0.0,"y":0.25,"z":0.0},"ChildRotation":{"x":0.0,"y":0.0,"z":0.0},)"
              R"("CollectionId":2,"CollectableId":3}]})");
    // Two lengths for three collections: the third gets an empty ItemsStatus.
    const int lengths[] = {2, 1};
    EXPECT_EQ(StoredState::WriteInventory(InventoryDataList(3, lengths)),
              R"({"Collections":[{"Count":0,"ItemsStatus":[0,0]},{"Count":0,"ItemsStatus":[0]},)"
              R"({"Count":0,"ItemsStatus":[]}]})");
    EXPECT_EQ(StoredState::WritePlayerData({{5, -50, 1}}), R"({"Properties":[5,-50,1]})");
}

// One text goes to all four readers, so it has to be unreadable as each kind of record. The name
// becomes part of the test's name, where only letters, digits and underscores are allowed.
struct UnreadableCase {
    const char* name;
    std::string text;
};

class UnreadableTextTest : public ::testing::TestWithParam<UnreadableCase> {};

// Each reader gives none and a line naming the source, never throws and never crashes.
TEST_P(UnreadableTextTest, GivesNoneAndSaysWhere) {
    engine::Runtime runtime;
    const std::string& text = GetParam().text;
    EXPECT_FALSE(StoredState::ReadDroppables(text, "SourceA"));
    EXPECT_FALSE(StoredState::ReadCollectables(text, "SourceB"));
    EXPECT_FALSE(StoredState::ReadInventory(text, "SourceC"));
    EXPECT_FALSE(StoredState::ReadPlayerData(text, "SourceD"));
    for (const char* source : {"SourceA", "SourceB", "SourceC", "SourceD"}) {
        EXPECT_TRUE(runtime.LogContains(source)) << source;
    }
}

// Built during static initialization, before a test has made a Runtime, so WriteDroppables must
// work without one.
const std::string kDroppables = StoredState::WriteDroppables({{{1, 2, 3}, {4, 5, 6}, ObjectType::XpCoin}});

// MissingMember leaves out, among others, z, ItemsStatus and the whole Properties list. The
// out-of-range case has its members in place, so only the numbers can be refused: 1e300 exceeds a
// float, 1e19 and 1e12 a 32-bit int. The 100000 nested arrays could exhaust the stack of a reader
// that recursed once per level.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableTextTest,
    ::testing::Values(UnreadableCase{"Empty", ""}, UnreadableCase{"Garbage", "\x01\xff not json {"},
                      UnreadableCase{"Truncated", kDroppables.substr(0, kDroppables.size() / 2)},
                      UnreadableCase{"WrongShape", R"({"Items":{"Position":1},"Collections":7,"Properties":"x"})"},
                      UnreadableCase{"MissingMember",
                                     R"({"Items":[{"Position":{"x":1,"y":2}}],"Collections":[{"Count":1}]})"},
                      UnreadableCase{"NumbersBeyondTheIntRange",
                                     R"({"Items":[{"Position":{"x":1e300,"y":0,"z":0},"Rotation":{"x":0,"y":0,)"
                                     R"("z":0},"PoolTag":1e300,"ChildPosition":{"x":0,"y":0,"z":0},)"
                                     R"("ChildRotation":{"x":0,"y":0,"z":0},"CollectionId":0,"CollectableId":0}],)"
                                     R"("Collections":[{"Count":1e19,"ItemsStatus":[]}],"Properties":[1e12]})"},
                      UnreadableCase{"DeeplyNested", std::string(100000, '[') + std::string(100000, ']')}),
    [](const ::testing::TestParamInfo<UnreadableCase>& param) { return std::string(param.param.name); });

struct SplitCase {
    const char* name;
    std::string text;
    StoredState::CloudPieces pieces;
};

class CloudTextTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CloudTextTest, SplitsIntoFourPieces) { EXPECT_EQ(StoredState::SplitCloudText(GetParam().text), GetParam().pieces); }

// The result has four pieces whatever the input: missing ones are empty, and a fifth or later
// piece is dropped, not folded into the fourth.
INSTANTIATE_TEST_SUITE_P(
    Texts, CloudTextTest,
    ::testing::Values(SplitCase{"Whole", "a|b|c|d", {"a", "b", "c", "d"}},
                      SplitCase{"NoSeparator", "a", {"a", "", "", ""}},
                      SplitCase{"Empty", "", {"", "", "", ""}},
                      SplitCase{"EmptyPieces", "||c|", {"", "", "c", ""}},
                      SplitCase{"MoreThanFour", "a|b|c|d|e|f", {"a", "b", "c", "d"}},
                      SplitCase{"TrailingSeparator", "a|b|", {"a", "b", "", ""}}),
    [](const ::testing::TestParamInfo<SplitCase>& param) { return std::string(param.param.name); });

// The empty second piece leaves two bars side by side, which keeps the later pieces in their
// places when the text is split again.
TEST(CloudTextTest, JoinedPiecesSplitBack) {
    const StoredState::CloudPieces pieces{"{\"Items\":[]}", "", "{\"Collections\":[]}", "{\"Properties\":[1]}"};
    const std::string text = StoredState::JoinCloudText(pieces);
    EXPECT_EQ(text, "{\"Items\":[]}||{\"Collections\":[]}|{\"Properties\":[1]}");
    EXPECT_EQ(StoredState::SplitCloudText(text), pieces);
}

}  // namespace
}  // namespace game
