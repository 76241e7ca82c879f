/*
 * Checks how a command line turns into launch options or an early exit. Every test goes through
 * one helper that builds an argument array and hands it to the parser, then reads the result:
 * either exit is set and exitCode says how, or options holds the parsed values. Accepted input,
 * defaults, rejected values and the text printed for a bad argument each have their own test.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace app {
namespace {

CommandLine::Result ParseArgs(const std::vector<const char*>& args) {
    // Parse takes mutable char pointers, so the literals are copied into strings that own their
    // characters. The first one stands in argv[0], the program name's place.
    std::vector<std::string> storage{"coinpusher"};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Pointers are taken only once storage has stopped growing, since a reallocation would leave
    // them dangling. They last until this function returns, so the result must not keep any of
    // them.
    for (std::string& arg : storage) argv.push_back(arg.data());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, ReadsEveryOption) {
    auto result = ParseArgs({"--headless", "--seconds", "600", "--seed", "7", "--autoplay", "--dump-state", "-",
                             "--edition", "cafebazaar", "--save-dir", "/tmp/x", "--progress", "--window", "720x1280",
                             "--screenshot", "last frame.png"});
    // ASSERT leaves the test here on failure, before options is dereferenced below.
    ASSERT_FALSE(result.exit);
    const LaunchOptions& options = *result.options;
    EXPECT_TRUE(options.headless);
    EXPECT_DOUBLE_EQ(options.seconds, 600.0);
    EXPECT_TRUE(options.secondsGiven);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_TRUE(options.autoplay);
    EXPECT_TRUE(options.progress);
    EXPECT_EQ(options.dumpStatePath, "-");
    EXPECT_EQ(options.edition, "cafebazaar");
    EXPECT_EQ(options.saveDir, "/tmp/x");
    EXPECT_EQ(options.windowWidth, 720);
    EXPECT_EQ(options.windowHeight, 1280);
    EXPECT_EQ(options.screenshotPath, "last frame.png");
}

TEST(CommandLineTest, TheWindowIsPortraitByDefault) {
    auto result = ParseArgs({"--headless"});
    ASSERT_FALSE(result.exit);
    EXPECT_EQ(result.options->windowWidth, 540);
    EXPECT_EQ(result.options->windowHeight, 960);
    EXPECT_TRUE(result.options->screenshotPath.empty());
}

TEST(CommandLineTest, BadArgumentsExitWithCode2) {
    // Several cases sit next to a valid one: 86400.01 is just over the longest run, and 0x600 has
    // the right form but no width. A nan compares false with both bounds, so a plain range test
    // would let it through.
    const std::vector<std::vector<const char*>> cases = {
        {"--bogus"},
        {"--seconds", "-1"},
        {"--seconds", "soon"},
        {"--seconds", "nan"},
        {"--seconds", "inf"},
        {"--seconds", "1e300"},
        {"--seconds", "1e12"},
        {"--seconds", "86400.01"},
        {"--edition", "appstore"},
        {"--script", "/no/such/file"},
        {"--data", "/no/such/folder"},
        {"--window", "800"},
        {"--window", "800x"},
        {"--window", "x600"},
        {"--window", "0x600"},
        {"--window", "-800x600"},
        {"--window", "800x600x2"},
        {"--window", "99999x600"},
        {"--window", "wide"},
        {"--lang", "de"},
        {"--lang", "English"},
        {"--lang"},
        {"extra"},
    };
    for (const auto& args : cases) {
        auto result = ParseArgs(args);
        EXPECT_TRUE(result.exit) << *args.begin();
        EXPECT_EQ(result.exitCode, 2) << *args.begin();
    }
}

TEST(CommandLineTest, TheLanguageCodeNamesTheStoredLanguage) {
    EXPECT_TRUE(ParseArgs({"--headless"}).options->language.empty()) << "without --lang the stored one stays";
    const std::vector<std::pair<const char*, const char*>> cases = {{"en", "English"}, {"fa", "Farsi"}};
    for (const auto& [code, language] : cases) {
        auto result = ParseArgs({"--lang", code});
        ASSERT_FALSE(result.exit) << code;
        EXPECT_EQ(result.options->language, language);
    }
}

TEST(CommandLineTest, SecondsRunFromNoneToADay) {
    // Both ends of the range are accepted, 0 and 86400 included.
    for (const char* seconds : {"0", "0.5", "86400"}) {
        auto result = ParseArgs({"--seconds", seconds});
        ASSERT_FALSE(result.exit) << seconds;
        EXPECT_DOUBLE_EQ(result.options->seconds, std::stod(seconds));
    }
}

// Whatever the argument holds, the message stays one short line.
TEST(CommandLineTest, ABadArgumentIsOneShortLine) {
    // 507 characters with a newline and an escape sequence at the end, so echoing it whole would
    // break each of the checks below.
    const std::string argument = "--" + std::string(500, 'x') + "\n\x1b[2J";
    testing::internal::CaptureStderr();
    auto result = ParseArgs({argument.c_str()});
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_LT(message.size(), 240u);
    // A newline copied from the argument would be found before the message's closing one.
    EXPECT_EQ(message.find('\n'), message.size() - 1);
    EXPECT_EQ(message.find('\x1b'), std::string::npos);
}

TEST(CommandLineTest, HelpExitsWithCode0) {
    auto result = ParseArgs({"--help"});
    // Help sets exit just as a bad argument does; only the code tells them apart.
    EXPECT_TRUE(result.exit);
    EXPECT_EQ(result.exitCode, 0);
}

}  // namespace
}  // namespace app
