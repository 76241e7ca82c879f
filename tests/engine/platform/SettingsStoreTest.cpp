/*
 * Holds the settings stores to one shared contract by running each test against the memory store
 * and the SQLite store. A test writes through the SettingsStore interface and reads back through
 * it, with a default that differs from what was stored, so a lost value shows. Covered are round
 * trips of each type, missing keys, a key that changes type, deletion and batches. Behaviour
 * particular to one store does not belong here, since it would fail for the other.
 */
#include "engine/core/Runtime.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace engine {
namespace {

// One store under test. The name becomes part of the test name, so it may hold only letters,
// digits and underscores; the folder passed to make is ignored by the memory store.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const std::filesystem::path&)> make;
};

// Both stores must behave the same; the memory store stands in for the durable one in tests.
class SettingsStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    // The order of these members matters: store_ is built from folder_ and destroyed before it, so
    // the SQLite file is closed before its folder goes, and the runtime outlives both.
    Runtime runtime_;
    test::TempFolder folder_;
    std::unique_ptr<SettingsStore> store_ = GetParam().make(folder_.path());
};

TEST_P(SettingsStoreTest, IntsRoundTripOverTheWholeRange) {
    // The default passed to the read below is 7, which is not among these values, so a lookup that
    // fell back to it would be noticed.
    for (std::int32_t value : {0, 1, -1, 123, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()}) {
        store_->SetInt("PlayerPropertiesInt_0", value);
        EXPECT_EQ(store_->GetInt("PlayerPropertiesInt_0", 7), value);
    }
}

TEST_P(SettingsStoreTest, FloatsRoundTripBitForBit) {
    for (float value : {0.0f, -0.0f, 1.239f, -0.5f, 3.4028235e38f, 1.4e-45f,
                        std::numeric_limits<float>::infinity()}) {
        store_->SetFloat("Volume", value);
        const float read = store_->GetFloat("Volume", 7.0f);
        EXPECT_EQ(read, value);
        // Zero and minus zero compare equal, so the sign has to be checked on its own.
        EXPECT_EQ(std::signbit(read), std::signbit(value)) << value;
    }
    // NaN is not equal to itself and so cannot go through the loop's comparison.
    store_->SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(store_->GetFloat("Volume", 7.0f)));
}

TEST_P(SettingsStoreTest, StringsRoundTripWhateverTheyHold) {
    // The quotes and the SQL text would break a statement put together by joining strings. The NUL
    // case has its length given, 3 + 1 + 6 = 10 bytes, so a store that treated values as C strings
    // would return only "nul".
    const std::string cases[] = {
        "",
        "فارسی",
        R"({"Items":[{"Position":{"x":1.5,"y":0,"z":-2}}]})",
        "it's \"quoted\"; DROP TABLE settings; --",
        std::string("nul\0inside", 10),
        std::string(200'000, 'c'),
    };
    for (const std::string& value : cases) {
        store_->SetString("ActiveDroppablesState", value);
        EXPECT_EQ(store_->GetString("ActiveDroppablesState", "default"), value);
    }
}

TEST_P(SettingsStoreTest, MissingKeysGiveTheDefault) {
    EXPECT_FALSE(store_->HasKey("FirstTimePlaying"));
    EXPECT_EQ(store_->GetInt("FirstTimePlaying", -4), -4);
    EXPECT_EQ(store_->GetFloat("FirstTimePlaying", 2.5f), 2.5f);
    EXPECT_EQ(store_->GetString("FirstTimePlaying", "none"), "none");
}

// A write replaces the key's value together with its type, and a getter of another type gives its
// default instead of converting: after 2.0f is stored, GetInt returns -1 and not 2.
TEST_P(SettingsStoreTest, AKeyHoldsOnlyItsLastTypeOfValue) {
    store_->SetInt("Language", 1);
    store_->SetString("Language", "Farsi");
    EXPECT_TRUE(store_->HasKey("Language"));
    EXPECT_EQ(store_->GetString("Language", ""), "Farsi");
    EXPECT_EQ(store_->GetInt("Language", -1), -1);
    EXPECT_EQ(store_->GetFloat("Language", -1.0f), -1.0f);

    store_->SetFloat("Language", 2.0f);
    EXPECT_EQ(store_->GetString("Language", "none"), "none");
    EXPECT_EQ(store_->GetInt("Language", -1), -1);
    EXPECT_EQ(store_->GetFloat("Language", -1.0f), 2.0f);
}

TEST_P(SettingsStoreTest, DeleteKeyRemovesOnlyThatKey) {
    store_->SetInt("Order_0", 1);
    store_->SetString("Order_1", "order");
    store_->DeleteKey("Order_0");
    // Deleting a key that was never written must have no effect on the rest.
    store_->DeleteKey("NeverWritten");
    EXPECT_FALSE(store_->HasKey("Order_0"));
    EXPECT_EQ(store_->GetInt("Order_0", 0), 0);
    EXPECT_EQ(store_->GetString("Order_1", ""), "order");
}

TEST_P(SettingsStoreTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    store_->SetInt("TutorialStage", 4);
    store_->SetFloat("Volume", 0.5f);
    store_->SetString("Language", "English");
    store_->DeleteAll();
    EXPECT_FALSE(store_->HasKey("TutorialStage"));
    EXPECT_FALSE(store_->HasKey("Volume"));
    EXPECT_FALSE(store_->HasKey("Language"));
    // Writing after DeleteAll shows that the values were cleared without taking the store out of
    // use.
    store_->SetInt("TutorialStage", 5);
    EXPECT_EQ(store_->GetInt("TutorialStage", 0), 5);
}

TEST_P(SettingsStoreTest, ABatchWritesEachValueWithItsTypeAndTheLastWriteOfAKeyWins) {
    store_->SetString("Language", "Farsi");
    store_->SetInt("TutorialStage", 2);
    // Language changes from a string to an int, and ActiveDroppablesState is set twice in one
    // batch, where the later text must win. TutorialStage is not in the batch and has to keep its
    // 2.
    store_->Write(SettingsStore::Batch()
                      .SetString("ActiveDroppablesState", R"({"Items":[]})")
                      .SetInt("Language", 1)
                      .SetFloat("Volume", 0.5f)
                      .SetString("ActiveDroppablesState", R"({"Items":[{}]})"));
    EXPECT_EQ(store_->GetString("ActiveDroppablesState", ""), R"({"Items":[{}]})");
    EXPECT_EQ(store_->GetInt("Language", 0), 1);
    EXPECT_EQ(store_->GetString("Language", "none"), "none");
    EXPECT_EQ(store_->GetFloat("Volume", 0.0f), 0.5f);
    EXPECT_EQ(store_->GetInt("TutorialStage", 0), 2);
    // A batch with no entries is valid and changes nothing.
    store_->Write(SettingsStore::Batch());
    EXPECT_EQ(store_->GetInt("TutorialStage", 0), 2);
}

// The last argument names each instance after its store, so a failure reads as
// Stores/SettingsStoreTest with /Memory or /Sqlite at the end instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreTest,
    ::testing::Values(
        StoreKind{"Memory", [](const std::filesystem::path&) { return std::make_unique<MemorySettingsStore>(); }},
        StoreKind{"Sqlite",
                  [](const std::filesystem::path& folder) { return std::make_unique<SqliteSettingsStore>(folder); }}),
    [](const ::testing::TestParamInfo<StoreKind>& param) { return param.param.name; });

}  // namespace
}  // namespace engine
