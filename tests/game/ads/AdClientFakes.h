/*
 * Stands in for three ad clients and the popup service so that a test controls when anything
 * happens. Each fake registers itself under its service interface in Awake, so code that looks the
 * service up gets the fake. Calls from that code are only recorded, along with the callbacks they
 * bring. The test then inspects the records and fires the callbacks itself, directly or through
 * helpers such as LoadedAll, Fill and Finish, so no answer arrives before the test asks for it.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Services.h"
#include "game/services/IGeneralPopups.h"
#include "services/ads/IAdmobClient.h"
#include "services/ads/IAppodealClient.h"
#include "services/ads/ITapsellClient.h"

#include <map>
#include <stdexcept>
#include <utility>
#include <optional>
#include <string>
#include <vector>

namespace game::test {

// The three networks' clients as a test drives them: every call is recorded and every
// notification is sent by the test, when it says.
class FakeAdmob final : public engine::ComponentOf<FakeAdmob>, public services::IAdmobClient {
public:
    // One record for each Create call. Records are flagged when destroyed but never removed, so a
    // test can still inspect them and handles keep pointing at the right entry.
    struct Ad {
        services::AdFormat format = services::AdFormat::Rewarded;
        std::string unitId;
        services::AdmobAdEvents events;
        int loads = 0;
        bool shown = false;
        bool destroyed = false;
    };

    void Awake() override { engine::Services::Register<services::IAdmobClient>(*this); }
    // Only keeps the callback; initialisation counts as finished when the test calls `started`.
    void Initialize(engine::Action<> onInitialized) override { started = std::move(onInitialized); }
    AdHandle Create(services::AdFormat format, std::string_view unitId, services::AdmobAdEvents events) override {
        ads.push_back({format, std::string(unitId), std::move(events)});
        // The handle is the position plus one: the first ad gets 1 and sits at index 0, which is
        // why the methods below subtract 1. Zero is never handed out.
        return ads.size();
    }
    void Load(AdHandle ad) override { ++ads[ad - 1].loads; }
    void Show(AdHandle ad) override { ads[ad - 1].shown = true; }
    void Destroy(AdHandle ad) override { ads[ad - 1].destroyed = true; }

    // The live ad object of the unit.
    Ad& Live(std::string_view unitId) {
        // Searches from the newest, so a unit that was destroyed and created again gives its
        // current ad. The reference points into the vector and is valid only until the next
        // Create.
        for (auto it = ads.rbegin(); it != ads.rend(); ++it) {
            if (it->unitId == unitId && !it->destroyed) return *it;
        }
        throw std::runtime_error("no live ad for " + std::string(unitId));
    }
    // Reports every ad that was asked to load and is not destroyed. An ad already reported is
    // reported again on a second call, as nothing marks it as done.
    void LoadedAll() {
        // The size is read on each pass, so ads that a callback creates and loads are reached in
        // the same call.
        for (std::size_t i = 0; i < ads.size(); ++i) {
            if (!ads[i].destroyed && ads[i].loads > 0) ads[i].events.loaded();
        }
    }

    engine::Action<> started;
    std::vector<Ad> ads;
};

class FakeTapsell final : public engine::ComponentOf<FakeTapsell>, public services::ITapsellClient {
public:
    struct Request {
        std::string zoneId;
        services::TapsellRequestEvents events;
    };
    // Keeps the error callback too, so a test can make a show fail after the call has returned.
    struct Shown {
        std::string zoneId;
        std::string adId;
        engine::Action<const std::string&> onShowError;
    };

    void Awake() override { engine::Services::Register<services::ITapsellClient>(*this); }
    void Initialize(std::string_view appKey) override { key = std::string(appKey); }
    void SetRewardListener(engine::Action<const services::TapsellAdFinished&> onFinished) override {
        finished = std::move(onFinished);
    }
    void RequestAd(std::string_view zoneId, bool, services::TapsellRequestEvents events) override {
        requests.push_back({std::string(zoneId), std::move(events)});
    }
    void ShowAd(std::string_view zoneId, std::string_view adId, const services::TapsellShowOptions&,
                engine::Action<const std::string&> onShowError) override {
        shows.push_back({std::string(zoneId), std::string(adId), std::move(onShowError)});
    }
    void RequestBannerAd(std::string_view zoneId, int, int, int, services::TapsellBannerEvents events) override {
        // The banner's events go into their own list because their type differs from a request's.
        // Both lists grow together, so the same index in each belongs to one call.
        banners.push_back({std::string(zoneId), {}});
        bannerEvents.push_back(std::move(events));
    }

    // The latest request of the zone.
    Request& Last(std::string_view zoneId) {
        // Requests are never removed, so the newest match is the one still waiting. The reference
        // lasts only until the next RequestAd.
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->zoneId == zoneId) return *it;
        }
        throw std::runtime_error("no request for " + std::string(zoneId));
    }
    int RequestsOf(std::string_view zoneId) const {
        int count = 0;
        for (const Request& request : requests) count += request.zoneId == zoneId ? 1 : 0;
        return count;
    }
    // Answers the zone's latest request with an ad named after the zone.
    void Fill(std::string_view zoneId) { Last(zoneId).events.available(std::string(zoneId) + "-ad"); }
    // Sends the outcome to the listener last given to SetRewardListener, with the ids of the
    // recorded show; `completed` tells whether the ad was watched to its end.
    void Finish(const Shown& shown, bool completed) { finished({shown.zoneId, shown.adId, completed}); }

    std::string key;
    engine::Action<const services::TapsellAdFinished&> finished;
    std::vector<Request> requests;
    std::vector<Shown> shows;
    std::vector<Request> banners;
    std::vector<services::TapsellBannerEvents> bannerEvents;
};

class FakeAppodeal final : public engine::ComponentOf<FakeAppodeal>, public services::IAppodealClient {
public:
    void Awake() override { engine::Services::Register<services::IAppodealClient>(*this); }
    void Initialize(std::string_view appKey, int adTypes) override {
        key = std::string(appKey);
        types = adTypes;
    }
    void SetInterstitialCallbacks(services::AppodealInterstitialEvents events) override { interstitial = events; }
    void SetRewardedVideoCallbacks(services::AppodealRewardedEvents events) override { rewarded = events; }
    // The number is looked up whole, so an entry for 3 is separate from those for 1 and 2. A
    // number the test never set reads as false, and the lookup adds it to the map.
    bool IsLoaded(int adTypes) override { return loaded[adTypes]; }
    bool Show(int adTypes) override {
        shows.push_back(adTypes);
        // Returns whether an ad was loaded and uses it up in the same step: after one successful
        // show the next returns false until the test sets the entry again. The attempt is recorded
        // either way, and no callback is fired.
        return std::exchange(loaded[adTypes], false);
    }

    std::string key;
    int types = 0;
    std::map<int, bool> loaded;
    std::vector<int> shows;
    services::AppodealInterstitialEvents interstitial;
    services::AppodealRewardedEvents rewarded;
};

// Whether the loading overlay is up.
class FakePopups final : public engine::ComponentOf<FakePopups>, public IGeneralPopups {
public:
    void Awake() override { engine::Services::Register<IGeneralPopups>(*this); }
    void OpenDialoguePopup(const DialoguePopup&) override {}
    void OpenRewardPopup(const std::string&, const std::string&, int, int, engine::Action<>) override {}
    void OpenLoading(bool open) override { loading = open; }
    void OpenIntenetError() override {}

    bool loading = false;
};

}  // namespace game::test
