#include "AdsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::test {
namespace {

// Each provider alone behind the manager, as its network answers.
class ProvidersTest : public AdsFixture {};

// Admob shows the preferred unit when it is loaded, else the first loaded one, and the show's
// event names the unit shown; with no unit loaded nothing is shown and the request fails at
// once, also for a preferred unit that does not exist.
TEST_F(ProvidersTest, AdmobShowsTheFirstLoadedUnitWhenThePreferredOneIsNot) {
    Build({{AdsAgency::Admob, 1}});
    GoLive();
    EXPECT_FALSE(admobProvider->ShowAd(AdsType::rewarded, 1));
    EXPECT_FALSE(admobProvider->ShowAd(AdsType::interstetial, 1));
    admob->Live("admob-r2").events.loaded();
    heard.Listen(*manager);
    manager->ShowAd(AdsType::rewarded, 1);
    EXPECT_TRUE(admob->Live("admob-r2").shown);
    EXPECT_EQ(AdEvents().back(), "Show RewardedVideo Admob admob-r2");
    admob->Live("admob-i0").events.loaded();
    EXPECT_EQ(admobProvider->ChooseAdsUnit(AdsType::interstetial, 1), 0) << "one interstitial unit, unit 1 preferred";
}

// An Admob video closed after its reward completes a little after the close; one closed
// early is cancelled at once. Each close reloads the unit on a new object, whose own close
// pays nothing again.
TEST_F(ProvidersTest, AdmobCompletesAfterTheCloseWhenTheRewardWasEarned) {
    Build({{AdsAgency::Admob, 1}});
    GoLive();
    for (const bool earned : {true, false}) {
        SCOPED_TRACE(earned ? "earned" : "closed early");
        heard = {};
        admob->Live("admob-r0").events.loaded();
        heard.Listen(*manager);
        manager->ShowAd(AdsType::rewarded, 0);
        FakeAdmob::Ad& shown = admob->Live("admob-r0");
        if (earned) shown.events.earnedReward();
        shown.events.closed();
        EXPECT_EQ(heard.ends, earned ? "" : "cancelled ");
        Run(admobProvider->_completionDelay - 0.2);
        EXPECT_EQ(heard.ends, earned ? "" : "cancelled ");
        Run(0.4);
        EXPECT_EQ(heard.ends, earned ? "completed " : "cancelled ");
        EXPECT_TRUE(shown.destroyed);
        EXPECT_EQ(admob->Live("admob-r0").loads, 1) << "the unit is loaded again on a new object";
    }
}

// A failed Admob show reports the error and loads the unit again; a failed load is asked
// again after the delay, up to the limit, and never ends a show.
TEST_F(ProvidersTest, AdmobRetriesFailedLoadsAfterTheDelayUpToTheLimit) {
    Build({{AdsAgency::Admob, 1}});
    admobProvider->_reloadAttemptsLimit = 2;
    GoLive();
    FakeAdmob::Ad& ad = admob->Live("admob-r1");
    for (int failure = 0; failure < 3; ++failure) {
        ad.events.failedToLoad("no fill");
        EXPECT_EQ(ad.loads, 1 + failure);
        Run(manager->_retryDelay + 0.1);
    }
    EXPECT_EQ(ad.loads, 3) << "two retries, then none";
    admob->Live("admob-r0").events.loaded();
    heard.Listen(*manager);
    manager->ShowAd(AdsType::rewarded, 0);
    admob->Live("admob-r0").events.failedToShow("broken");
    EXPECT_EQ(heard.ends, "failed ");
    EXPECT_EQ(admob->Live("admob-r0").loads, 1);
}

// A Tapsell unit whose requests keep failing asks again only while its attempts last; a
// later load that succeeds gives it its attempts back.
TEST_F(ProvidersTest, TapsellStopsRetryingAfterItsLimitUntilALoadSucceeds) {
    Build({{AdsAgency::Tapsell, 1}});
    GoLive();
    for (int failure = 0; failure < tapsellProvider->_reloadAttemptsLimit + 1; ++failure) {
        tapsell->Last("tap-r1").events.error("no fill");
        Run(manager->_retryDelay + 0.1);
    }
    EXPECT_EQ(tapsell->RequestsOf("tap-r1"), 1 + tapsellProvider->_reloadAttemptsLimit);
    tapsellProvider->LoadAd(AdsType::rewarded, 1);
    tapsell->Fill("tap-r1");
    tapsell->Last("tap-r1").events.error("no fill");
    Run(manager->_retryDelay + 0.1);
    EXPECT_EQ(tapsell->RequestsOf("tap-r1"), 3 + tapsellProvider->_reloadAttemptsLimit);
}

// A round while ads are live loads again only the units whose retries ran out, and gives them
// their attempts back; a unit loaded, one whose request is unanswered, one waiting for its
// retry and one on show are not asked twice.
TEST_F(ProvidersTest, ARoundLoadsAgainOnlyTheUnitsThatGaveUp) {
    Build({{AdsAgency::Tapsell, 1}});
    GoLive();
    tapsell->Fill("tap-r0");
    const int limit = tapsellProvider->_reloadAttemptsLimit;
    // Every kind of failed answer is asked again, an interstitial's lost network too.
    for (int failure = 0; failure <= limit; ++failure) {
        const services::TapsellRequestEvents& events = tapsell->Last("tap-i0").events;
        if (failure % 2 == 0) {
            events.noNetwork();
        } else {
            events.noAdAvailable();
        }
        Run(manager->_retryDelay + 0.1);
    }
    ASSERT_EQ(tapsell->RequestsOf("tap-i0"), 1 + limit);
    EXPECT_EQ(tapsellProvider->IdleUnits(AdsType::interstetial), std::vector<int>{0});
    Run(manager->_reloadIdleUnitsDelay);
    EXPECT_EQ(tapsell->RequestsOf("tap-i0"), 2 + limit) << "gave up: loaded again";
    EXPECT_EQ(tapsell->RequestsOf("tap-r0"), 1) << "loaded";
    EXPECT_EQ(tapsell->RequestsOf("tap-r1"), 1) << "unanswered";

    tapsell->Last("tap-i0").events.error("no fill");
    Run(manager->_retryDelay + 0.1);
    EXPECT_EQ(tapsell->RequestsOf("tap-i0"), 3 + limit) << "its attempts are back";
    heard.Listen(*manager);
    manager->ShowAd(AdsType::rewarded, 0);
    ASSERT_EQ(tapsell->shows.size(), 1u);
    Run(manager->_reloadIdleUnitsDelay);
    EXPECT_EQ(tapsell->RequestsOf("tap-r0"), 1) << "on show";
    EXPECT_EQ(tapsell->RequestsOf("tap-r1"), 1) << "still unanswered";
    EXPECT_EQ(tapsell->RequestsOf("tap-i0"), 3 + limit) << "waiting for its retry's answer";
}

// Tapsell has a video when any unit has one; a request's error is only asked again, never
// the end of a show; a show that cannot be shown fails and asks again.
TEST_F(ProvidersTest, TapsellAvailabilityAndErrors) {
    Build({{AdsAgency::Tapsell, 1}});
    GoLive();
    EXPECT_FALSE(tapsellProvider->AdIsAvailable(AdsType::rewarded, -1));
    tapsell->Fill("tap-r1");
    EXPECT_TRUE(tapsellProvider->AdIsAvailable(AdsType::rewarded, -1));
    EXPECT_FALSE(tapsellProvider->AdIsAvailable(AdsType::rewarded, 0));
    heard.Listen(*manager);
    manager->ShowAd(AdsType::rewarded, 0);
    ASSERT_EQ(tapsell->shows.size(), 1u);
    EXPECT_EQ(tapsell->shows[0].adId, "tap-r1-ad");
    tapsell->Last("tap-r0").events.error("no fill");
    EXPECT_EQ(heard.ends, "");
    const int before = tapsell->RequestsOf("tap-r1");
    tapsell->shows[0].onShowError("expired");
    EXPECT_EQ(heard.ends, "failed ");
    EXPECT_EQ(tapsell->RequestsOf("tap-r1"), before + 1);
    EXPECT_FALSE(popups->loading);
}

// Appodeal completes a video closed finished and cancels one closed early; its load
// failures end nothing.
TEST_F(ProvidersTest, AppodealEndsAVideoByItsFinishedFlag) {
    Build({{AdsAgency::Appodeal, 1}});
    GoLive();
    EXPECT_EQ(appodeal->types, 139);
    for (const bool finished : {true, false}) {
        heard = {};
        appodeal->loaded[services::IAppodealClient::kRewardedVideo] = true;
        heard.Listen(*manager);
        manager->ShowAd(AdsType::rewarded, 0);
        appodeal->rewarded.failedToLoad();
        EXPECT_EQ(heard.ends, "");
        appodeal->rewarded.closed(finished);
        EXPECT_EQ(heard.ends, finished ? "completed " : "cancelled ");
        EXPECT_EQ(AdEvents().back(),
                  std::string(finished ? "RewardReceived" : "Undefined") + " RewardedVideo Appodeal 0");
    }
}

}  // namespace
}  // namespace game::test
