#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/ads/IAdmobClient.h"
#include "services/ads/IAppodealClient.h"
#include "services/ads/ITapsellClient.h"
#include "services/ads/TestAdSettings.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace services {

class TestAdOverlay;

// The desktop's ad network: one double that answers as each of the three networks would
// (the IAdmobClient, ITapsellClient and IAppodealClient services while it lives), told per
// network, format and unit whether an ad is ready and how each show ends. It is also its own
// service (TestAdNetwork), for the script and the dump.
//
// Every notification comes in a later frame than the call that leads to it, on the main
// thread, timed in real seconds, so neither the gameplay pause nor the time scale holds an ad;
// pending notifications end with the component. One full-screen ad shows at a time: a show
// asked for while another runs fails to show. A shown full-screen ad is a card on its own
// canvas above the game, whose Close ends it as the player's close; a shown banner a strip at
// the bottom.
class TestAdNetwork final : public engine::ComponentOf<TestAdNetwork>,
                            public IAdmobClient,
                            public ITapsellClient,
                            public IAppodealClient {
public:
    // Real seconds from the request of a ready (or failing) unit to its answer.
    float _loadSeconds = 0.5f;
    // Real seconds a show runs before it ends, unless its ending says otherwise.
    float _showSeconds = 1.0f;
    // The card and the banner strip (a TestAdOverlay); empty: nothing is shown on screen.
    std::string _cardPrefab = "prefabs/ui/TestAd";
    // The Tapsell zones that serve interstitials, as the network's own records say; every
    // other zone asked for with RequestAd serves rewarded videos.
    std::vector<std::string> _tapsellInterstitialZones;

    void Awake() override;
    void OnDestroy() override;

    // Admob. Loads before Initialize fail; a destroyed handle gets nothing more.
    void Initialize(engine::Action<> onInitialized) override;
    AdHandle Create(AdFormat format, std::string_view unitId, AdmobAdEvents events) override;
    void Load(AdHandle ad) override;
    void Show(AdHandle ad) override;
    void Destroy(AdHandle ad) override;

    // Tapsell. Without a key (or before Initialize) every request ends in its error.
    void Initialize(std::string_view appKey) override;
    void SetRewardListener(engine::Action<const TapsellAdFinished&> onFinished) override;
    void RequestAd(std::string_view zoneId, bool cached, TapsellRequestEvents events) override;
    void ShowAd(std::string_view zoneId, std::string_view adId, const TapsellShowOptions& options,
                engine::Action<const std::string&> onShowError) override;
    void RequestBannerAd(std::string_view zoneId, int bannerSize, int horizontalAnchor, int verticalAnchor,
                         TapsellBannerEvents events) override;

    // Appodeal: one cached ad of each type started, loaded by the network itself after
    // Initialize, after each show of it and after a setting that names it. Without a key
    // nothing loads. A type is one of the library's values (3, 4, 8 or 128).
    void Initialize(std::string_view appKey, int adTypes) override;
    void SetInterstitialCallbacks(AppodealInterstitialEvents events) override;
    void SetRewardedVideoCallbacks(AppodealRewardedEvents events) override;
    bool IsLoaded(int adTypes) override;
    bool Show(int adTypes) override;

    // Every unit starts None: a request waits, unanswered, until its unit is made Ready
    // (it loads) or LoadFail (it fails), each after `_loadSeconds`.
    void SetAvailability(const TestAdSelector& selector, TestAdAvailability availability);
    // How shows of the units end from now on, after `afterSeconds` (none: `_showSeconds`, or
    // the next frame for Cancel). Complete: the reward is earned, then the ad closes; Close:
    // closed before the reward; Cancel: the player backs out; Fail: the show fails. An
    // interstitial's Complete and Close both just close. Units start at Complete.
    void SetEnding(const TestAdSelector& selector, TestAdEnding ending, std::optional<double> afterSeconds);
    // Each show from now on ends at random (by the game's seeded generator), after its
    // ending's own delay.
    void SetRandomEndings(bool on) { randomEndings_ = on; }

    // The settings, the units asked for, loaded ads, requests waiting or loading, the show in
    // flight and the banner. No application key is kept, so none is here.
    nlohmann::ordered_json Dump() const;

    bool showing() const { return show_.has_value(); }

private:
    enum class AdState { Idle, Loading, Loaded, Shown };

    struct LoadRequest {
        std::uint64_t id = 0;
        TestAdUnit unit;
        // The Admob ad object that asked, whose Destroy drops the request; 0 for the others.
        AdHandle admobAd = 0;
        std::function<void()> loaded;
        std::function<void(const std::string&)> failed;
        // False while the unit is None and the request waits.
        bool started = false;
    };
    struct AdmobAd {
        TestAdUnit unit;
        AdmobAdEvents events;
        AdState state = AdState::Idle;
    };
    struct TapsellAd {
        TestAdUnit unit;
        TapsellRequestEvents events;
        bool shown = false;
    };
    struct AppodealCache {
        bool started = false;
        AdState state = AdState::Idle;
    };
    struct ShowInFlight {
        std::uint64_t id = 0;
        TestAdUnit unit;
        AdHandle admobAd = 0;
        TestAdEnding ending = TestAdEnding::Complete;
        double seconds = 0.0;
        // On screen since the frame after Show (a failing show never is); until then endsAt
        // is unset.
        bool begun = false;
        // Real time the card's countdown ends at.
        double endsAt = 0.0;
        std::function<void()> started;
        std::function<void(TestAdEnding)> ended;
    };
    struct Banner {
        TestAdUnit unit;
        AdHandle admobAd = 0;
    };

    void Know(const TestAdUnit& unit);
    void Request(LoadRequest request);
    void StartIfDecided(LoadRequest& request);
    void FinishLoad(std::uint64_t id, bool loaded);
    // Later, as every answer of the network comes.
    void Later(std::function<void()> call);

    void AdmobLoaded(AdHandle handle);
    void AdmobFailedToLoad(AdHandle handle, const std::string& message);
    void AdmobFailedToShow(AdHandle handle, std::string message);
    void EndAdmobShow(AdHandle handle, TestAdEnding ending);
    AdmobAd* FindAdmob(AdHandle handle);

    AdFormat TapsellFormat(std::string_view zoneId) const;
    void EndTapsellShow(const std::string& adId, TestAdEnding ending, const engine::Action<const std::string&>& onShowError);

    void RefillAppodeal(const TestAdSelector& selector);
    void EndAppodealShow(AdFormat format, TestAdEnding ending);
    static std::optional<AdFormat> AppodealFormat(int adType);
    static TestAdUnit AppodealUnit(AdFormat format);
    AppodealCache& Cache(AdFormat format) { return appodeal_[static_cast<std::size_t>(format)]; }

    // False (logged) while another full-screen ad shows.
    bool StartShow(const TestAdUnit& unit, AdHandle admobAd, std::function<void()> started,
                   std::function<void(TestAdEnding)> ended);
    engine::Routine RunShow(std::uint64_t id);
    void EndShow(TestAdEnding ending);
    void OnPlayerClosed();
    bool IsShowing(std::uint64_t id) const { return show_ && show_->id == id; }

    void ShowBanner(Banner banner);
    void HideBanner();
    TestAdOverlay* Overlay();

    TestAdSettings settings_;
    bool randomEndings_ = false;
    std::vector<TestAdUnit> units_;
    std::vector<LoadRequest> requests_;
    std::uint64_t nextRequest_ = 1;

    bool admobStarted_ = false;
    std::map<AdHandle, AdmobAd> admobAds_;
    AdHandle nextAdmobAd_ = 1;

    bool tapsellStarted_ = false;
    engine::Action<const TapsellAdFinished&> tapsellListener_;
    std::map<std::string, TapsellAd> tapsellAds_;
    std::uint64_t nextTapsellAd_ = 1;

    bool appodealStarted_ = false;
    // By AdFormat.
    std::array<AppodealCache, 3> appodeal_;
    AppodealInterstitialEvents appodealInterstitial_;
    AppodealRewardedEvents appodealRewarded_;

    std::optional<ShowInFlight> show_;
    std::uint64_t nextShow_ = 1;
    std::optional<Banner> banner_;

    engine::Ref<TestAdOverlay> overlay_;
    bool overlayTried_ = false;
};

}  // namespace services
