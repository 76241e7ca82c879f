#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A headless play script: one command a line, '#' starts a comment.
//   wait S          let S seconds of game pass
//   tap X Y         tap at screen fractions (x from the left, y from the top, 0..1)
//   click PATH      click an interface object by its path ("Canvas/Shop/Close")
//   key back        press the back key
//   background      the application goes to the background
//   foreground      and comes back
//   dump            print the state as one line of JSON to standard output
struct ScriptCommand {
    enum class Kind { Wait, Tap, Click, KeyBack, Background, Foreground, Dump };
    Kind kind = Kind::Wait;
    double seconds = 0.0;
    float x = 0.0f;
    float y = 0.0f;
    std::string path;
    int line = 0;
};

class Script {
public:
    // On a bad line, gives nothing and sets `error` to one line naming it.
    static std::optional<Script> Parse(std::string_view text, std::string& error);
    static std::optional<Script> Load(const std::string& path, std::string& error);

    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
};

}  // namespace app
