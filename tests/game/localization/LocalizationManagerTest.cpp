/*
 * Exercises LocalizationManager from both sides: the static lookups, whose tables are read once on
 * first use, and the component, which takes the current language from the settings when it wakes.
 * The order of steps matters throughout: the text file has to be written before the first lookup
 * and the language stored before the manager is made. Cases that need a fresh start build their
 * own Runtime inside the loop. Language changes are followed through their effects on settings,
 * saves, pause and active scene.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Services.h"
#include "engine/platform/Settings.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/DumpSections.h"
#include "game/localization/LocalizationDump.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/ISavedGame.h"
#include "tests/game/localization/LocalizationFixture.h"

#include <optional>
#include <string>

namespace game::test {
namespace {

using Language = LocalizationManager::LocalizedLanguage;

// Counts the manual saves a restart asks for.
class CountingSavedGame final : public engine::ComponentOf<CountingSavedGame>, public ISavedGame {
public:
    int tableSaves = 0;
    int propertySaves = 0;

    // Registers under the interface, so that the manager's restart reaches this counter without
    // knowing its type.
    void Awake() override { engine::Services::Register<ISavedGame>(*this); }
    const std::optional<std::vector<DroppableData>>& LoadedDroppableData() override { return droppables_; }
    const std::optional<std::vector<CollectableData>>& LoadedCollectableData() override { return collectables_; }
    bool LoadedFromCloud() override { return false; }
    void ManualSaveActiveObjectsState(bool) override { ++tableSaves; }
    void ManualSaveProperties(bool) override { ++propertySaves; }

private:
    // Both stay empty, as if no saved game had been loaded.
    std::optional<std::vector<DroppableData>> droppables_;
    std::optional<std::vector<CollectableData>> collectables_;
};

TEST_F(LocalizationTest, LooksTextsUpInEitherLanguage) {
    // Has to come before any lookup, since the first one loads the tables.
    EXPECT_FALSE(LocalizationManager::IsInit()) << "nothing is read before the first lookup";
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting", Language::English), "Hello");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting", Language::Farsi), "سلام");
    // A key whose text is empty and a key that does not exist give the same answer, an empty
    // string.
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("english_only", Language::Farsi), "");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("absent", Language::English), "");
    EXPECT_TRUE(LocalizationManager::HasTables());
    // The header row is a row: key → "english" / "farsi".
    EXPECT_EQ(LocalizationManager::KeyCount(Language::English), 5u);
}

TEST_F(LocalizationTest, TheTablesAreReadOncePerRuntime) {
    ASSERT_EQ(LocalizationManager::GetLocalizedValue("greeting", Language::English), "Hello");
    // The file on disk now says "Hi", but the lookup above has already filled the tables, so this
    // runtime keeps "Hello".
    WriteText("\"key\",\"english\",\"farsi\"\n\"greeting\",\"Hi\",\"درود\"\n");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting", Language::English), "Hello");
}

// One missing column takes the texts of both languages away: with only "english" present, the
// English lookup shows the key as well. The second case shows that column names are compared with
// their case, as "English" does not count as "english".
TEST_F(LocalizationTest, WithoutBothLanguageColumnsEveryTextShowsItsKey) {
    struct Case {
        const char* header;
        const char* missing;
    };
    const Case cases[] = {{"\"key\",\"english\"", "\"farsi\""},
                          {"\"key\",\"English\",\"farsi\"", "\"english\""}};
    for (const Case& c : cases) {
        // A runtime of its own gives each case unread tables and a separate log. The new text is
        // still written in time, because nothing has been looked up in this runtime yet.
        engine::Runtime runtime;
        runtime.AddModule(std::make_unique<engine::ResourcesModule>(root()));
        WriteText(std::string(c.header) + "\n\"greeting\",\"Hello\",\"سلام\"\n");
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting", Language::English), "greeting") << c.header;
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting", Language::Farsi), "greeting") << c.header;
        EXPECT_FALSE(LocalizationManager::HasTables());
        EXPECT_TRUE(runtime.LogContains(std::string("has no ") + c.missing + " column")) << c.header;
    }
}

TEST_F(LocalizationTest, WithoutTheResourceEveryTextShowsItsKey) {
    // The fixture's constructor wrote this file, so it is taken away before the first lookup would
    // read it.
    std::filesystem::remove(root() / "Localization" / "Localization.txt");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("greeting", Language::Farsi), "greeting");
    EXPECT_TRUE(runtime_.LogContains("no text resource Localization/Localization"));
}

// Only the exact text "English" selects English. An absent, differently cased or unknown value
// ends in Farsi.
TEST_F(LocalizationTest, TheStoredLanguageDecidesWhenTheManagerWakes) {
    struct Case {
        std::optional<const char*> stored;
        Language expected;
    };
    const Case cases[] = {{std::nullopt, Language::Farsi},
                          {"English", Language::English},
                          {"english", Language::Farsi},
                          {"Farsi", Language::Farsi},
                          {"German", Language::Farsi}};
    for (const Case& c : cases) {
        engine::Runtime runtime;
        runtime.AddModule(std::make_unique<engine::SettingsModule>(std::make_unique<engine::MemorySettingsStore>()));
        // Stored before MakeManager, because the manager reads the setting as it wakes. The absent
        // case skips this line to leave the setting out altogether.
        if (c.stored) engine::Settings::SetString(LocalizationManager::kLanguageKey, *c.stored);
        MakeManager();
        EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), c.expected) << c.stored.value_or("(absent)");
    }
}

TEST_F(LocalizationTest, TheFirstRunChoiceSetsAndStoresTheLanguage) {
    LocalizationManager& manager = MakeManager();
    manager.SelectLanguageInLoading("English");
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), Language::English);
    EXPECT_EQ(engine::Settings::GetString(LocalizationManager::kLanguageKey), "English");

    // Lower case names no language, so both the current language and the stored text stay at the
    // earlier choice.
    manager.SelectLanguageInLoading("farsi");
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), Language::English);
    EXPECT_EQ(engine::Settings::GetString(LocalizationManager::kLanguageKey), "English")
        << "a text that names no language is not stored: the next start would read it as Farsi";
    EXPECT_TRUE(runtime_.LogContains("\"farsi\" is not a language"));

    manager.SelectLanguageInLoading("Farsi");
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), Language::Farsi);
    EXPECT_EQ(engine::Settings::GetString(LocalizationManager::kLanguageKey), "Farsi");
}

// A game scene to restart from, the loading scene to restart into, a save service and the
// gameplay pause the settings panel holds while it is open.
class LanguageChangeTest : public LocalizationTest {
protected:
    // The load is finished by a frame before the objects are made, so they are not part of the
    // scene that it replaces. The language is stored before the manager wakes, and the save
    // service is kept across scene loads so its counters can still be read after a restart.
    LanguageChangeTest() {
        runtime_.scenes().Register(0, "Loading", [](engine::Scene& scene) { scene.CreateObject("Loading"); });
        runtime_.scenes().Register(1, "MainGame", [](engine::Scene& scene) { scene.CreateObject("Table"); });
        engine::SceneManager::LoadScene(1);
        Frame();
        engine::Settings::SetString(LocalizationManager::kLanguageKey, "Farsi");
        saved_ = &engine::GameObject::Create("Saves").AddComponent<CountingSavedGame>();
        engine::DontDestroyOnLoad(saved_->gameObject());
        manager_ = &MakeManager();
        pause_.OnAppStart();
        // Starts paused, so that the release by a language change can be seen.
        pause_.SetRuntimeValue(true);
        manager_->_gamePlayPause = engine::Ref<BoolVariable>(&pause_);
    }

    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene()->name(); }

    BoolVariable pause_{"GamePlayPause"};
    CountingSavedGame* saved_ = nullptr;
    LocalizationManager* manager_ = nullptr;
};

// The language, the setting, both saves and the pause are settled within the call itself. The
// scene is checked after a frame, when the requested load has taken place.
TEST_F(LanguageChangeTest, ADifferentLanguageIsStoredAndTheGameRestarts) {
    manager_->ChangeLanguage("English");
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), Language::English);
    EXPECT_EQ(engine::Settings::GetString(LocalizationManager::kLanguageKey), "English");
    EXPECT_EQ(saved_->tableSaves, 1);
    EXPECT_EQ(saved_->propertySaves, 1);
    EXPECT_FALSE(pause_.RuntimeValue());
    Frame();
    EXPECT_EQ(ActiveScene(), "Loading");
    EXPECT_EQ(LocalizationManager::Instance(), manager_) << "the manager outlives the restart";
}

// Three inputs that must not restart the game: the language already in use, a wrongly cased name
// and an empty text. They share one manager, so a save made by an earlier pass would show up in
// the later ones.
TEST_F(LanguageChangeTest, TheCurrentLanguageOrNoLanguageChangesNothing) {
    for (const char* language : {"Farsi", "english", ""}) {
        manager_->ChangeLanguage(language);
        // Gives a restart the chance to happen; without a frame the scene check would pass even if
        // a load had been requested.
        Frame();
        EXPECT_EQ(ActiveScene(), "MainGame") << language;
        EXPECT_EQ(saved_->tableSaves, 0) << language;
        EXPECT_TRUE(pause_.RuntimeValue()) << language;
        EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), Language::Farsi) << language;
        EXPECT_EQ(engine::Settings::GetString(LocalizationManager::kLanguageKey), "Farsi") << language;
    }
    EXPECT_TRUE(runtime_.LogContains("\"english\" is not a language"));
}

TEST_F(LocalizationTest, ASecondManagerLeavesTheFirstInCharge) {
    LocalizationManager& first = MakeManager("First");
    MakeManager("Second");
    // Lets the removal of the second object take effect before the first is checked as the
    // instance.
    Frame();
    EXPECT_EQ(LocalizationManager::Instance(), &first);
    EXPECT_TRUE(runtime_.LogContains("a second manager on 'Second' is removed"));
}

TEST_F(LocalizationTest, TheDumpTellsTheLanguageAndTheTables) {
    DumpSections& sections = runtime_.AddModule(std::make_unique<DumpSections>());
    LocalizationDump::Register(sections);
    engine::Settings::SetString(LocalizationManager::kLanguageKey, "English");
    MakeManager();

    nlohmann::ordered_json before;
    // Written while the tables are still unread. The second dump below shows the change once Init
    // has loaded them.
    sections.WriteInto(before);
    EXPECT_EQ(before["localization"]["language"], "English");
    EXPECT_EQ(before["localization"]["loaded"], false) << "the dump does not load the tables";

    LocalizationManager::Init();
    nlohmann::ordered_json after;
    sections.WriteInto(after);
    EXPECT_EQ(after["localization"]["loaded"], true);
    // Four keys of the fixture's text and the header row make 5. Farsi has as many, since the
    // empty text of "english_only" still counts as an entry.
    EXPECT_EQ(after["localization"]["keys"]["English"], 5);
    EXPECT_EQ(after["localization"]["keys"]["Farsi"], 5);
}

}  // namespace
}  // namespace game::test
