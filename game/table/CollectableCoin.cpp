/*
 * Raises its own event and leaves the base class's _collectEvent silent.
 */
#include "game/table/CollectableCoin.h"

namespace game {

void CollectableCoin::OnCollect() {
    if (_onCollectableCoinCollect) _onCollectableCoinCollect->Raise();
}

}  // namespace game
