/*
 * Adds a vector's components, signed or by magnitude: (3, -4, 1) gives 0 or 8.
 */
#include "game/foundation/VectorMath.h"

#include <cmath>

namespace game {

float VectorMath::SumVectorVariables(const glm::vec3& vector, bool Abs) {
    if (Abs) return std::fabs(vector.x) + std::fabs(vector.y) + std::fabs(vector.z);
    return vector.x + vector.y + vector.z;
}

}  // namespace game
