/*
 * Checks how a resource name is turned into a file under a data root. The fixture lays out a small
 * tree, installs a resources module on it, and the tests load by name through the static facade.
 * They cover matching without a suffix, names with several or no matches, names that leave the
 * root, and the difference between text and raw bytes.
 */
#include "engine/core/Runtime.h"
#include "engine/platform/Resources.h"
#include "engine/platform/ResourcesModule.h"
#include "tests/engine/platform/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // The data root is a subfolder of the temporary folder, so there is room beside it for a file
    // that must stay out of reach.
    ResourcesTest() {
        Write("Json/DroppablesIntialization.txt", "droppables");
        Write("Json/CollectableIntialization.json", "collectables");
        // Only a single suffix may be left off a name, so "Json/Drop" must not find this file.
        Write("Json/Drop.tar.gz", "not a match for Json/Drop");
        Write("Localization/Localization", "exact");
        Write("Localization/Localization.txt", "suffixed");
        Write("Twice/Offers.txt", "txt");
        Write("Twice/Offers.json", "json");
        Write("Twice/Offers.bytes", "bytes");
        Write("Collections/0/3.model", "model");
        // A folder with the same name as a file's stem must not hide the file beside it.
        std::filesystem::create_directories(root() / "Folder" / "Items");
        Write("Folder/Items.txt", "file beside the folder");
        Write("Bom.txt", "\xEF\xBB\xBF{\"a\":1}");
        // The explicit length keeps the NUL in the middle; the literal alone would stop after
        // three bytes.
        Write("Binary.bin", std::string("\xEF\xBB\xBF\0\x01\xFF", 6));
        // The file really exists, so a name that escaped the root would load it and fail the test.
        std::ofstream(folder_.path() / "secret.txt") << "outside the data root";
        runtime_.AddModule(std::make_unique<ResourcesModule>(root()));
    }

    std::filesystem::path root() const { return folder_.path() / "data"; }

    void Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = root() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    Runtime runtime_;
    test::TempFolder folder_;
};

TEST_F(ResourcesTest, FindsTheFileWhateverItsSuffix) {
    struct Case {
        const char* name;
        const char* text;
    };
    // An exact file name wins over one with a suffix, so "Localization/Localization" gives
    // "exact". Of the three Offers files the .bytes one, first in name order, is taken and the
    // ambiguity is logged. A ".." is accepted as long as the path stays inside the root.
    const Case cases[] = {
        {"Json/DroppablesIntialization", "droppables"},
        {"Json/CollectableIntialization", "collectables"},
        {"Json/DroppablesIntialization.txt", "droppables"},
        {"Localization/Localization", "exact"},
        {"Twice/Offers", "bytes"},
        {"Collections/0/3", "model"},
        {"Folder/Items", "file beside the folder"},
        {"Json/../Json/DroppablesIntialization", "droppables"},
    };
    for (const Case& c : cases) EXPECT_EQ(Resources::LoadText(c.name), std::optional<std::string>(c.text)) << c.name;
    EXPECT_TRUE(runtime_.LogContains("\"Twice/Offers\" matches 3 files"));
}

TEST_F(ResourcesTest, AMissingResourceIsLoggedAndGivesNothing) {
    // "Json/Droppables" is only the beginning of a file name and "Json" is a folder; neither
    // counts as a match.
    for (const char* name : {"Json/Missing", "Json/Drop", "Json/Droppables", "Nowhere/DroppablesIntialization", "Json"}) {
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
        EXPECT_TRUE(runtime_.LogContains(fmt::format("no resource \"{}\"", name))) << name;
    }
}

TEST_F(ResourcesTest, NamesThatLeaveTheDataRootAreRefused) {
    const std::string absolute = (folder_.path() / "secret.txt").string();
    // "Json/../../secret" starts inside the root but resolves to "../secret", so looking at the
    // first path part would not be enough.
    for (const std::string& name : {std::string("../secret"), std::string("../secret.txt"),
                                    std::string("Json/../../secret"), absolute, std::string("")}) {
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
        EXPECT_EQ(Resources::LoadBytes(name), std::nullopt) << name;
        EXPECT_TRUE(runtime_.LogContains(fmt::format("refused \"{}\"", name))) << name;
    }
}

TEST_F(ResourcesTest, TextLosesItsByteOrderMarkWhileBytesStayRaw) {
    EXPECT_EQ(Resources::LoadText("Bom"), std::optional<std::string>("{\"a\":1}"));
    // All six bytes are expected, the mark included, whereas loading Bom as text dropped its first
    // three.
    const std::vector<std::uint8_t> expected = {0xEF, 0xBB, 0xBF, 0x00, 0x01, 0xFF};
    EXPECT_EQ(Resources::LoadBytes("Binary"), expected);
}

TEST(ResourcesFacadeTest, WithoutAModuleIsLoggedAndGivesNothing) {
    Runtime runtime;
    EXPECT_EQ(Resources::LoadText("Json/DroppablesIntialization"), std::nullopt);
    EXPECT_EQ(Resources::LoadBytes("Json/DroppablesIntialization"), std::nullopt);
    // One line for each call: the message is not limited to the first failure.
    EXPECT_EQ(runtime.LogCount("no resources module is installed"), 2u);
}

}  // namespace
}  // namespace engine
