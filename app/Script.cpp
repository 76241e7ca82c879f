#include "app/Script.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace app {
namespace {
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

std::optional<ScriptCommand> ParseLine(const std::vector<std::string>& words, std::string& why) {
    ScriptCommand command;
    const std::string& verb = words[0];
    if (verb == "wait") {
        command.kind = ScriptCommand::Kind::Wait;
        if (words.size() == 2 && ParseNumber(words[1], command.seconds) && command.seconds >= 0.0) return command;
        why = "wait takes a number of seconds";
        return std::nullopt;
    }
    if (verb == "tap") {
        command.kind = ScriptCommand::Kind::Tap;
        if (words.size() == 3 && ParseNumber(words[1], command.x) && ParseNumber(words[2], command.y) && command.x >= 0 &&
            command.x <= 1 && command.y >= 0 && command.y <= 1) {
            return command;
        }
        why = "tap takes two screen fractions between 0 and 1";
        return std::nullopt;
    }
    if (verb == "click") {
        command.kind = ScriptCommand::Kind::Click;
        if (words.size() == 2) {
            command.path = words[1];
            return command;
        }
        why = "click takes one object path";
        return std::nullopt;
    }
    if (verb == "key" && words.size() == 2 && words[1] == "back") {
        command.kind = ScriptCommand::Kind::KeyBack;
        return command;
    }
    if (words.size() == 1 && (verb == "background" || verb == "foreground" || verb == "dump")) {
        command.kind = verb == "background"   ? ScriptCommand::Kind::Background
                       : verb == "foreground" ? ScriptCommand::Kind::Foreground
                                              : ScriptCommand::Kind::Dump;
        return command;
    }
    why = fmt::format("unknown command '{}'", verb);
    return std::nullopt;
}
}  // namespace

std::optional<Script> Script::Parse(std::string_view text, std::string& error) {
    Script script;
    std::istringstream stream{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(stream, line);) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        auto words = Words(line);
        if (words.empty()) continue;
        std::string why;
        auto command = ParseLine(words, why);
        if (!command) {
            error = fmt::format("script line {}: {}", number, why);
            return std::nullopt;
        }
        command->line = number;
        script.commands_.push_back(*command);
    }
    return script;
}

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = fmt::format("cannot read script '{}'", path);
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), error);
}

}  // namespace app
