#pragma once

namespace game {

// The store editions a provider serves, as flags that combine (3: both). The values are
// those of TargetPlatform, so an edition tests against the flags directly.
enum class AdsPlatform : int {
    CafeBazaar = 1,
    GooglePlay = 2,
};

}  // namespace game
