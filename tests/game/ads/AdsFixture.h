/*
 * Gives the ads tests a running engine in which the real manager and its providers talk to fake
 * network clients. The constructor sets up the runtime, the fakes and the analytics. A test then
 * calls Build with the providers it wants listed, and GoLive to pass the start delay. After that
 * it drives the fakes and reads the outcome from the callbacks, the ad events or the log.
 */
#pragma once

#include "AdClientFakes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ResourcesModule.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppodealManager.h"
#include "game/ads/TapsellManager.h"
#include "services/analytics/ScriptedAnalytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::test {

// What a request's callbacks heard, in order.
struct Heard {
    // Each callback appends one word and a space, so order and repeats both show: two failures
    // read "failed failed ".
    std::string ends;
    // The callbacks capture this object's address, so it must outlive any request that may still
    // call them. Listening again does not clear what was already heard.
    void Listen(IAds& ads) {
        ads.SetVideoCallbacks(engine::Action<>::Of([this] { ends += "completed "; }),
                              engine::Action<>::Of([this] { ends += "failed "; }),
                              engine::Action<>::Of([this] { ends += "cancelled "; }));
    }
};

// The ads manager over its three providers, each on a network client the test drives:
// Admob with three rewarded units, one interstitial and one banner; Tapsell with two
// rewarded zones, one interstitial zone and a banner zone; Appodeal.
class AdsFixture : public ::testing::Test {
protected:
    struct Provider {
        AdsAgency agency;
        int priority = 0;
        // 3 sets both edition flags, so a provider listed without flags is active in either
        // edition.
        AdsPlatform platforms = static_cast<AdsPlatform>(3);
    };

    AdsFixture() {
        runtime.AddModule(std::make_unique<engine::ResourcesModule>(COINPUSHER_DATA_DIR));
        engine::GameObject& network = engine::GameObject::Create("Network");
        admob = &network.AddComponent<FakeAdmob>();
        tapsell = &network.AddComponent<FakeTapsell>();
        appodeal = &network.AddComponent<FakeAppodeal>();
        popups = &network.AddComponent<FakePopups>();
        analytics = &network.AddComponent<services::ScriptedAnalytics>();
        analytics->Initialize();
        isAdsActive.OnAppStart();
    }

    // As data builds it: every field set before anything wakes; then its first frame.
    void Build(const std::vector<Provider>& providers) {
        engine::GameObject& object = engine::GameObject::Create("AdsManager");
        // Kept inactive until the end of Build, so the manager and the providers under it wake
        // together with their fields and the provider list complete.
        object.SetActive(false);
        manager = &object.AddComponent<AdsManager>();
        manager->_isAdsActive = engine::Ref<BoolVariable>(isAdsActive);
        manager->_onWatchAnAd = engine::Ref<GameEvent>(onWatchAnAd);
        admobProvider = &Child(object, "Admob").AddComponent<AdmobManager>();
        admobProvider->_rewardedVideoInformation.resize(3);
        for (int i = 0; i < 3; ++i)
            admobProvider->_rewardedVideoInformation[i].AndroidId = "admob-r" + std::to_string(i);
        admobProvider->_InterstetialInformation.resize(1);
        admobProvider->_InterstetialInformation[0].AndroidId = "admob-i0";
        admobProvider->_bannerInformation.resize(1);
        admobProvider->_bannerInformation[0].AndroidId = "admob-b0";
        tapsellProvider = &Child(object, "Tapsell").AddComponent<TapsellManager>();
        tapsellProvider->_rewardedVideos.resize(2);
        tapsellProvider->_rewardedVideos[0].Id = "tap-r0";
        tapsellProvider->_rewardedVideos[1].Id = "tap-r1";
        tapsellProvider->_interstetialVideos.resize(1);
        tapsellProvider->_interstetialVideos[0].Id = "tap-i0";
        tapsellProvider->_banners.resize(1);
        tapsellProvider->_banners[0].Id = "tap-b0";
        appodealProvider = &Child(object, "Appodeal").AddComponent<AppodealManager>();
        // Records keep the caller's order, which decides between equal priorities. All three
        // provider components exist whatever is passed, but the manager's list holds only those
        // named here.
        for (const Provider& provider : providers) {
            AdsManager::AdsProvidersInformation record;
            record.Agency = provider.agency;
            record.Priority = provider.priority;
            record.Platforms = provider.platforms;
            // The result is dereferenced unchecked, so Build accepts only agencies for which
            // ProviderOf has a component; Deema has none.
            record.AdProvider = engine::Ref<AdsProviders>(*ProviderOf(provider.agency));
            manager->_adsProviders.push_back(record);
        }
        object.SetActive(true);
        runtime.Frame(kFrame);
    }
    // Past the live delay, the Admob library started.
    void GoLive() {
        // Skipped when the fake holds no started callback.
        if (admob->started) admob->started();
        // The extra 0.1 s is several frames at 60 per second, so the run ends clearly past the
        // delay and not on its edge.
        runtime.RunFor(manager->_liveDelay + 0.1);
    }
    void Run(double seconds) { runtime.RunFor(seconds); }

    // Answers from the latest Build; before the first one every agency gives null.
    AdsProviders* ProviderOf(AdsAgency agency) {
        switch (agency) {
            case AdsAgency::Admob: return admobProvider;
            case AdsAgency::Tapsell: return tapsellProvider;
            case AdsAgency::Appodeal: return appodealProvider;
            case AdsAgency::Deema: break;
        }
        return nullptr;
    }
    // The ad events sent, as "Action Type network placement".
    std::vector<std::string> AdEvents() const {
        std::vector<std::string> events;
        for (const auto& event : analytics->events()) {
            // Other kinds of analytics events are passed over, so tests can count and index the ad
            // events alone.
            if (event["kind"] != "ad") continue;
            events.push_back(event["action"].get<std::string>() + " " + event["adType"].get<std::string>() + " " +
                             event["network"].get<std::string>() + " " + event["placement"].get<std::string>());
        }
        return events;
    }
    // Matches any part of a line. An empty text would match the first line found, so check that a
    // value is not empty before asserting its absence.
    bool LogHas(std::string_view text) const {
        for (const auto& entry : runtime.RecentLog()) {
            if (entry.line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    // Declared first so that it exists before the constructor body creates any game object.
    engine::Runtime runtime;
    BoolVariable isAdsActive{"IsAdsActive", false};
    GameEvent onWatchAnAd{"OnWatchAnAd"};
    FakeAdmob* admob = nullptr;
    FakeTapsell* tapsell = nullptr;
    FakeAppodeal* appodeal = nullptr;
    FakePopups* popups = nullptr;
    services::ScriptedAnalytics* analytics = nullptr;
    // This and the provider pointers do not own their components and are replaced by each Build. A
    // test that builds repeatedly destroys the manager's object and runs a frame before the next
    // round.
    AdsManager* manager = nullptr;
    AdmobManager* admobProvider = nullptr;
    TapsellManager* tapsellProvider = nullptr;
    AppodealManager* appodealProvider = nullptr;
    Heard heard;

private:
    static engine::GameObject& Child(engine::GameObject& parent, std::string name) {
        engine::GameObject& child = engine::GameObject::Create(std::move(name));
        // Parented before the caller adds a component, so the provider joins an object already
        // under the inactive manager and does not wake early.
        child.SetParent(&parent);
        return child;
    }
};

}  // namespace game::test
