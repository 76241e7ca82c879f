#pragma once

#include <glm/glm.hpp>

namespace game {

class VectorMath {
public:
    // x + y + z, or |x| + |y| + |z| when `Abs` (an impact's strength).
    static float SumVectorVariables(const glm::vec3& vector, bool Abs);
};

}  // namespace game
