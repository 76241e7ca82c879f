/*
 * Reads a play script into a list of checked commands, so that mistakes are reported before the
 * game starts. Load reads a bounded file and hands it to Parse, which takes each line through
 * Split, ParseLine and TrackFingers and stops at the first bad one. The fingers held down and the
 * total game time carry over from line to line, so line order matters. Check later tests against a
 * live session what the text alone cannot show. Messages about a line go through LineError and
 * Quote, which keep them short and printable.
 */
#include "app/Script.h"

#include "engine/render/Renderer.h"
#include "game/ads/AdsCommand.h"
#include "game/scenes/GameSession.h"
#include "game/powerups/PowerUpManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <bitset>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace app {
namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kEllipsis = "\u2026";

struct Word {
    std::string text;
    // Where it starts in the line.
    std::size_t begin = 0;
    // Only `set` looks at this, to keep a sole quoted value exactly as written; other commands
    // read a quoted word like a plain one.
    bool quoted = false;
};

// The words of a line and where its comment starts (or its end).
struct Words {
    std::vector<Word> list;
    std::size_t end = 0;
};

// '\r' counts as a space because getline leaves it at the end of each line of a file with Windows
// line ends.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Gives nothing and sets `why` when a quote is left open or a word runs on past one.
std::optional<Words> Split(std::string_view line, std::string& why) {
    Words words;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        // A '#' that touches a word ends it too: `wait 1#x` gives the words "wait" and "1".
        if (i == line.size() || line[i] == '#') break;
        Word word;
        word.begin = i;
        // A quote opens only at the start of a word; in `a"b` it is an ordinary character.
        if (line[i] == '"') {
            // There is no escape, so a quoted word cannot hold a quote, but it may hold '#'. For
            // `"a b"` at index 0, `close` is 4, the text is the 3 characters from index 1, and the
            // scan goes on at 5.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                why = "a quote is not closed";
                return std::nullopt;
            }
            word.text = line.substr(i + 1, close - i - 1);
            word.quoted = true;
            i = close + 1;
            if (i < line.size() && !IsSpace(line[i]) && line[i] != '#') {
                why = "a closing quote must end its word";
                return std::nullopt;
            }
        } else {
            const std::size_t start = i;
            while (i < line.size() && !IsSpace(line[i]) && line[i] != '#') ++i;
            word.text = line.substr(start, i - start);
        }
        words.list.push_back(std::move(word));
    }
    words.end = i;
    return words;
}

// Accepts only text that is a number to its last character: "1.5x", an empty text and a leading
// '+' or space all fail. A failure may still have changed `value` ("1.5" read as an int leaves 1),
// so callers must drop it.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Written as two positive comparisons so that "nan", which from_chars accepts, fails.
bool ParseFraction(const Word& word, float& value) {
    return ParseNumber(word.text, value) && value >= 0.0f && value <= 1.0f;
}

// The range also guards TrackFingers, which uses the finger as an unchecked index into its bitset.
bool ParseFinger(const Word& word, int& finger) {
    return ParseNumber(word.text, finger) && finger >= 0 && finger <= Script::kMaxFinger;
}

// Press and hold: X Y, then the hold's seconds, then an optional finger.
bool ParseTouch(const std::vector<Word>& words, bool timed, ScriptCommand& command) {
    // Counts the verb: a press has 3 words and a hold 4, with one more if a finger is named.
    const std::size_t needed = timed ? 4 : 3;
    if (words.size() != needed && words.size() != needed + 1) return false;
    if (!ParseFraction(words[1], command.x) || !ParseFraction(words[2], command.y)) return false;
    if (timed) {
        auto seconds = Script::ParseSeconds(words[3].text);
        if (!seconds) return false;
        command.seconds = *seconds;
    }
    // Without the extra word, the finger keeps its default of 0.
    return words.size() == needed || ParseFinger(words.back(), command.finger);
}

// Turns one line's words into a command. The list must not be empty, since the verb is read at
// once; Parse skips blank lines for that reason. A refusal has to set `why`, because Parse
// recognises a bad line by that text and otherwise goes on to use the command.
std::optional<ScriptCommand> ParseLine(std::string_view line, const Words& words, std::string& why) {
    using Kind = ScriptCommand::Kind;
    const std::vector<Word>& list = words.list;
    ScriptCommand command;
    const std::string& verb = list[0].text;
    if (verb == "wait") {
        command.kind = Kind::Wait;
        auto seconds = list.size() == 2 ? Script::ParseSeconds(list[1].text) : std::nullopt;
        if (seconds) {
            command.seconds = *seconds;
            return command;
        }
        why = fmt::format("wait takes a number of seconds from 0 to {}", Script::kMaxSeconds);
        return std::nullopt;
    }
    if (verb == "tap") {
        command.kind = Kind::Tap;
        if (list.size() == 3 && ParseFraction(list[1], command.x) && ParseFraction(list[2], command.y)) return command;
        why = "tap takes two screen fractions between 0 and 1";
        return std::nullopt;
    }
    if (verb == "press") {
        command.kind = Kind::Press;
        if (ParseTouch(list, false, command)) return command;
        why = fmt::format("press takes two screen fractions between 0 and 1 and may name a finger 0 to {}",
                          Script::kMaxFinger);
        return std::nullopt;
    }
    if (verb == "hold") {
        command.kind = Kind::Hold;
        if (ParseTouch(list, true, command)) return command;
        why = fmt::format("hold takes two screen fractions between 0 and 1, seconds from 0 to {} and may name a "
                          "finger 0 to {}",
                          Script::kMaxSeconds, Script::kMaxFinger);
        return std::nullopt;
    }
    if (verb == "release") {
        command.kind = Kind::Release;
        if (list.size() == 1 || (list.size() == 2 && ParseFinger(list[1], command.finger))) return command;
        why = fmt::format("release may name a finger 0 to {}", Script::kMaxFinger);
        return std::nullopt;
    }
    if (verb == "click" || verb == "screenshot") {
        command.kind = verb == "click" ? Kind::Click : Kind::Screenshot;
        // A quoted empty word (`click ""`) counts as a word, so its text needs a test of its own.
        if (list.size() == 2 && !list[1].text.empty()) {
            command.path = list[1].text;
            return command;
        }
        why = verb == "click" ? "click takes one object path (in quotes if it holds spaces)"
                              : "screenshot takes one file name (in quotes if it holds spaces)";
        return std::nullopt;
    }
    if (verb == "set") {
        command.kind = Kind::Set;
        if (list.size() >= 3) {
            command.name = list[1].text;
            // A text is the rest of the line, or one quoted word (for spaces at its ends or a '#').
            const bool quoted = list.size() == 3 && list[2].quoted;
            // Cuts the value from the raw line rather than joining words, so inner spacing and
            // quotes survive: `set Name a  b # note` gives "a  b", with two spaces, once the
            // blanks before the comment are gone.
            std::string_view rest = line.substr(list[2].begin, words.end - list[2].begin);
            while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
            command.value = quoted ? list[2].text : std::string(rest);
            return command;
        }
        why = "set takes a variable's name and a value";
        return std::nullopt;
    }
    if (verb == "ads") {
        command.kind = Kind::Ads;
        // Joins the words with single spaces, whatever the line's own spacing was. Check later
        // hands this same text to the session.
        for (std::size_t i = 1; i < list.size(); ++i) command.value += (i > 1 ? " " : "") + list[i].text;
        if (game::AdsCommand::Parse(command.value, why)) return command;
        return std::nullopt;
    }
    if (verb == "rozerov") {
        command.kind = Kind::RozerovRelease;
        if (list.size() == 3 && list[1].text == "release" && ParseNumber(list[2].text, command.x) &&
            command.x >= -1.0f && command.x <= 1.0f) {
            return command;
        }
        why = "rozerov takes release and a launcher position from -1 to 1";
        return std::nullopt;
    }
    if (verb == "powerup") {
        command.kind = Kind::PowerUp;
        if (list.size() == 2 && game::PowerUpManager::IsScriptName(list[1].text)) {
            command.value = list[1].text;
            return command;
        }
        why = "powerup takes Shake, LongDozer, SideWalls, GiantCoin, CoinShower, CoinTower or BiggerJackpot";
        return std::nullopt;
    }
    if (verb == "clock") {
        command.kind = Kind::Clock;
        auto seconds = list.size() == 2 ? Script::ParseClockSeconds(list[1].text) : std::nullopt;
        if (seconds) {
            command.clockSeconds = *seconds;
            return command;
        }
        why = fmt::format("clock takes + or - and whole seconds up to {}", Script::kMaxClockSeconds);
        return std::nullopt;
    }
    if (verb == "chest") {
        command.kind = Kind::Chest;
        if (list.size() == 2 && ParseNumber(list[1].text, command.index) && command.index >= 0) return command;
        why = "chest takes a chest tier, a whole number from 0";
        return std::nullopt;
    }
    // The word tests are part of the condition here and in the next branch, so `key home` or `dump
    // now` falls through to "unknown command".
    if (verb == "key" && list.size() == 2 && list[1].text == "back") {
        command.kind = Kind::KeyBack;
        return command;
    }
    if (list.size() == 1 && (verb == "background" || verb == "foreground" || verb == "dump")) {
        command.kind = verb == "background"   ? Kind::Background
                       : verb == "foreground" ? Kind::Foreground
                                              : Kind::Dump;
        return command;
    }
    why = "unknown command";
    return std::nullopt;
}

using FingersDown = std::bitset<Script::kMaxFinger + 1>;

// Follows which fingers the script holds down, line by line, so that a press of a finger that
// is down or a release of one that is not is refused before anything runs. Gives why the
// command cannot follow what came before it, or nothing.
std::string TrackFingers(const ScriptCommand& command, FingersDown& down) {
    using Kind = ScriptCommand::Kind;
    // A tap names no finger of its own; it is tested against the session's script finger, not
    // command.finger.
    constexpr int kTapFinger = game::GameSession::kScriptFinger;
    const int finger = command.finger;
    switch (command.kind) {
        case Kind::Tap:
            // The set is left as it was, because a tap does not keep its finger down.
            if (down[kTapFinger]) return fmt::format("tap uses finger {}, which is down", kTapFinger);
            return {};
        case Kind::Press:
        case Kind::Hold:
            if (down[finger]) return fmt::format("finger {} is already down", finger);
            // A press leaves the finger down until a release, while a hold lifts it itself. So
            // `hold` followed by `press` with the same finger passes, and two presses in a row do
            // not.
            down[finger] = command.kind == Kind::Press;
            return {};
        case Kind::Release:
            if (!down[finger]) return fmt::format("finger {} is not down", finger);
            down[finger] = false;
            return {};
        default: return {};
    }
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string LineError(int number, std::string_view why, std::string_view source) {
    return fmt::format("script line {}: {}: '{}'", number, why, Script::Quote(source));
}

// The length of a UTF-8 sequence from its first byte; 0 for a byte that cannot start one.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start an overlong one, and
    // leads above 0xF4 would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The length of the UTF-8 sequence at the start of `text` and its code point; 0 when broken.
std::pair<std::size_t, char32_t> DecodeUtf8(std::string_view text) {
    // Reads the first byte unchecked, so `text` must not be empty.
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t size = Utf8Length(lead);
    if (size == 1) return {1, lead};
    if (size == 0 || text.size() < size) return {0, 0};
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For E2 80 A6 the lead gives 2, the next byte makes it 0x80, and the last makes it 0x2026.
    char32_t point = lead & (0x7F >> size);
    for (std::size_t i = 1; i < size; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return {0, 0};
        point = (point << 6) | (next & 0x3F);
    }
    // An overlong form spells a character in more bytes than it needs: E0 80 AF would decode to
    // 0x2F, a plain '/'. Two-byte forms need no test, as Utf8Length refuses their leads.
    const bool overlong = (size == 3 && point < 0x800) || (size == 4 && point < 0x10000);
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    if (overlong || surrogate || point > 0x10FFFF) return {0, 0};
    return {size, point};
}

// C0, DEL and C1: what a terminal may take for a command.
bool IsControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }
}  // namespace

std::optional<Script> Script::Parse(std::string_view text, std::string& error) {
    // Left in place, the mark would stick to the first word and make its verb unknown, or hide a
    // '#' that opens the file.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    Script script;
    FingersDown fingers;
    std::istringstream stream{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(stream, line);) {
        // Counted before blank and comment lines are skipped, so that messages give the line's
        // place in the file.
        ++number;
        std::string why;
        auto words = Split(line, why);
        if (words && words->list.empty()) continue;
        auto command = words ? ParseLine(line, *words, why) : std::nullopt;
        // Runs only on a command that parsed, whose finger is therefore in range. It gives an
        // empty text when the command fits what came before.
        if (command) why = TrackFingers(*command, fingers);
        const std::string_view source = Trimmed(line);
        if (!why.empty()) {
            error = LineError(number, why, source);
            return std::nullopt;
        }
        // Only waits and holds set seconds; other commands add 0. Two waits of 50000 each pass
        // alone, but the second brings the total to 100000, above 86400, and is refused.
        script.seconds_ += command->seconds;
        if (script.seconds_ > kMaxSeconds) {
            error = LineError(number, fmt::format("the script passes {} seconds of game time", kMaxSeconds), source);
            return std::nullopt;
        }
        command->line = number;
        // Copies the text, since `source` is a view into `line`, which the next getline
        // overwrites.
        command->source = source;
        script.commands_.push_back(std::move(*command));
    }
    return script;
}

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = fmt::format("cannot read script '{}'", Quote(path));
        return std::nullopt;
    }
    // Read one byte past the limit to tell a file at the limit from a larger one (or from an
    // endless one such as /dev/zero).
    std::string text(kMaxFileBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the stream's fail state, so the count of bytes read is
    // used, not that state.
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxFileBytes) {
        error = fmt::format("script '{}' is larger than {} bytes", Quote(path), kMaxFileBytes);
        return std::nullopt;
    }
    return Parse(text, error);
}

// Asked by HeadlessRunner::Prepare to decide whether a renderer is needed, before Check insists on
// one.
bool Script::TakesScreenshots() const {
    return std::ranges::any_of(commands_, [](const ScriptCommand& command) {
        return command.kind == ScriptCommand::Kind::Screenshot;
    });
}

bool Script::Check(const game::GameSession& session, std::string& error) const {
    for (const ScriptCommand& command : commands_) {
        // A command has one kind, so at most one of the tests below sets this.
        std::optional<std::string> problem;
        if (command.kind == ScriptCommand::Kind::Set) problem = session.CheckVariable(command.name, command.value);
        if (command.kind == ScriptCommand::Kind::Ads) problem = session.CheckAds(command.value);
        if (command.kind == ScriptCommand::Kind::Screenshot && !engine::Renderer::Current()) {
            problem = "screenshots need the renderer";
        }
        if (problem) {
            error = LineError(command.line, *problem, command.source);
            return false;
        }
    }
    return true;
}

// from_chars also reads "inf" and "nan". A NaN would slip past both range comparisons, as each is
// false for it, so the isfinite test is needed.
std::optional<double> Script::ParseSeconds(std::string_view text) {
    double seconds = 0.0;
    if (!ParseNumber(text, seconds) || !std::isfinite(seconds) || seconds < 0.0 || seconds > kMaxSeconds) {
        return std::nullopt;
    }
    return seconds;
}

// The sign is required and taken off by hand, because from_chars refuses '+'. The rest must not be
// negative, which turns away "+-5"; "-90" is read as 90 and then negated.
std::optional<std::int64_t> Script::ParseClockSeconds(std::string_view text) {
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    std::int64_t seconds = 0;
    if (!ParseNumber(text.substr(1), seconds) || seconds < 0 || seconds > kMaxClockSeconds) return std::nullopt;
    return text[0] == '-' ? -seconds : seconds;
}

// Walks the text by code point, so the limit counts characters, not bytes, and a cut cannot split
// a sequence. Line breaks and tabs are control characters and become '?', which keeps the result
// on one line.
std::string Script::Quote(std::string_view text, std::size_t length) {
    std::string quoted;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        // Tested only while text remains, so a text of exactly `length` characters gets no
        // ellipsis: with a limit of 80, 80 characters stay whole and 81 become 80 and the mark.
        if (characters == length) {
            quoted += kEllipsis;
            break;
        }
        auto [size, point] = DecodeUtf8(text.substr(i));
        if (size == 0 || IsControl(point)) {
            quoted += '?';
            // Broken input advances by one byte so that what follows is still read: E2 41 gives
            // '?' and then 'A'. A control character is skipped whole, giving one '?' even when it
            // takes two bytes.
            i += size == 0 ? 1 : size;
            continue;
        }
        quoted += text.substr(i, size);
        i += size;
    }
    return quoted;
}

}  // namespace app
