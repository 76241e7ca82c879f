#pragma once

#include "engine/core/Action.h"
#include "services/ads/AdFormat.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace services {

// What one ad object of the Admob network tells its owner. A notification that is not set
// is not sent. `earnedReward` comes only for rewarded ads, before their `closed`.
struct AdmobAdEvents {
    engine::Action<> loaded;
    engine::Action<const std::string&> failedToLoad;
    engine::Action<const std::string&> failedToShow;
    engine::Action<> earnedReward;
    engine::Action<> closed;
};

// The Admob network's client library as the game reaches it: ad objects made for a unit id,
// each loaded and shown once, then destroyed and replaced by a new one. Every notification
// comes in a later frame than the call that leads to it, on the main thread.
class IAdmobClient {
public:
    // 0 names no ad object.
    using AdHandle = std::uint64_t;

    virtual ~IAdmobClient() = default;
    // Starts the library; `onInitialized` runs once it has started.
    virtual void Initialize(engine::Action<> onInitialized) = 0;
    // A new ad object (a banner view for Banner) for the unit; nothing is requested yet.
    virtual AdHandle Create(AdFormat format, std::string_view unitId, AdmobAdEvents events) = 0;
    // Requests an ad for the object: `loaded` or `failedToLoad` follows.
    virtual void Load(AdHandle ad) = 0;
    // Shows a loaded object: for a full-screen ad `failedToShow`, or `closed` (after
    // `earnedReward` when a rewarded ad ran to its reward); a banner shows until destroyed.
    virtual void Show(AdHandle ad) = 0;
    // The object is gone; nothing more is sent for it.
    virtual void Destroy(AdHandle ad) = 0;
};

}  // namespace services
