/*
 * Checks the shipped localization text against the keys the game names. AddCodeKeys scans the C++
 * sources as plain text and AddDataKeys walks the parsed JSON data; both fill one map from key to
 * the file it was seen in. The tests then look those keys up through LocalizationManager, whose
 * tables come from the real data folder by way of the fixture's ResourcesModule. A key that is put
 * together at run time is not seen by the scan, so it is not checked here.
 */
#include "engine/core/Runtime.h"
#include "engine/platform/Json.h"
#include "engine/platform/ResourcesModule.h"
#include "game/localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace game {
namespace {

using Language = LocalizationManager::LocalizedLanguage;
namespace fs = std::filesystem;

// Comes from the build. The sources are found from it too, as the folder "game" beside it, so the
// two must stay neighbours.
const fs::path kData = COINPUSHER_DATA_DIR;

// A file that cannot be opened gives an empty string rather than an error, so it simply adds no
// keys.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Where a key was found, for the failure message.
using Keys = std::map<std::string, std::string>;

// The text literal that opens at `at` after white space, or nothing.
std::optional<std::string> LiteralAt(const std::string& text, std::size_t at) {
    // A start at or past the end gives npos, so a marker that closes a file is handled before
    // text[at] is read. SetKey( "score") gives score, while SetKey(name) gives nothing because no
    // quote follows.
    at = text.find_first_not_of(" \t\r\n", at);
    if (at == std::string::npos || text[at] != '"') return std::nullopt;
    const std::size_t end = text.find('"', at + 1);
    if (end == std::string::npos) return std::nullopt;
    return text.substr(at + 1, end - at - 1);
}

// Keys the game's code names in literals: SetKey("..."), GetLocalizedValue("..."), a
// dialogue's title_key = "...".
void AddCodeKeys(const fs::path& folder, Keys& keys) {
    struct Marker {
        std::string_view text;
        // What must follow the marker, after white space, before the literal (or nothing).
        char then;
    };
    // "_key" matches the tail of a longer name, so title_key = "x" is found through it. A
    // declaration such as SetKey(const ...) matches the first marker too, but LiteralAt drops it.
    constexpr Marker kMarkers[] = {{"SetKey(", '\0'}, {"GetLocalizedValue(", '\0'}, {"_key", '='}};
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& path = entry.path();
        if (path.extension() != ".cpp" && path.extension() != ".h") continue;
        const std::string text = ReadFile(path);
        for (const Marker& marker : kMarkers) {
            for (std::size_t at = text.find(marker.text); at != std::string::npos; at = text.find(marker.text, at + 1)) {
                std::size_t literal = at + marker.text.size();
                if (marker.then != '\0') {
                    literal = text.find_first_not_of(" \t", literal);
                    // The second "=" test keeps a comparison, title_key == "x", from counting as
                    // an assignment. Reading one past the last character is defined here: a const
                    // std::string gives '\0' there.
                    if (literal == std::string::npos || text[literal] != marker.then || text[literal + 1] == '=') continue;
                    ++literal;
                }
                // emplace keeps the first entry, so a key used in several files is reported with
                // the first file that was read.
                if (const std::optional<std::string> key = LiteralAt(text, literal)) keys.emplace(*key, path.filename().string());
            }
        }
    }
}

// A member that holds a localization key: "key", a Localize's "LocalizedString" (a text or
// {"key": ...}), anything named "..._key" or "...Key" and a collect sign's "displayText".
bool NamesAKey(const std::string& member) {
    // The case of the suffix matters: "title_key" and "titleKey" match, "keys" and "monkey" do
    // not.
    return member == "key" || member == "LocalizedString" || member == "displayText" || member.ends_with("_key") ||
           member.ends_with("Key");
}

void AddDataKeys(const nlohmann::ordered_json& node, const std::string& file, Keys& keys) {
    if (node.is_array()) {
        for (const auto& element : node) AddDataKeys(element, file, keys);
        return;
    }
    if (!node.is_object()) return;
    for (const auto& [member, value] : node.items()) {
        if (NamesAKey(member) && value.is_string() && !value.get<std::string>().empty()) {
            keys.emplace(value.get<std::string>(), file);
        }
        // Goes down even when the member itself names a key. For {"LocalizedString": {"key":
        // "score"}} the outer value is no string and adds nothing, and this call then finds
        // "score" under "key". A plain string or number ends the descent.
        AddDataKeys(value, file, keys);
    }
}

Keys KeysInUse() {
    Keys keys;
    AddCodeKeys(kData.parent_path() / "game", keys);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kData)) {
        if (entry.path().extension() != ".json") continue;
        // The build's settings (the remote configuration, the ad networks' keys) hold no texts.
        if (entry.path().parent_path().filename() == "config") continue;
        const std::string text = ReadFile(entry.path());
        // With exceptions off, broken JSON comes back as a discarded value, and the file is passed
        // over instead of ending the walk.
        const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
        if (document.is_discarded()) continue;
        AddDataKeys(document, fs::relative(entry.path(), kData).string(), keys);
    }
    return keys;
}

class LocalizationKeysTest : public ::testing::Test {
protected:
    // Only the resources are set up, with no settings and no manager, so each lookup below has to
    // name its language.
    LocalizationKeysTest() { runtime_.AddModule(std::make_unique<engine::ResourcesModule>(kData)); }

    engine::Runtime runtime_;
};

TEST_F(LocalizationKeysTest, TheGameShipsBothLanguages) {
    LocalizationManager::Init();
    // Asserted first, because two empty tables would also have equal counts.
    ASSERT_TRUE(LocalizationManager::HasTables());
    EXPECT_EQ(LocalizationManager::KeyCount(Language::English), LocalizationManager::KeyCount(Language::Farsi));
}

// Without tables a lookup answers with the key itself, which is not empty. That the tables load is
// therefore left to TheGameShipsBothLanguages.
TEST_F(LocalizationKeysTest, EveryKeyTheCodeAndDataNameHasATextInBothLanguages) {
    const Keys keys = KeysInUse();
    ASSERT_FALSE(keys.empty()) << "the walk found no keys: did the sources move?";
    ASSERT_TRUE(keys.count("dialog_popup_not_have_coins_title")) << "the walk misses the coin drop's dialogue";
    for (const auto& [key, file] : keys) {
        EXPECT_NE(LocalizationManager::GetLocalizedValue(key, Language::English), "") << key << " (" << file << ")";
        EXPECT_NE(LocalizationManager::GetLocalizedValue(key, Language::Farsi), "") << key << " (" << file << ")";
    }
}

// The "#" marks are filled by position, so both languages need as many.
TEST_F(LocalizationKeysTest, BothTextsOfAKeyHaveAsManyMarks) {
    const std::string text = ReadFile(kData / "Localization" / "Localization.txt");
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        // The key lies between the first quote and the first "," with its quotes. For
        // "score","Score # of #" that separator is found at 6, so 5 characters from position 1
        // give score.
        const std::string key = line.substr(1, line.find("\",\"") - 1);
        const std::string english = LocalizationManager::GetLocalizedValue(key, Language::English);
        const std::string farsi = LocalizationManager::GetLocalizedValue(key, Language::Farsi);
        EXPECT_EQ(std::count(english.begin(), english.end(), '#'), std::count(farsi.begin(), farsi.end(), '#')) << key;
    }
}

}  // namespace
}  // namespace game
