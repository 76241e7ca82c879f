#pragma once

namespace engine {

// What a looping tween does at the end of each loop: jump back to the start, play
// backwards, or carry on from where it ended by the same change again.
enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace engine
