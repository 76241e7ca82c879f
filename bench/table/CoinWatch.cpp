/*
 * Counts every disable and records the object's position at that moment.
 */
#include "CoinWatch.h"

#include "engine/core/Transform.h"

namespace bench {

void CoinWatch::OnDisable() {
    ++leaves_;
    leftAt_ = transform().position();
}

}  // namespace bench
