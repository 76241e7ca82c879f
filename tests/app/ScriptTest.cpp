/*
 * Tests the text scripts that drive a run: how lines become commands, how a faulty line is
 * reported and which limits hold. Most tests hand text straight to Script::Parse, or to a helper
 * for one kind of value, and compare the commands or the exact error text. Two go through
 * Script::Load with temporary files, because a leading byte-order mark and the size limit concern
 * whole files. The last one takes a parsed script on to Script::Check against a fresh GameSession
 * and then to HeadlessRunner, since a script can be well formed and still name something the
 * game's data lacks. Parsing therefore comes first, then the check, and frames pass only after
 * both succeed.
 */
#include "app/HeadlessRunner.h"
#include "app/Script.h"
#include "HeadlessTestConfig.h"

#include "engine/core/Runtime.h"
#include "game/scenes/GameSession.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

// Hands back the message of a parse that must fail, so callers can compare it in one expression.
// The check is an EXPECT because gtest's ASSERT macros return without a value and so only compile
// in void functions. If the text parses after all, the failure is recorded here with the text, and
// the caller's comparison still runs.
std::string ErrorOf(std::string_view text) {
    std::string error;
    EXPECT_FALSE(Script::Parse(text, error)) << text;
    return error;
}

// The script uses fingers in a legal order, since Parse tracks which are down: finger 0 is free
// for the tap, then 0 and 3 are pressed, both are released, and finger 9 is free for the hold.
TEST(ScriptTest, ParsesEveryCommandAndSkipsCommentsAndBlankLines) {
    std::string error;
    auto script = Script::Parse(
        "# a short session\n"
        "wait 1.5\n"
        "\n"
        "tap 0.5 0.25   # middle of the table\n"
        "click Canvas/Shop/Close\n"
        "key back\n"
        "background\nforeground\ndump\n"
        "press 0.25 0.5\n"
        "press 1 0 3\n"
        "release 3\n"
        "release\n"
        "hold 0 1 2.5 9\n"
        "set PlayerCoins 0\n"
        "screenshot shot.png\n"
        "ads cancel\n"
        "rozerov release -0.25\n"
        "powerup BiggerJackpot\n",
        error);
    // Fatal, because the lines below dereference the script; the size is asserted for the same
    // reason before any command is indexed.
    ASSERT_TRUE(script) << error;
    const auto& commands = script->commands();
    ASSERT_EQ(commands.size(), 17u);
    EXPECT_EQ(commands[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(commands[0].seconds, 1.5);
    EXPECT_EQ(commands[1].kind, Kind::Tap);
    EXPECT_FLOAT_EQ(commands[1].y, 0.25f);
    EXPECT_EQ(commands[1].line, 4);
    // The source keeps the line as written, trailing comment included, although the comment plays
    // no part in the parsed values.
    EXPECT_EQ(commands[1].source, "tap 0.5 0.25   # middle of the table");
    EXPECT_EQ(commands[2].path, "Canvas/Shop/Close");
    EXPECT_EQ(commands[3].kind, Kind::KeyBack);
    EXPECT_EQ(commands[4].kind, Kind::Background);
    EXPECT_EQ(commands[5].kind, Kind::Foreground);
    EXPECT_EQ(commands[6].kind, Kind::Dump);
    EXPECT_EQ(commands[7].kind, Kind::Press);
    // A press that names no finger gets finger 0, and so does the bare release checked at index
    // 10.
    EXPECT_EQ(commands[7].finger, 0);
    EXPECT_FLOAT_EQ(commands[7].x, 0.25f);
    EXPECT_EQ(commands[8].finger, 3);
    EXPECT_EQ(commands[9].kind, Kind::Release);
    EXPECT_EQ(commands[9].finger, 3);
    EXPECT_EQ(commands[10].finger, 0);
    EXPECT_EQ(commands[11].kind, Kind::Hold);
    EXPECT_DOUBLE_EQ(commands[11].seconds, 2.5);
    EXPECT_EQ(commands[11].finger, 9);
    EXPECT_EQ(commands[12].kind, Kind::Set);
    EXPECT_EQ(commands[12].name, "PlayerCoins");
    EXPECT_EQ(commands[12].value, "0");
    EXPECT_EQ(commands[13].kind, Kind::Screenshot);
    EXPECT_EQ(commands[13].path, "shot.png");
    EXPECT_EQ(commands[14].kind, Kind::Ads);
    EXPECT_EQ(commands[14].value, "cancel");
    EXPECT_EQ(commands[15].kind, Kind::RozerovRelease);
    EXPECT_FLOAT_EQ(commands[15].x, -0.25f);
    EXPECT_EQ(commands[16].kind, Kind::PowerUp);
    EXPECT_EQ(commands[16].value, "BiggerJackpot");
    // The total adds the commands that take game time, here the wait of 1.5 and the hold of 2.5. A
    // press and its release add nothing themselves.
    EXPECT_DOUBLE_EQ(script->seconds(), 4.0);
}

TEST(ScriptTest, QuotesHoldSpacesAndASetTakesTheRestOfTheLine) {
    // The quotes are dropped from a path and its inner spaces kept. A comment may follow the
    // closing quote without a space, while other text there is an error, as the bad-line cases
    // show.
    const std::pair<const char*, const char*> paths[] = {
        {"click \"Canvas/Shop Panel/Close\"\n", "Canvas/Shop Panel/Close"},
        {"click \"Canvas/Shop Panel/Close\"# a comment\n", "Canvas/Shop Panel/Close"},
        {"screenshot \"out/the end.png\"\n", "out/the end.png"},
    };
    for (const auto& [text, path] : paths) {
        std::string error;
        auto script = Script::Parse(text, error);
        ASSERT_TRUE(script) << error;
        EXPECT_EQ(script->commands()[0].path, path);
    }
    // An unquoted value runs to the comment or line end: its inner runs of spaces survive, the
    // spaces before the # do not. One quoted word covering the whole value loses its quotes and
    // protects a # and outer spaces. With two quoted words the value is no longer a single quoted
    // text, so the quotes stay as typed. The carriage return of a Windows line end is never part
    // of the value.
    const std::pair<const char*, const char*> values[] = {
        {"set Greeting Hello  coin   world  # said at start\n", "Hello  coin   world"},
        {"set Greeting \"  # not a comment \"\n", "  # not a comment "},
        {"set Greeting \"\"\n", ""},
        {"set Greeting \"two\" \"words\"\n", "\"two\" \"words\""},
        {"set Greeting done\r\n", "done"},
    };
    for (const auto& [text, value] : values) {
        std::string error;
        auto script = Script::Parse(text, error);
        ASSERT_TRUE(script) << error;
        EXPECT_EQ(script->commands()[0].value, value) << text;
    }
}

TEST(ScriptTest, ABadLineIsNamedWithItsNumberAndQuoted) {
    // Each command has one reason text for a missing, malformed or out-of-range argument, so the
    // cases below differ only in the line number and the quoted line. Changing the wording in the
    // parser means changing it here, as the messages are compared whole.
    const std::string waitWhy = "wait takes a number of seconds from 0 to 86400";
    const std::string tapWhy = "tap takes two screen fractions between 0 and 1";
    const std::string pressWhy = "press takes two screen fractions between 0 and 1 and may name a finger 0 to 9";
    const std::string holdWhy =
        "hold takes two screen fractions between 0 and 1, seconds from 0 to 86400 and may name a finger 0 to 9";
    const std::string releaseWhy = "release may name a finger 0 to 9";
    const std::string rozerovWhy = "rozerov takes release and a launcher position from -1 to 1";
    const std::string powerupWhy =
        "powerup takes Shake, LongDozer, SideWalls, GiantCoin, CoinShower, CoinTower or BiggerJackpot";
    const std::string clockWhy = "clock takes + or - and whole seconds up to 316224000";
    const std::string chestWhy = "chest takes a chest tier, a whole number from 0";
    // The usage text shows the delay once, after the whole list of verbs, but not every verb takes
    // one: 'ads ready after 2' is refused below, while complete, fail and close are accepted with
    // a delay in range elsewhere in these tests.
    const std::string adsWhy =
        "ads takes [Admob|Tapsell|Appodeal [banner|interstitial|rewarded [UNIT]]] "
        "ready|none|loadfail|complete|fail|cancel|close [after S] (S from 0 to 86400 seconds), or random";
    const std::pair<std::string, std::string> cases[] = {
        {"wait\n", "script line 1: " + waitWhy + ": 'wait'"},
        {"wait -2\n", "script line 1: " + waitWhy + ": 'wait -2'"},
        {"wait nan\n", "script line 1: " + waitWhy + ": 'wait nan'"},
        {"wait inf\n", "script line 1: " + waitWhy + ": 'wait inf'"},
        {"wait 1e300\n", "script line 1: " + waitWhy + ": 'wait 1e300'"},
        {"wait 1e12\n", "script line 1: " + waitWhy + ": 'wait 1e12'"},
        {"wait 86400.5\n", "script line 1: " + waitWhy + ": 'wait 86400.5'"},
        {"wait 5s\n", "script line 1: " + waitWhy + ": 'wait 5s'"},
        {"wait 86400\nwait 1\n", "script line 2: the script passes 86400 seconds of game time: 'wait 1'"},
        {"hold 0.5 0.5 86400\nwait 0.5\n",
         "script line 2: the script passes 86400 seconds of game time: 'wait 0.5'"},
        {"dump\ntap 1.5 0\n", "script line 2: " + tapWhy + ": 'tap 1.5 0'"},
        {"tap nan 0.5\n", "script line 1: " + tapWhy + ": 'tap nan 0.5'"},
        {"tap 0.5 -0.1\n", "script line 1: " + tapWhy + ": 'tap 0.5 -0.1'"},
        {"tap 0.5\n", "script line 1: " + tapWhy + ": 'tap 0.5'"},
        {"press 0.5 1.01\n", "script line 1: " + pressWhy + ": 'press 0.5 1.01'"},
        {"press 0.5 0.5 10\n", "script line 1: " + pressWhy + ": 'press 0.5 0.5 10'"},
        {"press 0.5 0.5 -1\n", "script line 1: " + pressWhy + ": 'press 0.5 0.5 -1'"},
        {"press 0.5 0.5 1 2\n", "script line 1: " + pressWhy + ": 'press 0.5 0.5 1 2'"},
        {"hold 0.5 0.5\n", "script line 1: " + holdWhy + ": 'hold 0.5 0.5'"},
        {"hold 0.5 0.5 inf\n", "script line 1: " + holdWhy + ": 'hold 0.5 0.5 inf'"},
        {"hold 2 0.5 1\n", "script line 1: " + holdWhy + ": 'hold 2 0.5 1'"},
        {"release 10\n", "script line 1: " + releaseWhy + ": 'release 10'"},
        {"release first\n", "script line 1: " + releaseWhy + ": 'release first'"},
        {"press 0.5 0.5 1\npress 0.2 0.2 1\n", "script line 2: finger 1 is already down: 'press 0.2 0.2 1'"},
        {"press 0.5 0.5 1\nhold 0.2 0.2 1 1\n", "script line 2: finger 1 is already down: 'hold 0.2 0.2 1 1'"},
        {"press 0.5 0.5 1\nrelease\n", "script line 2: finger 0 is not down: 'release'"},
        {"hold 0.5 0.5 1\nrelease\n", "script line 2: finger 0 is not down: 'release'"},
        {"press 0.5 0.5\ntap 0.5 0.5\n", "script line 2: tap uses finger 0, which is down: 'tap 0.5 0.5'"},
        {"click\n", "script line 1: click takes one object path (in quotes if it holds spaces): 'click'"},
        {"click Canvas/Shop Panel\n",
         "script line 1: click takes one object path (in quotes if it holds spaces): 'click Canvas/Shop Panel'"},
        {"click \"Canvas/Shop\n", "script line 1: a quote is not closed: 'click \"Canvas/Shop'"},
        {"click \"Canvas\"/Shop\n", "script line 1: a closing quote must end its word: 'click \"Canvas\"/Shop'"},
        {"click \"\"\n", "script line 1: click takes one object path (in quotes if it holds spaces): 'click \"\"'"},
        {"screenshot\n", "script line 1: screenshot takes one file name (in quotes if it holds spaces): 'screenshot'"},
        {"set PlayerCoins\n", "script line 1: set takes a variable's name and a value: 'set PlayerCoins'"},
        {"ads maybe\n", "script line 1: " + adsWhy + ": 'ads maybe'"},
        {"ads\n", "script line 1: " + adsWhy + ": 'ads'"},
        {"ads Admob rewarded one complete\n", "script line 1: " + adsWhy + ": 'ads Admob rewarded one complete'"},
        {"ads ready after 2\n", "script line 1: " + adsWhy + ": 'ads ready after 2'"},
        {"ads complete after 1e9\n", "script line 1: " + adsWhy + ": 'ads complete after 1e9'"},
        {"ads close after 86400.5\n", "script line 1: " + adsWhy + ": 'ads close after 86400.5'"},
        {"rozerov release 1.5\n", "script line 1: " + rozerovWhy + ": 'rozerov release 1.5'"},
        {"rozerov release nan\n", "script line 1: " + rozerovWhy + ": 'rozerov release nan'"},
        {"rozerov play 0\n", "script line 1: " + rozerovWhy + ": 'rozerov play 0'"},
        {"powerup Walls\n", "script line 1: " + powerupWhy + ": 'powerup Walls'"},
        {"powerup\n", "script line 1: " + powerupWhy + ": 'powerup'"},
        {"powerup Shake Shake\n", "script line 1: " + powerupWhy + ": 'powerup Shake Shake'"},
        {"clock 3600\n", "script line 1: " + clockWhy + ": 'clock 3600'"},
        {"clock +1.5\n", "script line 1: " + clockWhy + ": 'clock +1.5'"},
        {"clock +-5\n", "script line 1: " + clockWhy + ": 'clock +-5'"},
        {"clock -316224001\n", "script line 1: " + clockWhy + ": 'clock -316224001'"},
        {"clock +1 +2\n", "script line 1: " + clockWhy + ": 'clock +1 +2'"},
        {"chest\n", "script line 1: " + chestWhy + ": 'chest'"},
        {"chest -1\n", "script line 1: " + chestWhy + ": 'chest -1'"},
        {"chest 1.5\n", "script line 1: " + chestWhy + ": 'chest 1.5'"},
        {"chest gold\n", "script line 1: " + chestWhy + ": 'chest gold'"},
        {"chest 1 2\n", "script line 1: " + chestWhy + ": 'chest 1 2'"},
        {"jump 3\n", "script line 1: unknown command: 'jump 3'"},
        {"key home\n", "script line 1: unknown command: 'key home'"},
        {"dump\r\nwait x\r\n", "script line 2: " + waitWhy + ": 'wait x'"},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(ErrorOf(text), message) << text;
}

// The quote keeps 80 characters, not bytes, never splits one, and shows nothing a terminal
// would obey.
TEST(ScriptTest, AQuotedLineIsCutAndMadeSafe) {
    const std::string longWord(200, 'x');
    // Of the 200 characters 80 are kept, and the ellipsis comes on top of them, inside the closing
    // quote.
    EXPECT_EQ(ErrorOf(longWord + "\n"), "script line 1: unknown command: '" + std::string(80, 'x') + "\u2026'");

    // Each of these letters takes two bytes in UTF-8, so 80 characters are 160 bytes. A cut made
    // at 80 bytes would leave only 40 letters and fail here.
    std::string farsi;
    for (int i = 0; i < 100; ++i) farsi += "\u0633";
    std::string cut;
    for (int i = 0; i < 80; ++i) cut += "\u0633";
    EXPECT_EQ(Script::Quote(farsi), cut + "\u2026");

    // Exactly 80 characters pass without an ellipsis. A control character becomes one question
    // mark, even U+009B, which is two bytes long; the printable rest of an escape sequence stays.
    // Malformed UTF-8 gives one question mark for each bad byte: two for C0 AF, three for E0 80 AF
    // or an encoded surrogate. The C1 literal is split in two because a hex escape takes in every
    // hex digit after it, and 31 would become part of it.
    const std::pair<std::string, std::string> cases[] = {
        {std::string(80, 'y'), std::string(80, 'y')},
        {"jump \x1b[2J", "jump ?[2J"},
        {"bell\a and tab\t", "bell? and tab?"},
        {"C1 \xC2\x9B" "31m", "C1 ?31m"},
        {"broken \xC3 and \xFF", "broken ? and ?"},
        {"overlong \xC0\xAF and \xE0\x80\xAF", "overlong ?? and ???"},
        {"surrogate \xED\xA0\x80", "surrogate ???"},
        {"ok \u00e9\u4e2d\U0001F600", "ok \u00e9\u4e2d\U0001F600"},
    };
    for (const auto& [text, quoted] : cases) EXPECT_EQ(Script::Quote(text), quoted) << text;
}

TEST(ScriptTest, AByteOrderMarkAndWindowsLineEndsAreRead) {
    auto path = std::filesystem::temp_directory_path() / "coinpusher_script_bom.txt";
    // Binary mode writes the carriage returns and the mark byte for byte. The stream is a
    // temporary, so it is flushed and closed at the end of this statement, before Load opens the
    // file.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBFwait 1\r\nset Greeting good day\r\n";
    std::string error;
    auto script = Script::Load(path.string(), error);
    // Removed before the assertions, since a failing ASSERT leaves the test at once and would
    // leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands().size(), 2u);
    EXPECT_DOUBLE_EQ(script->commands()[0].seconds, 1.0);
    EXPECT_EQ(script->commands()[1].value, "good day");
    // On a later line the mark is not stripped; it becomes part of the first word, which then
    // matches no command. Quote lets it through, as it is valid UTF-8 and no control character.
    EXPECT_EQ(ErrorOf("wait 1\n\xEF\xBB\xBFwait 1\n"), "script line 2: unknown command: '\xEF\xBB\xBFwait 1'")
        << "only the file's first bytes may be a byte-order mark";
}

TEST(ScriptTest, AFileLargerThanTheLimitOrEndlessIsRefused) {
    auto path = std::filesystem::temp_directory_path() / "coinpusher_script_large.txt";
    // Sixteen bytes a line, so the file ends on a whole line at the limit.
    std::string text;
    while (text.size() < Script::kMaxFileBytes) text += "dump           \n";
    // With 16 bytes a line and a limit of 1048576, the loop stops after 65536 lines at exactly the
    // limit, which must still load.
    std::ofstream(path, std::ios::binary) << text;
    std::string error;
    EXPECT_TRUE(Script::Load(path.string(), error)) << error;
    // One more byte passes the limit. A newline adds only a blank line, so the size is the sole
    // reason for the refusal.
    std::ofstream(path, std::ios::binary | std::ios::app) << "\n";
    EXPECT_FALSE(Script::Load(path.string(), error));
    EXPECT_EQ(error, fmt::format("script '{}' is larger than 1048576 bytes", path.string()));
    std::filesystem::remove(path);

    // This device never reaches an end, so a loader that read everything before comparing sizes
    // would not return. The limit has to stop the reading itself.
    EXPECT_FALSE(Script::Load("/dev/zero", error));
    EXPECT_EQ(error, "script '/dev/zero' is larger than 1048576 bytes");
}

TEST(ScriptTest, SecondsAreFiniteAndWithinADay) {
    // Both ends of the range are valid. The whole text must be a plain decimal number: '1,5' is
    // refused rather than read as 1, and hexadecimal is not accepted.
    const std::pair<const char*, bool> cases[] = {
        {"0", true},     {"86400", true}, {"0.25", true}, {"-0.5", false}, {"nan", false}, {"inf", false},
        {"1e300", false}, {"1e12", false}, {"", false},    {"1,5", false},  {"0x10", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(Script::ParseSeconds(text).has_value(), valid) << text;
}

TEST(ScriptTest, AClockLineMovesBySignedWholeSecondsWithinTenYears) {
    // The sign is required, so 3600 alone is refused, and only digits may follow it, which rules
    // out an exponent or a space. The limit is 3660 days of 86400 seconds, 316224000, and is
    // itself allowed in either direction. Zero is a valid result, distinct from the empty optional
    // that marks a refusal.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"+3600", 3600}, {"-60", -60}, {"+0", 0}, {"-316224000", -316224000}, {"+316224001", std::nullopt},
        {"3600", std::nullopt}, {"+", std::nullopt}, {"+1e3", std::nullopt}, {"+ 5", std::nullopt},
    };
    for (const auto& [text, seconds] : cases) EXPECT_EQ(Script::ParseClockSeconds(text), seconds) << text;
}

// A tier past the game's chests parses: the game says in its log that there is none.
TEST(ScriptTest, AChestLineNamesATier) {
    for (const int tier : {0, 2, 7}) {
        std::string error;
        const auto script = Script::Parse(fmt::format("chest {}\n", tier), error);
        ASSERT_TRUE(script) << error;
        EXPECT_EQ(script->commands()[0].kind, ScriptCommand::Kind::Chest);
        // The tier travels in the command's index field as a number, not as text in its value.
        EXPECT_EQ(script->commands()[0].index, tier);
    }
}

// The ads line keeps its words for the game, which reads the selector, verb and delay.
TEST(ScriptTest, AnAdsLineKeepsItsWords) {
    // The samples cover a verb alone, a full selector with unit and delay, the word random, and a
    // provider without a format. In each the value is all that follows the command word.
    for (const char* words : {"complete", "Tapsell rewarded 1 close after 2.5", "random", "Appodeal loadfail"}) {
        std::string error;
        const auto script = Script::Parse(fmt::format("ads {}\n", words), error);
        ASSERT_TRUE(script) << error;
        EXPECT_EQ(script->commands()[0].kind, ScriptCommand::Kind::Ads);
        EXPECT_EQ(script->commands()[0].value, words);
    }
}

// A unit its provider does not have is judged by the game before anything runs: the run
// exits with 2 and names the line, and no frame has passed. Every unit the data has is taken.
TEST(ScriptTest, AnAdsLineNamesOnlyAUnitItsProviderHas) {
    // A null reason marks a line that must pass. Units count from 0, so a provider with one unit
    // has only unit 0, and Admob with two rewarded units accepts 1 but not 2.
    const std::pair<const char*, const char*> cases[] = {
        {"ads Appodeal rewarded 5 ready", "Appodeal has no rewarded unit 5 (it has 1, numbered from 0)"},
        {"ads Appodeal interstitial 1 complete", "Appodeal has no interstitial unit 1 (it has 1, numbered from 0)"},
        {"ads Admob banner 5 ready", "Admob has no banner unit 5 (it has 1, numbered from 0)"},
        {"ads Admob rewarded 2 fail after 1", "Admob has no rewarded unit 2 (it has 2, numbered from 0)"},
        {"ads Tapsell interstitial 1 loadfail", "Tapsell has no interstitial unit 1 (it has 1, numbered from 0)"},
        {"ads Tapsell banner 0 ready", nullptr},
        {"ads Tapsell rewarded 1 close after 86400", nullptr},
        {"ads Admob rewarded 1 none", nullptr},
        {"ads Appodeal rewarded 0 cancel", nullptr},
    };
    for (const auto& [line, why] : cases) {
        SCOPED_TRACE(line);
        // A new session for each case keeps the frame count at the end meaningful, as no earlier
        // case can have advanced it.
        game::GameSession fresh(test::HeadlessTestConfig());
        std::string error;
        auto script = Script::Parse(std::string("wait 1\n") + line + "\n", error);
        ASSERT_TRUE(script) << error;
        if (!why) {
            EXPECT_TRUE(script->Check(fresh, error)) << error;
            continue;
        }
        EXPECT_FALSE(script->Check(fresh, error));
        EXPECT_EQ(error, fmt::format("script line 2: {}: '{}'", why, line));

        LaunchOptions options;
        options.headless = true;
        testing::internal::CaptureStderr();
        // The runner takes ownership of the script, so the direct Check has to come before this.
        // The run repeats the same judgement itself: its output must be the message stored in
        // error, with the program's name in front.
        EXPECT_EQ(HeadlessRunner(fresh, options, std::move(script)).Run(), 2);
        // Reading the captured text also ends the capture, which must happen before the next case
        // starts one, as gtest allows a single stderr capture at a time.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "coinpusher: " + error + "\n");
        EXPECT_EQ(fresh.runtime().time().frameCount, 0);
    }
}

}  // namespace
}  // namespace app
