#include "app/Script.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ScriptTest, ParsesEveryCommandAndSkipsCommentsAndBlankLines) {
    std::string error;
    auto script = Script::Parse(
        "# a short session\n"
        "wait 1.5\n"
        "\n"
        "tap 0.5 0.25   # middle of the table\n"
        "click Canvas/Shop/Close\n"
        "key back\n"
        "background\nforeground\ndump\n",
        error);
    ASSERT_TRUE(script) << error;
    using Kind = ScriptCommand::Kind;
    const auto& commands = script->commands();
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(commands[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(commands[0].seconds, 1.5);
    EXPECT_EQ(commands[1].kind, Kind::Tap);
    EXPECT_FLOAT_EQ(commands[1].y, 0.25f);
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[2].path, "Canvas/Shop/Close");
    EXPECT_EQ(commands[3].kind, Kind::KeyBack);
    EXPECT_EQ(commands[4].kind, Kind::Background);
    EXPECT_EQ(commands[5].kind, Kind::Foreground);
    EXPECT_EQ(commands[6].kind, Kind::Dump);
}

TEST(ScriptTest, ABadLineIsNamedWithItsNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait\n", "script line 1: wait takes a number of seconds"},
        {"wait -2\n", "script line 1: wait takes a number of seconds"},
        {"dump\ntap 1.5 0\n", "script line 2: tap takes two screen fractions between 0 and 1"},
        {"jump 3\n", "script line 1: unknown command 'jump'"},
        {"key home\n", "script line 1: unknown command 'key'"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(Script::Parse(text, error)) << text;
        EXPECT_EQ(error, message);
    }
}

}  // namespace
}  // namespace app
