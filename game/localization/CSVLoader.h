#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Splits the localization text into lines and fields. A row is the key and its texts, each
// in double quotes, joined by commas, columns in the header's order:
//     "key","english","farsi"
//     "shop_title","Shop","فروشگاه"
// Only the three characters quote, comma, quote part fields, so a text may hold commas and
// quotes but never that sequence; nothing else is escaped. Each line is trimmed of white
// space (a carriage return with it) and then of the one quote at either end, so a text may
// also be empty or begin or end with a quote.
class CSVLoader {
public:
    // Key to text, one language.
    using Table = std::map<std::string, std::string, std::less<>>;

    static constexpr char LineSeparator = '\n';
    static constexpr std::string_view FieldSeperator = "\",\"";

    // `text` without the white space (spaces, tabs, line ends) at either end.
    static std::string_view TrimWhiteSpace(std::string_view text);

    // Reads and splits the text resource `name`; false (logged) when there is none.
    bool LoadCSV(std::string_view name);
    // Splits `text`; a leading byte order mark is dropped.
    void Parse(std::string_view text);

    const std::vector<std::string>& Lines() const { return lines_; }
    // Per line, its fields; empty fields stay in place.
    const std::vector<std::vector<std::string>>& LineFields() const { return lineFields_; }

    // The first header field that holds `language` ("english", "farsi"; case matters), or
    // nothing when none does.
    std::optional<std::size_t> LanguageColumn(std::string_view language) const;
    // Field 0 of every line (the header's too) to its field at `column`; the first line of a
    // key wins and lines too short for the column are skipped.
    Table GetDictionaryValues(std::size_t column) const;

private:
    static std::string_view Unquote(std::string_view line);
    static std::vector<std::string> SplitFields(std::string_view line);

    std::vector<std::string> lines_;
    std::vector<std::vector<std::string>> lineFields_;
};

}  // namespace game
