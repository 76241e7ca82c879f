#pragma once

namespace engine {

// Where the block of lines sits in the box's height.
enum class VerticalAlignment { Top, Middle, Bottom };

}  // namespace engine
