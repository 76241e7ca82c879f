#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace services {

enum class ProgressionStatus { Start = 1, Complete = 2 };
enum class ResourceFlow { Source = 1, Sink = 2 };
enum class AdAction { Undefined = 0, Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4, Request = 5, Loaded = 6 };
enum class AdType { Undefined = 0, Video = 1, RewardedVideo = 2, Playable = 3, Interstitial = 4, OfferWall = 5, Banner = 6 };

// The analytics service: fire-and-forget events, and the remote configuration read at start.
// Found through engine::Services; nothing in the game waits for an event.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual void Initialize() = 0;
    virtual void DesignEvent(std::string_view name) = 0;
    virtual void DesignEvent(std::string_view name, double value) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, std::string_view name) = 0;
    virtual void ResourceEvent(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                               std::string_view itemId) = 0;
    virtual void BusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                               std::string_view itemId, std::string_view cartType) = 0;
    virtual void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) = 0;

    // The remote values become readable some time after Initialize.
    virtual bool IsRemoteConfigsReady() = 0;
    // None for a key the configuration does not hold.
    virtual std::optional<std::string> GetRemoteConfigsValue(std::string_view key) = 0;
};

}  // namespace services
