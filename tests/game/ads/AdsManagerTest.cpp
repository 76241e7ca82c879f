#include "AdsFixture.h"

#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/SceneSystem.h"
#include "game/startup/PlatformManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace game::test {
namespace {

class AdsManagerTest : public AdsFixture {
protected:
    // Admob's rewarded unit 0 ready.
    void AdmobReady() { admob->Live("admob-r0").events.loaded(); }
    void TapsellReady() { tapsell->Fill("tap-r0"); }
    // Admob's rewarded show in flight ends: earned and closed, then the completion's delay.
    void AdmobCompletes() {
        admob->Live("admob-r0").events.earnedReward();
        admob->ads[ShownAdmob() - 1].events.closed();
        Run(admobProvider->_completionDelay + 0.1);
    }
    std::size_t ShownAdmob() const {
        for (std::size_t i = admob->ads.size(); i > 0; --i) {
            if (admob->ads[i - 1].shown && !admob->ads[i - 1].destroyed) return i;
        }
        return 0;
    }
    nlohmann::ordered_json Results() const { return manager->Dump()["results"]; }
};

// Among ready providers, the one with the lowest priority serves 7 requests in 10 and the
// next the rest; equal priorities keep the list's order; a provider alone serves them all.
TEST_F(AdsManagerTest, TheWalkPrefersTheLowestPriorityAndKeepsTheListOrderOnTies) {
    struct Case {
        int admobPriority;
        int tapsellPriority;
        bool tapsellOnly;
        std::string expectedFirst;
        int lowest;
        int highest;
    };
    const Case cases[] = {
        {1, 2, false, "Admob", 650, 750},
        {2, 1, false, "Tapsell", 650, 750},
        {1, 1, false, "Admob", 650, 750},
        {1, 2, true, "Tapsell", 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedFirst + " " + std::to_string(c.admobPriority) + "/" + std::to_string(c.tapsellPriority));
        Build({{AdsAgency::Admob, c.admobPriority}, {AdsAgency::Tapsell, c.tapsellPriority}});
        GoLive();
        if (!c.tapsellOnly) AdmobReady();
        TapsellReady();
        engine::Random::InitState(13);
        std::map<std::string, int> served;
        for (int i = 0; i < 1000; ++i) {
            const std::optional<std::size_t> chosen = manager->ChooseAdsProvider(AdsType::rewarded);
            ASSERT_TRUE(chosen);
            ++served[std::string(AgencyName(manager->_adsProviders[*chosen].Agency))];
        }
        EXPECT_GE(served[c.expectedFirst], c.lowest);
        EXPECT_LE(served[c.expectedFirst], c.highest);
        engine::Destroy(manager->gameObject());
        runtime.Frame(kFrame);
    }
}

// A provider serves the editions its flags name: one flag serves only that edition, both
// flags serve both.
TEST_F(AdsManagerTest, AProviderIsActiveInTheEditionsItsFlagsName) {
    struct Case {
        int flags;
        TargetPlatform edition;
        bool active;
    };
    const Case cases[] = {
        {1, TargetPlatform::GooglePlay, false}, {1, TargetPlatform::CafeBazaar, true},
        {2, TargetPlatform::GooglePlay, true},  {2, TargetPlatform::CafeBazaar, false},
        {3, TargetPlatform::GooglePlay, true},  {3, TargetPlatform::CafeBazaar, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flags) + " in " + std::to_string(static_cast<int>(c.edition)));
        PlatformManager::SetTargetPlatformForRun(c.edition);
        Build({{AdsAgency::Admob, 1, static_cast<AdsPlatform>(c.flags)}});
        EXPECT_EQ(manager->_adsProviders[0].Active, c.active);
        engine::Destroy(manager->gameObject());
        runtime.Frame(kFrame);
    }
}

// Before ads are live nothing is offered and a request ends at once in its error, with no
// ad shown and no event; a request with no ready provider does the same once live.
TEST_F(AdsManagerTest, ARequestNobodyCanServeEndsAtOnceInItsError) {
    Build({{AdsAgency::Admob, 1}});
    admob->started();
    EXPECT_FALSE(manager->IsThereAnyVideo(AdsType::rewarded));
    heard.Listen(*manager);
    manager->ShowAd(AdsType::rewarded, 0);
    EXPECT_EQ(heard.ends, "failed ");
    EXPECT_TRUE(AdEvents().empty());
    EXPECT_FALSE(isAdsActive.RuntimeValue());

    Run(manager->_liveDelay + 0.1);
    EXPECT_TRUE(isAdsActive.RuntimeValue());
    EXPECT_FALSE(manager->IsThereAnyVideo(AdsType::rewarded));
    heard.Listen(*manager);
    manager->ShowAd(AdsType::rewarded, 1);
    EXPECT_EQ(heard.ends, "failed failed ");
    EXPECT_FALSE(popups->loading);
    EXPECT_TRUE(manager->Dump()["request"].is_null());
}

// A request's callbacks run once, for the end of its own show: a second result, a result
// with nothing in flight and one from another provider are logged and do nothing; the
// overlay is up while the show runs and down after i
TEST_F(AdsManagerTest, OnlyTheServingShowEndsARequestAndOnlyOnce) {
    Build({{AdsAgency::Admob, 1}, {AdsAgency::Tapsell, 2}, {AdsAgency::Appodeal, 3}});
    GoLive();
    AdmobReady();
    heard.Listen(*manager);
    manager->ShowAd(AdsType::rewarded, 0);
    ASSERT_TRUE(popups->loading);
    EXPECT_EQ(manager->Dump()["request"]["provider"], "Admob");
    // Another network's load failures and stray ends while Admob shows.
    tapsell->Last("tap-r0").events.error("no fill");
    appodeal->rewarded.failedToLoad();
    appodeal->rewarded.closed(true);
    EXPECT_EQ(heard.ends, "");
    EXPECT_TRUE(popups->loading);
    AdmobCompletes();
    EXPECT_EQ(heard.ends, "completed ");
    EXPECT_FALSE(popups->loading);
    // The same show's close once more, after its reload.
    admob->ads[admob->ads.size() - 1].events.closed();
    Run(admobProvider->_completionDelay + 0.1);
    EXPECT_EQ(heard.ends, "completed ");
    EXPECT_EQ(Results()["completed"], 1);
    EXPECT_GE(Results()["orphaned"], 2);
    EXPECT_TRUE(LogHas("with no request in flight"));
    EXPECT_TRUE(LogHas("is not the show in flight"));
}

// One rewarded or interstitial request at a time: another ends at once in its error and
// leaves the first, its overlay and its callbacks alone.
TEST_F(AdsManagerTest, ASecondRequestWhileOneShowsEndsInItsError) {
    Build({{AdsAgency::Admob, 1}});
    GoLive();
    AdmobReady();
    admob->Live("admob-i0").events.loaded();
    heard.Listen(*manager);
    manager->ShowAd(AdsType::rewarded, 0);
    Heard second;
    second.Listen(*manager);
    manager->ShowAd(AdsType::interstetial, 0);
    EXPECT_EQ(second.ends, "failed ");
    EXPECT_TRUE(popups->loading);
    AdmobCompletes();
    EXPECT_EQ(heard.ends, "completed ");
    EXPECT_EQ(second.ends, "failed ");
}

// A show that never ends fails after the bound and takes the overlay down; its late end
// then pays nothing.
TEST_F(AdsManagerTest, AShowThatNeverEndsFailsAfterTheBound) {
    Build({{AdsAgency::Admob, 1}});
    GoLive();
    AdmobReady();
    heard.Listen(*manager);
    manager->ShowAd(AdsType::rewarded, 0);
    Run(manager->_showTimeout - 1.0);
    EXPECT_EQ(heard.ends, "");
    Run(2.0);
    EXPECT_EQ(heard.ends, "failed ");
    EXPECT_FALSE(popups->loading);
    AdmobCompletes();
    EXPECT_EQ(heard.ends, "failed ");
}

// Callbacks belong to the scene that was active when they were set: its unload drops them,
// cached or bound to a request, and the request still ends with the overlay down.
TEST_F(AdsManagerTest, TheSceneThatSetTheCallbacksTakesThemAlongWhenItUnloads) {
    runtime.scenes().Register(0, "First", [](engine::Scene&) {});
    runtime.scenes().Register(1, "Second", [](engine::Scene&) {});
    engine::SceneManager::LoadScene(0);
    runtime.Frame(kFrame);
    Build({{AdsAgency::Admob, 1}});
    GoLive();
    AdmobReady();
    for (const bool bound : {true, false}) {
        SCOPED_TRACE(bound ? "bound to a request" : "cached");
        heard = {};
        heard.Listen(*manager);
        if (bound) manager->ShowAd(AdsType::rewarded, 0);
        engine::SceneManager::LoadScene(bound ? 1 : 0);
        runtime.Frame(kFrame);
        if (bound) {
            AdmobCompletes();
        } else {
            manager->ShowAd(AdsType::rewarded, 0);
            AdmobCompletes();
        }
        EXPECT_EQ(heard.ends, "");
        EXPECT_FALSE(popups->loading);
        AdmobReady();
    }
}

// An interstitial ends on every network with the overlay down and never reaches the
// rewarded callbacks that served the video before i
TEST_F(AdsManagerTest, AnInterstitialEndsOnEveryNetworkWithoutTheRewardedCallbacks) {
    struct Case {
        AdsAgency agency;
        std::function<void()> ready;
        std::function<void()> endVideo;
        std::function<void()> endInterstitial;
    };
    const Case cases[] = {
        {AdsAgency::Admob,
         [this] {
             admob->Live("admob-r0").events.loaded();
             admob->Live("admob-i0").events.loaded();
         },
         [this] { AdmobCompletes(); },
         [this] { admob->ads[ShownAdmob() - 1].events.closed(); }},
        {AdsAgency::Tapsell,
         [this] {
             tapsell->Fill("tap-r0");
             tapsell->Fill("tap-i0");
         },
         [this] { tapsell->Finish(tapsell->shows.back(), true); },
         [this] { tapsell->Finish(tapsell->shows.back(), true); }},
        {AdsAgency::Appodeal,
         [this] {
             appodeal->loaded[services::IAppodealClient::kRewardedVideo] = true;
             appodeal->loaded[services::IAppodealClient::kInterstitial] = true;
         },
         [this] { appodeal->rewarded.closed(true); },
         [this] { appodeal->interstitial.closed(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AgencyName(c.agency)));
        Build({{c.agency, 1}});
        GoLive();
        c.ready();
        heard = {};
        heard.Listen(*manager);
        manager->ShowAd(AdsType::rewarded, 1);
        c.endVideo();
        EXPECT_EQ(heard.ends, "completed ");
        manager->ShowDeactivityAd({}, {});
        EXPECT_TRUE(popups->loading);
        c.endInterstitial();
        EXPECT_EQ(heard.ends, "completed ");
        EXPECT_FALSE(popups->loading);
        EXPECT_EQ(Results()["completed"], 2);
        EXPECT_TRUE(manager->Dump()["request"].is_null());
        engine::Destroy(manager->gameObject());
        runtime.Frame(kFrame);
    }
}

// Remote priorities replace the listed ones by the agency's name; a value that is not an
// integer is said in the log and changes nothing.
TEST_F(AdsManagerTest, RemotePrioritiesReplaceTheListedOnesWhenTheyAreIntegers) {
    analytics->SetRemoteValue("Admob", "7");
    analytics->SetRemoteValue("Tapsell", "2x");
    Build({{AdsAgency::Admob, 1}, {AdsAgency::Tapsell, 2}, {AdsAgency::Appodeal, 3}});
    GoLive();
    EXPECT_EQ(manager->_adsProviders[0].Priority, 7);
    EXPECT_EQ(manager->_adsProviders[1].Priority, 2);
    EXPECT_EQ(manager->_adsProviders[2].Priority, 3);
    EXPECT_TRUE(LogHas("Admob Priority is : 7"));
    EXPECT_TRUE(LogHas("the remote priority of Tapsell is not an integer"));
}

// A rewarded show raises the watch-an-ad event and sends its show and reward events under
// the unit that served i
TEST_F(AdsManagerTest, AServedVideoRaisesTheWatchEventAndNamesItsUnit) {
    Build({{AdsAgency::Admob, 1}});
    int watched = 0;
    onWatchAnAd.RegisterFunction(engine::Action<>::Of([&watched] { ++watched; }));
    GoLive();
    AdmobReady();
    heard.Listen(*manager);
    manager->ShowAd(AdsType::rewarded, 1);
    AdmobCompletes();
    EXPECT_EQ(watched, 1);
    const std::vector<std::string> events = AdEvents();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[events.size() - 2], "Show RewardedVideo Admob admob-r0");
    EXPECT_EQ(events.back(), "RewardReceived RewardedVideo Admob admob-r0");
}

// The application keys are settings: handed to their networks, never in the log, the dump
// or the events; a provider whose setting is missing stays inactive and the log names the
// setting.
TEST_F(AdsManagerTest, KeysReachTheirNetworksOnlyAndAMissingOneLeavesItsProviderInactive) {
    Build({{AdsAgency::Tapsell, 1}, {AdsAgency::Appodeal, 2}});
    GoLive();
    ASSERT_FALSE(tapsell->key.empty());
    ASSERT_FALSE(appodeal->key.empty());
    TapsellReady();
    heard.Listen(*manager);
    manager->ShowAd(AdsType::rewarded, 0);
    tapsell->Finish(tapsell->shows.back(), true);
    const std::string dump = manager->Dump().dump();
    for (const std::string& key : {tapsell->key, appodeal->key}) {
        EXPECT_FALSE(LogHas(key));
        EXPECT_EQ(dump.find(key), std::string::npos);
        for (const auto& event : analytics->events()) EXPECT_EQ(event.dump().find(key), std::string::npos);
    }
    tapsellProvider->_appKeySetting = "NoSuchSetting";
    EXPECT_FALSE(tapsellProvider->CanServe());
    EXPECT_TRUE(LogHas("\"NoSuchSetting\""));
}

}  // namespace
}  // namespace game::test
