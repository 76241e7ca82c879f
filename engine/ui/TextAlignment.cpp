/*
 * Converts alignments to and from names and raw integers by searching one table, built on first
 * use from each vertical band joined with each horizontal column. The three lookups share that
 * table, so they accept exactly the same combinations.
 */
#include "engine/ui/TextAlignment.h"

#include <array>
#include <string>

namespace engine {
namespace {
struct Band {
    std::string_view name;
    int flag;
};
struct Column {
    std::string_view name;
    int flag;
};

constexpr std::array<Band, 6> kBands{{{"Top", TextAlignmentFlags::Top},
                                      {"Middle", TextAlignmentFlags::Middle},
                                      {"Bottom", TextAlignmentFlags::Bottom},
                                      {"Baseline", TextAlignmentFlags::Baseline},
                                      {"Midline", TextAlignmentFlags::Midline},
                                      {"Capline", TextAlignmentFlags::Capline}}};
constexpr std::array<Column, 5> kColumns{{{"Left", TextAlignmentFlags::Left},
                                          {"Center", TextAlignmentFlags::Center},
                                          {"Right", TextAlignmentFlags::Right},
                                          {"Justified", TextAlignmentFlags::Justified},
                                          {"Flush", TextAlignmentFlags::Flush}}};

// Owns its string because the joined name exists nowhere else.
struct Named {
    std::string name;
    TextAlignment value;
};

const std::array<Named, kBands.size() * kColumns.size()>& AllNames() {
    // A static local is built once and lives until the program ends, which keeps the views handed
    // out by TextAlignmentName valid.
    static const auto names = [] {
        std::array<Named, kBands.size() * kColumns.size()> table{};
        std::size_t i = 0;
        for (const Band& band : kBands) {
            for (const Column& column : kColumns) {
                // Top (256) and Left (1) give "TopLeft" with 257, so names and flags must agree
                // with the enum's own values.
                table[i++] = {std::string(band.name) + std::string(column.name),
                              static_cast<TextAlignment>(band.flag | column.flag)};
            }
        }
        return table;
    }();
    return names;
}
}  // namespace

std::string_view TextAlignmentName(TextAlignment alignment) {
    for (const Named& named : AllNames()) {
        if (named.value == alignment) return named.name;
    }
    return {};
}

// The match is exact, including upper and lower case.
std::optional<TextAlignment> TextAlignmentFromName(std::string_view name) {
    for (const Named& named : AllNames()) {
        if (named.name == name) return named.value;
    }
    return std::nullopt;
}

std::optional<TextAlignment> TextAlignmentFromValue(int value) {
    for (const Named& named : AllNames()) {
        // Comparing whole values rejects mixed flags: 259 is Top with both Left and Center, and
        // matches no entry.
        if (static_cast<int>(named.value) == value) return named.value;
    }
    return std::nullopt;
}

}  // namespace engine
