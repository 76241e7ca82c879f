/*
 * Turns the localization text into rows of fields and then into one key-to-text table per
 * language. LoadCSV fetches the resource and hands it to Parse, which fills the lines and their
 * fields side by side. LanguageColumn and GetDictionaryValues read those fields, so they find
 * nothing until a parse has run.
 */
#include "game/localization/CSVLoader.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace game {
namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
}  // namespace

std::string_view CSVLoader::TrimWhiteSpace(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    // Text of white space alone ends here; substr with npos as its start would throw.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

bool CSVLoader::LoadCSV(std::string_view name) {
    const std::optional<std::string> text = engine::Resources::LoadText(name);
    // A failed load returns before Parse, so rows from an earlier load stay.
    if (!text) {
        engine::Log::Error("Localization: no text resource {}", name);
        return false;
    }
    Parse(*text);
    return true;
}

void CSVLoader::Parse(std::string_view text) {
    // Left in place, the mark would stand before the header's opening quote and keep Unquote from
    // removing it.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    lines_.clear();
    lineFields_.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(LineSeparator, start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        // Both lists get owned copies, so `text` may go away after the call, as LoadCSV's local
        // string does.
        lines_.emplace_back(line);
        lineFields_.push_back(SplitFields(line));
        // Tested after the line is stored, so a text ending in a line break adds a last empty line
        // with one empty field.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

// One quote goes from each end, not every one: a last field that is empty ("") or a text
// that ends in a quote would otherwise lose its own quotes and leave the separator's comma
// and quote on the field before it.
std::string_view CSVLoader::Unquote(std::string_view line) {
    std::string_view content = TrimWhiteSpace(line);
    if (content.starts_with('"')) content.remove_prefix(1);
    if (content.ends_with('"')) content.remove_suffix(1);
    return content;
}

std::vector<std::string> CSVLoader::SplitFields(std::string_view line) {
    // For "a","" the outer quotes go first, leaving a"," which splits into a and an empty field.
    const std::string_view content = Unquote(line);
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = content.find(FieldSeperator, start);
        if (end == std::string_view::npos) {
            fields.emplace_back(content.substr(start));
            return fields;
        }
        fields.emplace_back(content.substr(start, end - start));
        start = end + FieldSeperator.size();
    }
}

std::optional<std::size_t> CSVLoader::LanguageColumn(std::string_view language) const {
    if (lineFields_.empty()) return std::nullopt;
    const std::vector<std::string>& header = lineFields_.front();
    for (std::size_t column = 0; column < header.size(); ++column) {
        // A substring match: a header field "english_text" also answers to "english".
        if (header[column].find(language) != std::string::npos) return column;
    }
    return std::nullopt;
}

CSVLoader::Table CSVLoader::GetDictionaryValues(std::size_t column) const {
    Table table;
    for (const std::vector<std::string>& fields : lineFields_) {
        // SplitFields returns at least one field, so front() below is valid even for a blank line.
        if (fields.size() <= column) continue;
        table.try_emplace(fields.front(), fields[column]);
    }
    return table;
}

}  // namespace game
