#include "app/HeadlessRunner.h"
#include "HeadlessTestConfig.h"

#include "engine/core/Runtime.h"
#include "game/foundation/DateTime.h"
#include "game/scenes/GameSession.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace app {
namespace {

game::GameConfig TestConfig() { return test::HeadlessTestConfig(); }

// The start-up from the loading scene to a playing table takes some 4.5 s of game on a first
// start (a language reload, the sign-in answer's poll, the remote configuration).
constexpr const char* kStartUp = "wait 5\n";

TEST(HeadlessRunTest, AShortRunDumpsTimeFramesScenesAndTheInitialPlayerVariables) {
    auto path = std::filesystem::temp_directory_path() / "coinpusher_headless_dump.json";
    LaunchOptions options;
    options.headless = true;
    options.seconds = 8.0;
    options.dumpStatePath = path.string();
    game::GameSession session(TestConfig());
    ASSERT_EQ(HeadlessRunner(session, options, std::nullopt).Run(), 0);

    std::ifstream file(path);
    auto dump = nlohmann::json::parse(file);
    EXPECT_NEAR(dump["time"].get<double>(), 8.0, 1e-3);
    EXPECT_GE(dump["frame"].get<int>(), 480);
    EXPECT_EQ(dump["scenes"], nlohmann::json::array({"MainGame"}));
    EXPECT_EQ(dump["startup"]["step"], "Done");
    EXPECT_EQ(dump["startup"]["account"], "Guest");
    const auto& variables = dump["variables"];
    for (const char* name : {"PlayerCoins", "PlayerGems", "PlayerXp", "PlayerLevel", "CurrentLevelXpCapacity",
                             "PlayerScore", "GamePlayPause", "JackpotFilledValue", "JackpotRequierdAmountToUnlock"}) {
        EXPECT_TRUE(variables.contains(name)) << name;
    }
    EXPECT_EQ(variables["GamePlayPause"], false);
    EXPECT_EQ(dump["table"]["active"]["Collectable"], dump["table"]["collectables"].size()) << "the prizes on the table";
    EXPECT_GT(dump["table"]["collectables"].size(), 0u);
    std::filesystem::remove(path);
}

// Quitting from the game's own quit dialogue ends the run there, as it ends the window's.
TEST(HeadlessRunTest, TheQuitDialoguesYesEndsTheRun) {
    game::GameSession session(TestConfig());
    std::string error;
    auto script = Script::Parse(std::string(kStartUp) + "key back\nwait 0.5\nclick Popups/Dialogue/Panel/Buttons/Yes\nwait 20\n", error);
    ASSERT_TRUE(script) << error;
    LaunchOptions options;
    options.headless = true;
    ASSERT_EQ(HeadlessRunner(session, options, std::move(script)).Run(), 0);
    EXPECT_TRUE(session.runtime().QuitRequested());
    EXPECT_LT(session.StateDump()["time"].get<double>(), 6.0);
}

// The run ends before the first periodic save: only its end keeps what was played.
TEST(HeadlessRunTest, TheEndOfARunKeepsThePlayersNumbersForTheNextStart) {
    const auto folder = std::filesystem::temp_directory_path() / "coinpusher_headless_end_save";
    std::filesystem::remove_all(folder);
    game::GameConfig config = TestConfig();
    config.inMemorySettings = false;
    config.saveDir = folder;
    const auto play = [&config](const std::string& lines) {
        game::GameSession session(config);
        std::string error;
        auto script = Script::Parse(lines, error);
        EXPECT_TRUE(script) << error;
        LaunchOptions options;
        options.headless = true;
        EXPECT_EQ(HeadlessRunner(session, options, std::move(script)).Run(), 0);
        return session.StateDump()["variables"]["PlayerGems"].get<int>();
    };
    ASSERT_EQ(play(std::string(kStartUp) + "set PlayerGems 4321\nwait 1\n"), 4321);
    // A trophy coin won meanwhile may add a gem.
    EXPECT_NEAR(play(std::string(kStartUp)), 4321, 2);
    std::filesystem::remove_all(folder);
}

// The language chosen at start is the one the game plays in and the one later starts find.
TEST(HeadlessRunTest, AChosenLanguageIsStoredBeforeTheGameStarts) {
    const auto saves = std::filesystem::temp_directory_path() / "coinpusher_language_saves";
    std::filesystem::remove_all(saves);
    auto languageAfterStart = [&saves](const std::string& chosen) {
        game::GameConfig config = TestConfig();
        config.inMemorySettings = false;
        config.saveDir = saves;
        config.language = chosen;
        game::GameSession session(config);
        session.Start();
        return session.StateDump()["localization"]["language"].get<std::string>();
    };
    EXPECT_EQ(languageAfterStart("Farsi"), "Farsi");
    EXPECT_EQ(languageAfterStart(""), "Farsi");
    EXPECT_EQ(languageAfterStart("English"), "English");
    EXPECT_EQ(languageAfterStart(""), "English");
    std::filesystem::remove_all(saves);
}

TEST(HeadlessRunTest, AScriptRunsItsCommandsAtTheirTimes) {
    std::string error;
    auto script = Script::Parse("wait 1\nbackground\nforeground\nwait 0.5\n", error);
    ASSERT_TRUE(script) << error;
    LaunchOptions options;
    options.headless = true;
    game::GameSession session(TestConfig());
    ASSERT_EQ(HeadlessRunner(session, options, std::move(script)).Run(), 0);
    EXPECT_NEAR(session.runtime().time().time, 1.5, 0.02);
}

// Where a tap lands on the table, in screen fractions.
constexpr const char* kTable = "0.5 0.45";

class ScriptRunTest : public testing::Test {
protected:
    // Runs the script's text through the real game; the exit code.
    int Play(const std::string& text) {
        std::string error;
        auto script = Script::Parse(text, error);
        EXPECT_TRUE(script) << error;
        options.headless = true;
        return HeadlessRunner(session, options, std::move(script)).Run();
    }
    nlohmann::ordered_json Dump() const { return session.StateDump(); }
    std::string Line(const std::string& command) const { return command + " " + kTable; }

    LaunchOptions options;
    game::GameSession session{TestConfig()};
};

TEST_F(ScriptRunTest, OutOfCoinsATapOpensTheDialogue) {
    ASSERT_EQ(Play(std::string(kStartUp) + "set PlayerCoins 0\nwait 0.5\n" + Line("tap") + "\nwait 0.5\n"), 0);
    const auto dump = Dump();
    EXPECT_EQ(dump["variables"]["PlayerCoins"], 0);
    EXPECT_EQ(dump["coinDrop"]["noCoinDialogues"], 1);
    EXPECT_EQ(dump["coinDrop"]["coinsDropped"], 0);
}

TEST_F(ScriptRunTest, SetWritesBoolsIntsAndFloats) {
    ASSERT_EQ(Play(std::string(kStartUp) + "set GamePlayPause true\nset PlayerGems -3\nset MusicVolume 0.25\nwait 0.1\n"), 0);
    const auto dump = Dump();
    const auto& variables = dump["variables"];
    EXPECT_EQ(variables["GamePlayPause"], true);
    EXPECT_EQ(variables["PlayerGems"], -3);
    EXPECT_EQ(variables["MusicVolume"], 0.25);
}

// One gesture drops one coin: while either finger stays down no other press drops one, so
// two coins in all show that each finger went down and up on its own.
TEST_F(ScriptRunTest, TwoFingersArePressedAndReleasedEachOnItsOwn) {
    const std::string script = std::string(kStartUp) + Line("press") + " 0\nwait 0.2\n" + Line("press") +
                               " 1\nwait 0.2\nrelease 0\nwait 0.2\n" + Line("press") +
                               " 0\nwait 0.2\nrelease\nwait 0.2\nrelease 1\nwait 0.2\n" + Line("tap") +
                               "\nwait 0.3\n";
    ASSERT_EQ(Play(script), 0);
    EXPECT_EQ(Dump()["coinDrop"]["coinsDropped"], 2);
}

TEST_F(ScriptRunTest, AHoldKeepsItsFingerDownForItsSecondsThenLifts) {
    ASSERT_EQ(Play(std::string(kStartUp) + Line("hold") + " 1.5\nwait 0.2\n" + Line("tap") + "\nwait 0.3\n"), 0);
    EXPECT_EQ(Dump()["coinDrop"]["coinsDropped"], 2);
    EXPECT_NEAR(session.runtime().time().time, 7.0, 0.02);
}

// In the background no frame runs and no tap is taken, as on a phone; real time still
// passes for the network clock.
TEST_F(ScriptRunTest, InTheBackgroundNoFrameRunsAndNoTapIsTakenButRealTimePasses) {
    std::string script = std::string(kStartUp) + "background\n";
    for (int tap = 0; tap < 20; ++tap) script += Line("tap") + "\nwait 0.25\n";
    ASSERT_EQ(Play(script + "foreground\nwait 0.5\n"), 0);
    const auto dump = Dump();
    EXPECT_EQ(dump["coinDrop"]["tapsAccepted"], 0);
    EXPECT_NEAR(dump["time"].get<double>(), 5.5, 0.02) << "the game stood still for the 5 s away";
    EXPECT_NEAR(session.runtime().time().realtimeSinceStartup, 10.5, 0.02);
    const auto now = game::DateTime::Parse(dump["clock"]["now"].get<std::string>());
    const auto reply = game::DateTime::Parse(dump["clock"]["lastReply"].get<std::string>());
    ASSERT_TRUE(now && reply);
    EXPECT_NEAR(std::chrono::duration<double>(now->value - reply->value).count(), 10.5, 1.0);
}

// A first line moves the clock before the start-up reads it: the first start stores the
// moved time, and an hour away on the clock pays the offline coins on the return.
TEST_F(ScriptRunTest, TheClockMovesWithoutFramesAndAsAFirstLineBeforeTheStart) {
    ASSERT_EQ(Play(std::string("clock -7200\n") + kStartUp +
                   "set PlayerCoins 10\nbackground\nclock +3600\nforeground\nwait 0.5\n"),
              0);
    const auto dump = Dump();
    const auto now = game::DateTime::Parse(dump["clock"]["now"].get<std::string>());
    const auto reply = game::DateTime::Parse(dump["clock"]["lastReply"].get<std::string>());
    ASSERT_TRUE(now && reply);
    EXPECT_NEAR(std::chrono::duration<double>(now->value - reply->value).count(), -3600 + 5.5, 1.0);
    EXPECT_EQ(dump["variables"]["PlayerCoins"], 10 + 13) << "an hour at 270 s a coin";
    const auto paid = game::DateTime::Parse(dump["rewards"]["offline"]["storedDate"].get<std::string>());
    ASSERT_TRUE(paid);
    EXPECT_NEAR(std::chrono::duration<double>(now->value - paid->value).count(), 0.5, 1.0) << "paid up to the return";
    EXPECT_EQ(dump["rewards"]["offline"]["popup"], "none");
}

// With nobody answering for the player the sign-in panel waits for a click.
TEST(HeadlessRunTest, WithoutAnAnswerTheSignInPanelWaitsForTheScriptsClick) {
    game::GameConfig config = TestConfig();
    config.accountAnswer = game::AccountStatus::None;
    game::GameSession session(config);
    std::string error;
    auto script = Script::Parse("wait 5\ndump\nclick Loading/LoginPanel/Guest\nwait 6\n", error);
    ASSERT_TRUE(script) << error;
    LaunchOptions options;
    options.headless = true;
    testing::internal::CaptureStdout();
    ASSERT_EQ(HeadlessRunner(session, options, std::move(script)).Run(), 0);
    // The dump is the one line of JSON among the log's lines.
    std::istringstream output(testing::internal::GetCapturedStdout());
    std::string line;
    while (std::getline(output, line) && !line.starts_with("{")) {
    }
    const auto waiting = nlohmann::json::parse(line);
    EXPECT_EQ(waiting["startup"]["step"], "Account");
    EXPECT_EQ(waiting["startup"]["account"], "None");
    const auto dump = session.StateDump();
    EXPECT_EQ(dump["activeScene"], "MainGame");
    EXPECT_EQ(dump["startup"]["account"], "Guest");
}

TEST_F(ScriptRunTest, AClickNamesTheWholeQuotedPath) {
    ASSERT_EQ(Play("click \"Canvas/Shop Panel/Close\"\n"), 0);
    EXPECT_TRUE(session.runtime().LogContains("script line 1: nothing to click at 'Canvas/Shop Panel/Close'"));
}

// What only the game can judge is judged before anything runs: the run exits with 2 and
// names the line, and no frame has passed.
TEST_F(ScriptRunTest, ASetTheGameCannotTakeStopsTheRunBeforeItStarts) {
    const std::pair<const char*, const char*> cases[] = {
        {"set NoSuchThing 3", "no variable has that name"},
        {"set PlayerCoins 1.5", "PlayerCoins takes a whole number"},
        {"set PlayerCoins lots", "PlayerCoins takes a whole number"},
        {"set PlayerCoins 3000000000", "PlayerCoins takes a whole number"},
        {"set GamePlayPause yes", "GamePlayPause takes true or false"},
        {"set GamePlayPause 1", "GamePlayPause takes true or false"},
        {"set MusicVolume nan", "MusicVolume takes a finite number"},
        {"set MusicVolume 1e39", "MusicVolume takes a finite number"},
        {"set LoadingEnded 1", "LoadingEnded is a GameEvent, which a script cannot set"},
    };
    for (const auto& [line, why] : cases) {
        game::GameSession fresh(TestConfig());
        std::string error;
        auto script = Script::Parse(std::string("wait 1\n") + line + "\n", error);
        ASSERT_TRUE(script) << error;
        EXPECT_FALSE(script->Check(fresh, error)) << line;
        EXPECT_EQ(error, fmt::format("script line 2: {}: '{}'", why, line));

        testing::internal::CaptureStderr();
        EXPECT_EQ(HeadlessRunner(fresh, options, std::move(script)).Run(), 2) << line;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "coinpusher: " + error + "\n");
        EXPECT_EQ(fresh.runtime().time().frameCount, 0) << line;
    }
}

TEST_F(ScriptRunTest, AScreenshotNeedsTheRenderer) {
    std::string error;
    auto script = Script::Parse("wait 1\nscreenshot shot.png\n", error);
    ASSERT_TRUE(script) << error;
    EXPECT_FALSE(script->Check(session, error));
    EXPECT_EQ(error, "script line 2: screenshots need the renderer: 'screenshot shot.png'");
}

std::string Contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool IsPng(const std::filesystem::path& path) { return Contents(path).starts_with("\x89PNG\r\n\x1a\n"); }

// The run makes its own offscreen renderer: a screenshot in the script and the last frame.
TEST_F(ScriptRunTest, ScreenshotsAreSavedAtTheirMomentAndAtTheEnd) {
    const auto folder = std::filesystem::temp_directory_path() / "coinpusher screenshots";
    std::filesystem::create_directories(folder);
    const auto during = folder / "during the run.png";
    options.screenshotPath = (folder / "last.png").string();
    options.windowWidth = 108;
    options.windowHeight = 192;
    testing::internal::CaptureStderr();
    const int code = Play("wait 0.5\nscreenshot \"" + during.string() + "\"\n" + kStartUp);
    const std::string errors = testing::internal::GetCapturedStderr();
    if (code == 2 && errors.find("none can be made") != std::string::npos) GTEST_SKIP() << errors;
    ASSERT_EQ(code, 0) << errors;
    EXPECT_TRUE(IsPng(during));
    EXPECT_TRUE(IsPng(options.screenshotPath));
    EXPECT_NE(Contents(during), Contents(options.screenshotPath)) << "each is drawn at its own moment";
    std::filesystem::remove_all(folder);
}

TEST_F(ScriptRunTest, AScreenshotThatCannotBeSavedExitsWith1AfterTheWholeRun) {
    testing::internal::CaptureStderr();
    const int code = Play("screenshot /no/such/folder/shot.png\nwait 0.5\n");
    const std::string errors = testing::internal::GetCapturedStderr();
    if (code == 2 && errors.find("none can be made") != std::string::npos) GTEST_SKIP() << errors;
    EXPECT_EQ(code, 1);
    EXPECT_NEAR(session.runtime().time().time, 0.5, 0.02);
}

}  // namespace
}  // namespace app
