#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

CommandLine::Result ParseArgs(const std::vector<const char*>& args) {
    std::vector<std::string> storage{"coinpusher"};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : storage) argv.push_back(arg.data());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, ReadsEveryOption) {
    auto result = ParseArgs({"--headless", "--seconds", "600", "--seed", "7", "--autoplay", "--dump-state", "-",
                             "--edition", "cafebazaar", "--save-dir", "/tmp/x", "--progress"});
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
}

TEST(CommandLineTest, BadArgumentsExitWithCode2) {
    const std::vector<std::vector<const char*>> cases = {
        {"--bogus"},
        {"--seconds", "-1"},
        {"--seconds", "soon"},
        {"--edition", "appstore"},
        {"--script", "/no/such/file"},
        {"--data", "/no/such/folder"},
        {"extra"},
    };
    for (const auto& args : cases) {
        auto result = ParseArgs(args);
        EXPECT_TRUE(result.exit) << *args.begin();
        EXPECT_EQ(result.exitCode, 2) << *args.begin();
    }
}

TEST(CommandLineTest, HelpExitsWithCode0) {
    auto result = ParseArgs({"--help"});
    EXPECT_TRUE(result.exit);
    EXPECT_EQ(result.exitCode, 0);
}

}  // namespace
}  // namespace app
