#pragma once

#include <optional>
#include <string_view>

namespace engine {

// A text label's alignment: one horizontal flag plus one vertical flag, with the values of
// the usual text-label convention. Within each vertical band left, centre and right are
// consecutive names with right = left + 3, which the Farsi mirroring relies on.
namespace TextAlignmentFlags {
inline constexpr int Left = 1;
inline constexpr int Center = 2;
inline constexpr int Right = 4;
inline constexpr int Justified = 8;
inline constexpr int Flush = 16;
inline constexpr int HorizontalMask = 0xFF;

inline constexpr int Top = 256;
inline constexpr int Middle = 512;
inline constexpr int Bottom = 1024;
inline constexpr int Baseline = 2048;
inline constexpr int Midline = 4096;
inline constexpr int Capline = 8192;
inline constexpr int VerticalMask = 0xFF00;
}  // namespace TextAlignmentFlags

enum class TextAlignment : int {
    TopLeft = 257, TopCenter = 258, TopRight = 260, TopJustified = 264, TopFlush = 272,
    MiddleLeft = 513, MiddleCenter = 514, MiddleRight = 516, MiddleJustified = 520, MiddleFlush = 528,
    BottomLeft = 1025, BottomCenter = 1026, BottomRight = 1028, BottomJustified = 1032, BottomFlush = 1040,
    BaselineLeft = 2049, BaselineCenter = 2050, BaselineRight = 2052, BaselineJustified = 2056, BaselineFlush = 2064,
    MidlineLeft = 4097, MidlineCenter = 4098, MidlineRight = 4100, MidlineJustified = 4104, MidlineFlush = 4112,
    CaplineLeft = 8193, CaplineCenter = 8194, CaplineRight = 8196, CaplineJustified = 8200, CaplineFlush = 8208,
};

// "TopLeft", "MidlineRight", ...; empty for a value that names no alignment.
std::string_view TextAlignmentName(TextAlignment alignment);
std::optional<TextAlignment> TextAlignmentFromName(std::string_view name);
// The alignment of a raw value, or nothing when the value names none (a mirrored value
// that fell off its band, a corrupt prefab).
std::optional<TextAlignment> TextAlignmentFromValue(int value);

}  // namespace engine
