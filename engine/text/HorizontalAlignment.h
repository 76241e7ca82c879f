#pragma once

namespace engine {

// Where each line sits across the box. Natural follows the paragraph direction: left for a
// left-to-right label, right for a right-to-left one.
enum class HorizontalAlignment { Natural, Left, Center, Right };

}  // namespace engine
