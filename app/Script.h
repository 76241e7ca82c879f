#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {
class GameSession;
}

namespace app {

// A headless play script: one command a line, '#' starts a comment (outside quotes). A
// word holding spaces is written in double quotes.
//   wait S                 let S seconds of game pass
//   tap X Y                tap at screen fractions (x from the left, y from the top, 0..1)
//   press X Y [FINGER]     put a finger down (0 unless named) and keep it there
//   release [FINGER]       lift it
//   hold X Y S [FINGER]    press, let S seconds pass, release
//   click PATH             click an interface object by its path ("Canvas/Shop/Close")
//   key back               press the back key
//   background             the application goes to the background
//   foreground             and comes back
//   set NAME VALUE         write a variable asset (the rest of the line is a text's value)
//   ads [AGENCY [TYPE [UNIT]]] ready|none|loadfail|complete|fail|cancel|close [after S]
//                          how the desktop test ad network answers from now on: whether
//                          ads load, how each show ends (a bare ending also readies every
//                          ad, so `ads complete` gives completed videos); UNIT one its
//                          provider has, S real seconds from 0 to 86400
//   ads random             each show ends at random, by the run's seed
//   rozerov release X      wait until the minigame's launcher passes X (-1..1 of its
//                          travel), then press play
//   powerup NAME           start a power-up as a shop purchase starts it (Shake, LongDozer,
//                          SideWalls, GiantCoin, CoinShower, CoinTower or BiggerJackpot)
//   clock +S|-S            move the network clock by S whole seconds, without running
//                          frames (leading clock lines act before the game starts)
//   chest N                open chest N (0 the first tier) as the minigame's reward does
//   screenshot FILE        save the frame as PNG
//   dump                   print the state as one line of JSON to standard output
struct ScriptCommand {
    enum class Kind {
        Wait, Tap, Press, Release, Hold, Click, KeyBack, Background, Foreground, Set, Screenshot, Dump, Ads,
        RozerovRelease, PowerUp, Clock, Chest
    };
    Kind kind = Kind::Wait;
    double seconds = 0.0;
    // Screen fractions of a touch; the launcher position of a release.
    float x = 0.0f;
    float y = 0.0f;
    int finger = 0;
    // The tier of a chest.
    int index = 0;
    // The clock's move, in whole seconds.
    std::int64_t clockSeconds = 0;
    // The object path of a click, the file of a screenshot.
    std::string path;
    // The variable and the value's text of a set; the words after ads and the power-up's name
    // in `value`.
    std::string name;
    std::string value;
    int line = 0;
    // The line as written, for messages about it.
    std::string source;
};

class Script {
public:
    // Fingers are numbered 0 to kMaxFinger.
    static constexpr int kMaxFinger = 9;
    // No run lasts longer than this much game time (24 hours): not any one wait, nor a
    // script's waits together, nor --seconds.
    static constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;
    // A script file is at most this large (1 MiB).
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    // A quoted line is cut to this many characters.
    static constexpr std::size_t kQuoteLength = 80;
    // A clock line moves it by at most this much (ten years).
    static constexpr std::int64_t kMaxClockSeconds = 10LL * 366 * 24 * 60 * 60;

    // On a bad line, gives nothing and sets `error` to one line naming it.
    static std::optional<Script> Parse(std::string_view text, std::string& error);
    static std::optional<Script> Load(const std::string& path, std::string& error);

    // What only the running game can tell (that each set names a variable and its value fits
    // it, that each ads line's unit is one its provider has, that the current runtime has a
    // renderer for screenshots); false with `error` naming the first bad line.
    bool Check(const game::GameSession& session, std::string& error) const;
    bool TakesScreenshots() const;

    // A finite number of seconds from 0 to kMaxSeconds, written in full.
    static std::optional<double> ParseSeconds(std::string_view text);
    // A clock move: a sign, then whole seconds up to kMaxClockSeconds.
    static std::optional<std::int64_t> ParseClockSeconds(std::string_view text);
    // `text` made safe to print on one line: at most `length` characters (an ellipsis
    // marks a cut), control characters and broken UTF-8 shown as '?'.
    static std::string Quote(std::string_view text, std::size_t length = kQuoteLength);

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    // The game time its waits and holds take together.
    double seconds() const { return seconds_; }

private:
    std::vector<ScriptCommand> commands_;
    double seconds_ = 0.0;
};

}  // namespace app
