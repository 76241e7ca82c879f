#pragma once

namespace services {

// The kinds of ad a network serves, as the network clients name them.
enum class AdFormat { Banner, Interstitial, Rewarded };

}  // namespace services
