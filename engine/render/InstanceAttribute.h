#pragma once

#include <cstddef>

namespace engine {

// One per-instance input of a mesh's vertex shader: `components` floats at `offset` in
// each instance record.
struct InstanceAttribute {
    unsigned location = 0;
    int components = 4;
    std::size_t offset = 0;
};

}  // namespace engine
