/*
 * Sets up a runtime with one TestAdNetwork and records, as short strings in one list, every
 * notification its event factories are wired to. A test passes the events made here to the
 * network, lets time run and compares the list with the sequence it expects. All three ad networks
 * write to the same list, so the order between them can be checked as well. The actions point back
 * at the bench, which must therefore outlive their use and stay where it is.
 */
#pragma once

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/ResourcesModule.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/EngineComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "services/ads/AdsServiceComponents.h"
#include "services/ads/TestAdNetwork.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace services::test {

// A runtime with the interface and the game's data, holding the test ad network on its
// own object, and a list of what the network told, in order.
class TestAdBench {
public:
    // Tests search the log and the dump for both keys, so each must be text that would not turn up
    // there by itself.
    static constexpr const char* kTapsellKey = "tapsellkeyqwertyuiopasdfghjklzxcvbnm";
    static constexpr const char* kAppodealKey = "5f0c3a9be21d47c68a0f3e7d9b1c2a4e6f8d0b2c4a6e8f01";
    // Handed to the network in the constructor as its one interstitial zone.
    static constexpr const char* kInterstitialZone = "zone-interstitial";
    // The ad types are bits joined into one mask, so a single Initialize call can ask for several.
    static constexpr int kAppodealTypes =
        IAppodealClient::kInterstitial | IAppodealClient::kBannerBottom | IAppodealClient::kRewardedVideo;

    explicit TestAdBench(std::uint32_t seed = 1) {
        runtime_.AddModule(std::make_unique<engine::InputSystem>(engine::Canvas::kReferenceResolution));
        runtime_.AddModule(std::make_unique<engine::EventSystem>());
        runtime_.AddModule(std::make_unique<engine::ResourcesModule>(COINPUSHER_DATA_DIR));
        auto& registry = runtime_.AddModule(std::make_unique<engine::ComponentRegistry>());
        engine::RegisterEngineComponents(registry);
        RegisterAdsServiceComponents(registry);
        // Seeded before the network exists, so random endings repeat for the same seed.
        engine::Random::InitState(seed);
        // The component belongs to its game object; the bench keeps a plain pointer, valid as long
        // as the runtime holds that object.
        network_ = &engine::GameObject::Create("Services").AddComponent<TestAdNetwork>();
        network_->_tapsellInterstitialZones = {kInterstitialZone};
    }

    engine::Runtime& runtime() { return runtime_; }
    TestAdNetwork& network() { return *network_; }
    const std::vector<std::string>& heard() const { return heard_; }

    void RunFor(double seconds) { runtime_.RunFor(seconds, 1.0f / 60.0f); }
    void Frame() { runtime_.Frame(1.0f / 60.0f); }

    // An action that notes `what` when called.
    engine::Action<> Note(std::string what) {
        return engine::Action<>::Of([this, what] { heard_.push_back(what); });
    }
    // For notifications that carry an argument: the value is dropped and just the name is noted.
    template <class Arg>
    engine::Action<Arg> NoteWith(std::string what) {
        return engine::Action<Arg>::Of([this, what](Arg) { heard_.push_back(what); });
    }

    AdmobAdEvents AdmobEvents() {
        // Filled by position, so the order here must follow the order of the fields in
        // AdmobAdEvents.
        return {Note("loaded"), NoteWith<const std::string&>("failedToLoad"),
                NoteWith<const std::string&>("failedToShow"), Note("earnedReward"), Note("closed")};
    }
    // If adId is given, it is written when the ad becomes available, so the string must live until
    // then. ShowAd needs that id later.
    TapsellRequestEvents TapsellEvents(std::string* adId = nullptr) {
        TapsellRequestEvents events;
        events.available = engine::Action<const std::string&>::Of([this, adId](const std::string& id) {
            if (adId) *adId = id;
            heard_.push_back("available");
        });
        events.noAdAvailable = Note("noAdAvailable");
        events.error = NoteWith<const std::string&>("error");
        events.opened = NoteWith<const std::string&>("opened");
        events.closed = NoteWith<const std::string&>("closed");
        return events;
    }
    engine::Action<const TapsellAdFinished&> TapsellFinished() {
        return engine::Action<const TapsellAdFinished&>::Of([this](const TapsellAdFinished& finished) {
            // Keeps the flag in the text, so an ad watched to its end differs from one broken off.
            heard_.push_back(finished.completed ? "finished(completed)" : "finished(not completed)");
        });
    }
    AppodealRewardedEvents AppodealRewarded() {
        AppodealRewardedEvents events = AppodealEvents<AppodealRewardedEvents>();
        events.finished = Note("finished");
        // The rewarded type's close carries whether the video was finished, where the
        // interstitial's carries nothing; hence the two separate closed handlers.
        events.closed = engine::Action<bool>::Of(
            [this](bool finished) { heard_.push_back(finished ? "closed(true)" : "closed(false)"); });
        return events;
    }
    AppodealInterstitialEvents AppodealInterstitial() {
        AppodealInterstitialEvents events = AppodealEvents<AppodealInterstitialEvents>();
        events.closed = Note("closed");
        return events;
    }

    void Clear() { heard_.clear(); }

private:
    // What Appodeal tells alike of both its types.
    template <class Events>
    Events AppodealEvents() {
        // Works for any event struct that has these four fields with these argument types.
        Events events;
        events.loaded = NoteWith<bool>("loaded");
        events.failedToLoad = Note("failedToLoad");
        events.showFailed = Note("showFailed");
        events.shown = Note("shown");
        return events;
    }

    engine::Runtime runtime_;
    TestAdNetwork* network_ = nullptr;
    std::vector<std::string> heard_;
};

}  // namespace services::test
