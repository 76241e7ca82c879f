/*
 * Checks how a Localize component puts the current language into the element beside it. ManagerIn
 * settles the language first, then a label or another element is made; from there a test either
 * calls SetKey or ApplyLocalization directly, or runs a frame so that the component starts and
 * applies itself. Values given per language are lists with English at index 0 and Farsi at index
 * 1. Besides texts the tests cover fonts, alignment, grid corners, sounds, sprites and positions,
 * and finally how prefab data fills the fields.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "game/localization/Localize.h"
#include "tests/game/localization/LocalizationFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game::test {
namespace {

using Language = LocalizationManager::LocalizedLanguage;
using engine::TextAlignment;
using Corner = engine::GridLayoutGroup::Corner;

class LocalizeTest : public LocalizationTest {
protected:
    // A manager that settles on `language` (stored, as a first run would leave it).
    LocalizationManager& ManagerIn(Language language) {
        // Stored before MakeManager, since the manager reads the setting when it wakes and would
        // otherwise settle on Farsi.
        engine::Settings::SetString(LocalizationManager::kLanguageKey, LocalizationManager::LanguageName(language));
        LocalizationManager& manager = MakeManager();
        manager.EnglishFontAsset = "NotoSans";
        manager.FarsiFontAsset = "NotoSansArabic";
        return manager;
    }

    // A label with a Localize beside it, not started yet.
    Localize& Label(const std::string& text = "", const std::string& key = "") {
        engine::GameObject& object = engine::GameObject::Create("Label");
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::RtlText>().SetText(text);
        Localize& localize = object.AddComponent<Localize>();
        // Set on the field and not through SetKey, so the label counts as untouched by code and
        // its start still has to show the text.
        localize.LocalizedString = key;
        return localize;
    }

    // Reads through the pointer unchecked, so it is only for objects that carry an RtlText, as
    // those from Label do.
    static engine::RtlText& TextOf(const Localize& localize) { return *localize.GetComponent<engine::RtlText>(); }
};

// SetKey works on the text from the table: "@" becomes a line break and each "#" takes the next
// replacement. For "Score # of #" with "a@b" and "#1" the result is "Score a@b of #1", so what a
// replacement brings in is neither broken into lines nor filled again. The last case shows that
// white space around a key is dropped.
TEST_F(LocalizeTest, SetKeyFillsTheMarksInOrderAndBreaksLinesAtAt) {
    struct Case {
        Language language;
        const char* key;
        std::vector<std::string> replaceStrings;
        const char* shown;
    };
    const Case cases[] = {
        {Language::English, "score", {"5", "20"}, "Score 5 of 20"},
        {Language::Farsi, "score", {"5", "20"}, "امتیاز 5 از 20"},
        // Marks beyond the replacements stay; replacements beyond the marks are unused.
        {Language::English, "score", {"5"}, "Score 5 of #"},
        {Language::English, "score", {}, "Score # of #"},
        {Language::English, "score", {"5", "20", "99"}, "Score 5 of 20"},
        // A replacement goes in as it is: its "@" and "#" are the player's, not marks.
        {Language::English, "score", {"a@b", "#1"}, "Score a@b of #1"},
        {Language::English, "two_lines", {}, "First\nSecond"},
        {Language::Farsi, "two_lines", {}, "اول\nدوم"},
        {Language::English, "  greeting\t", {}, "Hello"},
    };
    for (const Case& c : cases) {
        // The manager settles its language on waking, so each case gets a new runtime with empty
        // settings, in which ManagerIn can store the case's language.
        engine::Runtime runtime;
        runtime.AddModule(std::make_unique<engine::SettingsModule>(std::make_unique<engine::MemorySettingsStore>()));
        runtime.AddModule(std::make_unique<engine::ResourcesModule>(root()));
        ManagerIn(c.language);
        Localize& localize = Label("before");
        localize.SetKey(c.key, c.replaceStrings);
        EXPECT_EQ(TextOf(localize).text(), c.shown) << c.key;
        // Marks the label as set by code, which keeps its later start from writing over the text.
        EXPECT_TRUE(localize.ValueSetBefore) << c.key;
        EXPECT_EQ(TextOf(localize).isRightToLeftText(), c.language == Language::Farsi) << c.key;
    }
}

// Farsi is chosen because "english_only" has an empty text there. It is treated like an unknown or
// empty key: the label keeps "before", and the flag stays false.
TEST_F(LocalizeTest, AKeyWithoutATextLeavesTheLabelAsItWas) {
    ManagerIn(Language::Farsi);
    for (const char* key : {"absent", "english_only", ""}) {
        Localize& localize = Label("before");
        localize.SetKey(key, {"1"});
        EXPECT_EQ(TextOf(localize).text(), "before") << key;
        EXPECT_FALSE(localize.ValueSetBefore) << key;
    }
}

TEST_F(LocalizeTest, StartShowsTheStoredTextUnlessCodeSetOneFirst) {
    ManagerIn(Language::English);
    Localize& plain = Label("", "two_lines");
    Localize& set = Label("", "greeting");
    // Called before the first frame, so before this component starts. It also replaces the
    // authored key "greeting", as GetLocalizedString shows below.
    set.SetKey("score", {"1", "2"});
    Frame();
    EXPECT_EQ(TextOf(plain).text(), "First@Second") << "only SetKey turns @ into a line break";
    // In "First@Second" five characters come before the "@", so its only index, counted from 0, is
    // 5.
    EXPECT_EQ(plain.GetAllCharacterIndexes('@'), std::vector<std::size_t>{5});
    EXPECT_EQ(TextOf(set).text(), "Score 1 of 2");
    EXPECT_EQ(set.GetLocalizedString(), "score");
}

TEST_F(LocalizeTest, ALabelGetsItsLanguagesFontUnlessItKeepsItsOwn) {
    ManagerIn(Language::Farsi);
    Localize& follows = Label("", "greeting");
    Localize& fixed = Label("", "greeting");
    fixed.FixedFontAsset = true;
    // Set ahead of the frame, so a start that ignored FixedFontAsset would replace it with
    // NotoSansArabic.
    TextOf(fixed).SetFont("Display");
    Frame();
    EXPECT_EQ(TextOf(follows).font(), "NotoSansArabic");
    EXPECT_EQ(TextOf(follows).text(), "سلام");
    EXPECT_TRUE(TextOf(follows).isRightToLeftText());
    EXPECT_EQ(TextOf(fixed).font(), "Display");
    // Keeping its own font does not exempt a label from the language's reading direction.
    EXPECT_TRUE(TextOf(fixed).isRightToLeftText());
}

// The side depends on the language and not on what was authored: Farsi puts left and right
// alignments on the right, English puts them on the left. TopRight therefore stays as it is in
// Farsi and becomes TopLeft in English. The vertical part is kept, and centred, justified and
// flush alignments do not move.
TEST_F(LocalizeTest, FarsiMirrorsLeftAndRightAlignmentsOnly) {
    struct Case {
        TextAlignment authored;
        TextAlignment farsi;
        TextAlignment english;
    };
    const Case cases[] = {
        {TextAlignment::TopLeft, TextAlignment::TopRight, TextAlignment::TopLeft},
        {TextAlignment::TopRight, TextAlignment::TopRight, TextAlignment::TopLeft},
        {TextAlignment::MiddleLeft, TextAlignment::MiddleRight, TextAlignment::MiddleLeft},
        {TextAlignment::BottomRight, TextAlignment::BottomRight, TextAlignment::BottomLeft},
        {TextAlignment::BaselineLeft, TextAlignment::BaselineRight, TextAlignment::BaselineLeft},
        {TextAlignment::CaplineRight, TextAlignment::CaplineRight, TextAlignment::CaplineLeft},
        {TextAlignment::MiddleCenter, TextAlignment::MiddleCenter, TextAlignment::MiddleCenter},
        {TextAlignment::TopJustified, TextAlignment::TopJustified, TextAlignment::TopJustified},
        {TextAlignment::BottomFlush, TextAlignment::BottomFlush, TextAlignment::BottomFlush},
    };
    // No manager is needed here, because SetOtherSettings is told the language by its argument.
    const Localize& localize = Label();
    engine::RtlText& label = TextOf(localize);
    for (const Case& c : cases) {
        const std::string name(engine::TextAlignmentName(c.authored));
        label.SetAlignment(c.authored);
        localize.SetOtherSettings(label, Language::Farsi);
        EXPECT_EQ(label.alignment(), c.farsi) << name;
        // The Farsi pass has changed the alignment, so the authored one is put back before English
        // is tried.
        label.SetAlignment(c.authored);
        localize.SetOtherSettings(label, Language::English);
        EXPECT_EQ(label.alignment(), c.english) << name;
    }
    // There and back.
    label.SetAlignment(TextAlignment::TopLeft);
    // TopLeft goes to TopRight and returns to TopLeft. A label authored as TopRight would end at
    // TopLeft instead, since English picks the left side.
    localize.SetOtherSettings(label, Language::Farsi);
    localize.SetOtherSettings(label, Language::English);
    EXPECT_EQ(label.alignment(), TextAlignment::TopLeft);
}

// StartCorner names the one axis that follows the language. With LeftRight, Farsi takes the right
// corner and English the left, and the row is kept; with UpLow, Farsi takes the upper corner and
// English the lower, and the side is kept. So LowerLeft becomes LowerRight in Farsi under
// LeftRight, but UpperLeft under UpLow.
TEST_F(LocalizeTest, GridStartCornersMirrorByTheirAxis) {
    using Mode = Localize::GridLayoutStartCorner;
    struct Case {
        Mode mode;
        Corner authored;
        Corner farsi;
        Corner english;
    };
    const Case cases[] = {
        {Mode::LeftRight, Corner::UpperLeft, Corner::UpperRight, Corner::UpperLeft},
        {Mode::LeftRight, Corner::UpperRight, Corner::UpperRight, Corner::UpperLeft},
        {Mode::LeftRight, Corner::LowerLeft, Corner::LowerRight, Corner::LowerLeft},
        {Mode::LeftRight, Corner::LowerRight, Corner::LowerRight, Corner::LowerLeft},
        {Mode::UpLow, Corner::UpperLeft, Corner::UpperLeft, Corner::LowerLeft},
        {Mode::UpLow, Corner::UpperRight, Corner::UpperRight, Corner::LowerRight},
        {Mode::UpLow, Corner::LowerLeft, Corner::UpperLeft, Corner::LowerLeft},
        {Mode::UpLow, Corner::LowerRight, Corner::UpperRight, Corner::LowerRight},
    };
    engine::GameObject& object = engine::GameObject::Create("Grid");
    object.AddComponent<engine::RectTransform>();
    auto& grid = object.AddComponent<engine::GridLayoutGroup>();
    Localize& localize = object.AddComponent<Localize>();
    localize.Target = Localize::TargetComponent::GridLayoutGroup;
    for (const Case& c : cases) {
        localize.StartCorner = c.mode;
        // The first element spells out std::pair so that the list's type can be deduced; the
        // second, in bare braces, then converts to it.
        for (const auto& [language, expected] : {std::pair{Language::Farsi, c.farsi}, {Language::English, c.english}}) {
            // Put back for each language, so that the English result does not start from the
            // corner that Farsi left.
            grid.SetStartCorner(c.authored);
            localize.ApplyLocalization(static_cast<int>(language), false);
            EXPECT_EQ(grid.startCorner(), expected)
                << static_cast<int>(c.mode) << " " << static_cast<int>(c.authored) << " "
                << LocalizationManager::LanguageName(language);
        }
    }
}

// Builds one element per target kind, all in Farsi, and lets a single frame start them together.
// Each should take the second entry of its own list.
TEST_F(LocalizeTest, EachTargetKindTakesItsLanguagesEntry) {
    std::filesystem::create_directories(root() / "sounds");
    for (const char* clip : {"En", "Fa"}) {
        // The test's data root starts without sounds, so one real file is copied under two names.
        // The clips then load, and the clip's name tells which entry was chosen.
        std::filesystem::copy_file(std::filesystem::path(COINPUSHER_DATA_DIR) / "sounds" / "ClickCommonButton.wav",
                                   root() / "sounds" / (std::string(clip) + ".wav"));
    }
    ManagerIn(Language::Farsi);
    // The object has only a Localize at first. The target and its lists are filled in before the
    // frame below, because the component applies them when it starts.
    const auto make = [](Localize::TargetComponent target) -> Localize& {
        engine::GameObject& object = engine::GameObject::Create("Element");
        Localize& localize = object.AddComponent<Localize>();
        localize.Target = target;
        return localize;
    };
    Localize& sound = make(Localize::TargetComponent::AudioSource);
    auto& source = sound.gameObject().AddComponent<engine::AudioSource>();
    sound.AudioClips = {"sounds/En", "sounds/Fa"};
    Localize& sprite = make(Localize::TargetComponent::Image);
    auto& image = sprite.gameObject().AddComponent<engine::Image>();
    sprite.Sprites = {"ui/flag_en", "ui/flag_fa"};
    Localize& font = make(Localize::TargetComponent::Font);
    auto& fontLabel = font.gameObject().AddComponent<engine::RtlText>();
    font.Fonts = {"Latin", "Nastaliq"};
    Localize& fontAsset = make(Localize::TargetComponent::FontAsset);
    auto& assetLabel = fontAsset.gameObject().AddComponent<engine::RtlText>();
    fontAsset.FontAssets = {"LatinAsset", "ArabicAsset"};
    Localize& rect = make(Localize::TargetComponent::Position2D);
    auto& rectTransform = rect.gameObject().AddComponent<engine::RectTransform>();
    rect.Positions = {{10.0f, 20.0f}, {-10.0f, 20.0f}};
    // Has no RectTransform, so the position goes to the plain transform instead. The depth of 5
    // set below does not survive: the 2D entry is written with z as 0.
    Localize& plain = make(Localize::TargetComponent::Position2D);
    plain.Positions = {{1.0f, 2.0f}, {-1.0f, 2.0f}};
    plain.transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
    Localize& missing = make(Localize::TargetComponent::Image);
    auto& untouched = missing.gameObject().AddComponent<engine::Image>();
    untouched.SetSprite("ui/own");
    // Holds an English entry only, so Farsi's index 1 lies past the end. The image then keeps
    // "ui/own" and the gap is logged.
    missing.Sprites = {"ui/english_only"};

    Frame();
    // Asserted, because the next line reads the clip's name through this pointer.
    ASSERT_NE(source.clip(), nullptr);
    EXPECT_EQ(source.clip()->name(), "sounds/Fa");
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(image.sprite(), "ui/flag_fa");
    EXPECT_EQ(fontLabel.font(), "Nastaliq");
    EXPECT_EQ(assetLabel.font(), "ArabicAsset");
    EXPECT_EQ(rectTransform.localPosition(), glm::vec2(-10.0f, 20.0f));
    EXPECT_EQ(plain.transform().localPosition(), glm::vec3(-1.0f, 2.0f, 0.0f));
    EXPECT_EQ(untouched.sprite(), "ui/own");
    EXPECT_TRUE(runtime_.LogContains("Sprites has no entry for Farsi"));
}

// Runs no frame and makes no manager, so it checks the loaded fields alone and not their effect.
// The data covers both spellings of a key, a text or {"key": ...}, and both spellings of a
// position, [1, 2] or {"x": 3, "y": 4}.
TEST_F(LocalizeTest, DataNamesTheFieldsByTheirOwnNames) {
    Write("prefabs/Title.json", R"({"name": "Title", "children": [
        {"name": "Text", "components": [{"type": "RtlText"},
            {"type": "Localize", "LocalizedString": "greeting", "Outline": 1, "FixedFontAsset": true}]},
        {"name": "Keyed", "components": [{"type": "RtlText"}, {"type": "Localize", "LocalizedString": {"key": "score"}}]},
        {"name": "Flag", "components": [{"type": "Image"},
            {"type": "Localize", "Target": 2, "Sprites": ["ui/en", "ui/fa"], "StartCorner": 1,
             "Positions": [[1, 2], {"x": 3, "y": 4}]}]},
        {"name": "Odd", "components": [{"type": "Localize", "Target": 9}]}]})");
    engine::GameObject* title = engine::PrefabLoader::Spawn("prefabs/Title");
    ASSERT_NE(title, nullptr);
    const auto localizeOf = [title](const char* child) {
        // The child is used without a null check, so the names passed in must match those in the
        // prefab above.
        return title->FindChild(child)->GetComponent<Localize>();
    };
    const Localize* text = localizeOf("Text");
    EXPECT_EQ(text->GetLocalizedString(), "greeting");
    // Enumerations are written as numbers in the data: Outline 1 is Black, and for the flag below
    // Target 2 is Image and StartCorner 1 is UpLow.
    EXPECT_EQ(text->Outline, LocalizationManager::Outline::Black);
    EXPECT_TRUE(text->FixedFontAsset);
    EXPECT_EQ(localizeOf("Keyed")->GetLocalizedString(), "score");
    const Localize* flag = localizeOf("Flag");
    EXPECT_EQ(flag->Target, Localize::TargetComponent::Image);
    EXPECT_EQ(flag->Sprites, (std::vector<std::string>{"ui/en", "ui/fa"}));
    EXPECT_EQ(flag->StartCorner, Localize::GridLayoutStartCorner::UpLow);
    EXPECT_EQ(flag->Positions, (std::vector<glm::vec2>{{1.0f, 2.0f}, {3.0f, 4.0f}}));
    // A number outside 0..6 does not stop the prefab from loading. The target ends up as RTLText
    // and the value is logged.
    EXPECT_EQ(localizeOf("Odd")->Target, Localize::TargetComponent::RTLText);
    EXPECT_TRUE(runtime_.LogContains("9 is not one of 0..6"));
}

}  // namespace
}  // namespace game::test
