#pragma once

namespace game {

// The header icon of a general dialogue.
enum class IconType : int {
    Question = 0,
    Alert = 1,
    Info = 2,
    Block = 3,
    Bulb = 4,
    Confirm = 5,
    Movie = 6,
    Refresh = 7,
    none = 8,
};

}  // namespace game
