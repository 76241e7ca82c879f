/*
 * Checks the test ad network through the interfaces of Admob, Tapsell and Appodeal: what each
 * tells, in which order and when. A test sets availability and endings by selector, starts a
 * network, requests an ad and lets the bench run simulated time before it compares the list of
 * notifications. Admob works through a handle per ad object, Tapsell through a zone and an ad id,
 * and Appodeal loads by itself once initialised. The settings that steer this are also tested
 * alone, without a runtime.
 */
#include "engine/core/Time.h"
#include "services/ads/TestAdNetwork.h"
#include "tests/services/ads/TestAdBench.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace services {
namespace {

using test::TestAdBench;
using Heard = std::vector<std::string>;

constexpr const char* kAdmobUnit = "admob-unit";
// Not among the interstitial zones the bench registers, which sets it apart from
// kInterstitialZone.
constexpr const char* kRewardedZone = "zone-rewarded";

const char* TapsellZone(AdFormat format) {
    return format == AdFormat::Interstitial ? TestAdBench::kInterstitialZone : kRewardedZone;
}

int AppodealType(AdFormat format) {
    return format == AdFormat::Interstitial ? IAppodealClient::kInterstitial : IAppodealClient::kRewardedVideo;
}

// Starts the network, asks for an ad of the format, waits for it and shows it once it is
// there; nothing is told within the call that shows it. Tapsell's ad id, else empty.
std::string LoadAndShow(TestAdBench& bench, AdNetworkName network, AdFormat format) {
    // One object plays all three networks; the arguments of Initialize and of the show calls pick
    // which one is meant.
    TestAdNetwork& ads = bench.network();
    std::string adId;
    switch (network) {
        case AdNetworkName::Admob: {
            ads.Initialize(engine::Action<>{});
            const IAdmobClient::AdHandle ad = ads.Create(format, kAdmobUnit, bench.AdmobEvents());
            // One frame passes between starting Admob and the first Load, as in the other Admob
            // tests here.
            bench.Frame();
            ads.Load(ad);
            bench.RunFor(1.0);
            // Taken just before the show. An equal size right after it proves that the callbacks
            // come from a later frame and not from inside the call.
            const std::size_t before = bench.heard().size();
            ads.Show(ad);
            EXPECT_EQ(bench.heard().size(), before);
            break;
        }
        case AdNetworkName::Tapsell: {
            ads.Initialize(TestAdBench::kTapsellKey);
            // The reward result comes through one listener for the whole network, apart from the
            // events of the single request.
            ads.SetRewardListener(bench.TapsellFinished());
            ads.RequestAd(TapsellZone(format), true, bench.TapsellEvents(&adId));
            // Must run before ShowAd, since adId stays empty until the ad is reported available.
            bench.RunFor(1.0);
            const std::size_t before = bench.heard().size();
            ads.ShowAd(TapsellZone(format), adId, {}, bench.NoteWith<const std::string&>("showError"));
            EXPECT_EQ(bench.heard().size(), before);
            break;
        }
        case AdNetworkName::Appodeal: {
            // The callbacks go in before Initialize because Appodeal needs no load call:
            // initialising starts the loading, and its first result would otherwise have no
            // listener.
            if (format == AdFormat::Rewarded) ads.SetRewardedVideoCallbacks(bench.AppodealRewarded());
            if (format == AdFormat::Interstitial) ads.SetInterstitialCallbacks(bench.AppodealInterstitial());
            ads.Initialize(TestAdBench::kAppodealKey, TestAdBench::kAppodealTypes);
            bench.RunFor(1.0);
            const std::size_t before = bench.heard().size();
            EXPECT_TRUE(ads.Show(AppodealType(format)));
            EXPECT_EQ(bench.heard().size(), before);
            break;
        }
    }
    // Long enough for the show to end and for Appodeal's next ad to load, which is why its
    // expected lists finish with a second "loaded".
    bench.RunFor(3.0);
    return adId;
}

TEST(TestAdNetworkTest, EachEndingReachesExactlyItsNetworksNotificationsInOrder) {
    struct Case {
        AdNetworkName network;
        AdFormat format;
        TestAdEnding ending;
        Heard heard;
    };
    using enum AdNetworkName;
    using enum TestAdEnding;
    const AdFormat rewarded = AdFormat::Rewarded;
    const AdFormat interstitial = AdFormat::Interstitial;
    // The networks differ in how they report an ending. Admob tells Close and Cancel alike, by a
    // missing earnedReward; Tapsell sends closed and then the finished flag, even for an
    // interstitial; Appodeal puts the flag into closed. A failed show is reported without any
    // opened, shown or closed.
    const std::vector<Case> cases = {
        {Admob, rewarded, Complete, {"loaded", "earnedReward", "closed"}},
        {Admob, rewarded, Close, {"loaded", "closed"}},
        {Admob, rewarded, Cancel, {"loaded", "closed"}},
        {Admob, rewarded, Fail, {"loaded", "failedToShow"}},
        {Admob, interstitial, Complete, {"loaded", "closed"}},
        {Admob, interstitial, Close, {"loaded", "closed"}},
        {Tapsell, rewarded, Complete, {"available", "opened", "closed", "finished(completed)"}},
        {Tapsell, rewarded, Close, {"available", "opened", "closed", "finished(not completed)"}},
        {Tapsell, rewarded, Cancel, {"available", "opened", "closed", "finished(not completed)"}},
        {Tapsell, rewarded, Fail, {"available", "showError"}},
        {Tapsell, interstitial, Close, {"available", "opened", "closed", "finished(not completed)"}},
        {Appodeal, rewarded, Complete, {"loaded", "shown", "finished", "closed(true)", "loaded"}},
        {Appodeal, rewarded, Close, {"loaded", "shown", "closed(false)", "loaded"}},
        {Appodeal, rewarded, Cancel, {"loaded", "shown", "closed(false)", "loaded"}},
        {Appodeal, rewarded, Fail, {"loaded", "showFailed", "loaded"}},
        {Appodeal, interstitial, Complete, {"loaded", "shown", "closed", "loaded"}},
        {Appodeal, interstitial, Fail, {"loaded", "showFailed", "loaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.network)) + " " + std::string(Name(c.format)) + " " +
                     std::string(Name(c.ending)));
        // A new bench for each case, so neither settings nor notes carry over.
        TestAdBench bench;
        // The empty selector matches every unit. Without this setting the units count as None and
        // the request would wait.
        bench.network().SetAvailability({}, TestAdAvailability::Ready);
        // With nullopt the ending sets no duration, which leaves the network to its own.
        bench.network().SetEnding({}, c.ending, std::nullopt);
        LoadAndShow(bench, c.network, c.format);
        EXPECT_EQ(bench.heard(), c.heard) << "Appodeal loads its next ad after each show";
        EXPECT_FALSE(bench.network().showing());
    }
}

TEST(TestAdNetworkTest, AShowEndsAfterItsRealSecondsWhateverTheTimeScale) {
    TestAdBench bench;
    bench.network().SetAvailability({}, TestAdAvailability::Ready);
    bench.network().SetEnding({}, TestAdEnding::Complete, 2.0);
    // Set before loading, so the load too must finish at scale 0. The show's 2.0 s fit within the
    // 3.0 s that LoadAndShow runs at the end; counted in scaled time it would not end at all.
    engine::Time::SetTimeScale(0.0f);
    LoadAndShow(bench, AdNetworkName::Admob, AdFormat::Rewarded);
    EXPECT_EQ(bench.heard(), (Heard{"loaded", "earnedReward", "closed"}));
}

TEST(TestAdNetworkTest, ARequestToANoneUnitWaitsUntilTheUnitIsMadeReadyThenLoadsOnce) {
    struct Case {
        AdNetworkName network;
        std::string loaded;
    };
    for (const Case& c : std::vector<Case>{{AdNetworkName::Admob, "loaded"},
                                           {AdNetworkName::Tapsell, "available"},
                                           {AdNetworkName::Appodeal, "loaded"}}) {
        SCOPED_TRACE(std::string(Name(c.network)));
        TestAdBench bench;
        TestAdNetwork& ads = bench.network();
        // Fixed here because the checks below lie on either side of it: nothing after 0.4 s,
        // loaded some time in the 5 s that follow.
        ads._loadSeconds = 0.5f;
        switch (c.network) {
            case AdNetworkName::Admob:
                ads.Initialize(engine::Action<>{});
                bench.Frame();
                ads.Load(ads.Create(AdFormat::Rewarded, kAdmobUnit, bench.AdmobEvents()));
                break;
            case AdNetworkName::Tapsell:
                ads.Initialize(TestAdBench::kTapsellKey);
                ads.RequestAd(kRewardedZone, true, bench.TapsellEvents());
                break;
            case AdNetworkName::Appodeal:
                ads.SetRewardedVideoCallbacks(bench.AppodealRewarded());
                // Asks for one type only, so that Appodeal too has exactly one request in the
                // dump.
                ads.Initialize(TestAdBench::kAppodealKey, IAppodealClient::kRewardedVideo);
                break;
        }
        // Twenty times the load time, so silence means the request is waiting and not just slow.
        bench.RunFor(10.0);
        EXPECT_TRUE(bench.heard().empty());
        ASSERT_EQ(ads.Dump()["requests"].size(), 1u);
        EXPECT_EQ(ads.Dump()["requests"][0]["state"], "waiting");

        // Any network but the tested one will do: Tapsell when Admob is tested, Admob for the
        // other two.
        const AdNetworkName other = c.network == AdNetworkName::Admob ? AdNetworkName::Tapsell : AdNetworkName::Admob;
        ads.SetAvailability({.network = other}, TestAdAvailability::Ready);
        bench.RunFor(2.0);
        EXPECT_TRUE(bench.heard().empty()) << "another network's setting leaves it waiting";
        ads.SetAvailability({.network = c.network}, TestAdAvailability::Ready);
        // The request is already 12 s old, from 10 and then 2 s of waiting. Silence here shows
        // that the load time counts from the moment the unit became ready.
        bench.RunFor(0.4);
        EXPECT_TRUE(bench.heard().empty()) << "not before the load time";
        bench.RunFor(5.0);
        // A single note after 5 s, ten times the load time, shows that the request was used up and
        // not repeated.
        EXPECT_EQ(bench.heard(), Heard{c.loaded});
        EXPECT_TRUE(ads.Dump()["requests"].empty());
        EXPECT_EQ(ads.Dump()["loaded"].size(), 1u);
    }
}

TEST(TestAdNetworkTest, ALoadFailUnitFailsEachRequestOnce) {
    TestAdBench bench;
    TestAdNetwork& ads = bench.network();
    // Set before any request is made, so all three networks meet it on their first try.
    ads.SetAvailability({}, TestAdAvailability::LoadFail);
    ads.Initialize(engine::Action<>{});
    ads.Initialize(TestAdBench::kTapsellKey);
    ads.SetRewardedVideoCallbacks(bench.AppodealRewarded());
    bench.Frame();
    const IAdmobClient::AdHandle ad = ads.Create(AdFormat::Rewarded, kAdmobUnit, bench.AdmobEvents());
    ads.Load(ad);
    ads.RequestAd(kRewardedZone, false, bench.TapsellEvents());
    // The last of the three requests. The expected list follows the order they were made in:
    // Admob's failedToLoad, Tapsell's error, Appodeal's failedToLoad.
    ads.Initialize(TestAdBench::kAppodealKey, IAppodealClient::kRewardedVideo);
    // Far more time than a load takes, and still one failure each: no network tries again by
    // itself while the setting stays the same.
    bench.RunFor(5.0);
    EXPECT_EQ(bench.heard(), (Heard{"failedToLoad", "error", "failedToLoad"}));
    EXPECT_FALSE(ads.IsLoaded(IAppodealClient::kRewardedVideo));

    bench.Clear();
    ads.Load(ad);
    // Changes Appodeal alone, so the Admob object loaded again above is still bound to fail.
    ads.SetAvailability({.network = AdNetworkName::Appodeal}, TestAdAvailability::Ready);
    bench.RunFor(5.0);
    EXPECT_EQ(bench.heard(), (Heard{"failedToLoad", "loaded"}))
        << "an Admob object may be loaded again after a failure; Appodeal asks again once its unit is set";
}

TEST(TestAdNetworkTest, ADestroyedAdmobObjectIsToldNothingMore) {
    struct Case {
        const char* name;
        // When the object is destroyed: 0 while loading, 1 while showing, 2 as its reward is earned.
        int when;
        Heard heard;
    };
    for (const Case& c : std::vector<Case>{{"while loading", 0, {}},
                                           {"while showing", 1, {"loaded"}},
                                           {"from its earned reward", 2, {"loaded", "earnedReward"}}}) {
        SCOPED_TRACE(c.name);
        TestAdBench bench;
        TestAdNetwork& ads = bench.network();
        ads.SetAvailability({}, TestAdAvailability::Ready);
        ads.Initialize(engine::Action<>{});
        bench.Frame();
        // Declared ahead of the callback, which captures it by reference: Create returns the
        // handle only after the events have been handed over.
        IAdmobClient::AdHandle ad = 0;
        AdmobAdEvents events = bench.AdmobEvents();
        events.earnedReward = engine::Action<>::Of([&] {
            // Makes the noting action and runs it at once, so replacing the bench's callback does
            // not lose the entry.
            bench.Note("earnedReward")();
            // Destroys the object from inside its own notification. The closed that would come
            // next must be dropped, and the network must cope with the ad vanishing while it
            // reports.
            if (c.when == 2) ads.Destroy(ad);
        });
        ad = ads.Create(AdFormat::Rewarded, kAdmobUnit, events);
        ads.Load(ad);
        if (c.when == 0) ads.Destroy(ad);
        bench.RunFor(1.0);
        // For the first case the handle is already destroyed, and the empty expected list shows
        // that showing it tells nothing.
        ads.Show(ad);
        if (c.when == 1) {
            // Half a second into the show, which is still running as the next check confirms;
            // destroying the object must end it.
            bench.RunFor(0.5);
            EXPECT_TRUE(ads.showing());
            ads.Destroy(ad);
        }
        bench.RunFor(3.0);
        EXPECT_EQ(bench.heard(), c.heard);
        EXPECT_FALSE(ads.showing());
        EXPECT_TRUE(ads.Dump()["requests"].empty());
    }
}

TEST(TestAdNetworkTest, ATapsellAdShowsOnceAndAnIdTheZoneDidNotHandOutErrors) {
    TestAdBench bench;
    TestAdNetwork& ads = bench.network();
    ads.SetAvailability({}, TestAdAvailability::Ready);
    // Loads an ad and shows it to the end, so the id is genuine but used up.
    const std::string adId = LoadAndShow(bench, AdNetworkName::Tapsell, AdFormat::Rewarded);
    ASSERT_FALSE(adId.empty());
    // Three ids that must be refused: one already shown, one that was not handed out, and one that
    // came from another zone.
    for (const auto& [zone, id] : std::vector<std::pair<std::string, std::string>>{
             {kRewardedZone, adId}, {kRewardedZone, "tapsell-ad-99"}, {TestAdBench::kInterstitialZone, adId}}) {
        SCOPED_TRACE(zone + " " + id);
        bench.Clear();
        ads.ShowAd(zone, id, {}, bench.NoteWith<const std::string&>("showError"));
        // Even a refusal is not told within the call; it arrives while time runs.
        EXPECT_TRUE(bench.heard().empty());
        bench.RunFor(3.0);
        EXPECT_EQ(bench.heard(), Heard{"showError"});
    }
}

TEST(TestAdNetworkTest, OneFullScreenAdShowsAtATime) {
    TestAdBench bench;
    TestAdNetwork& ads = bench.network();
    ads.SetAvailability({}, TestAdAvailability::Ready);
    ads.SetEnding({}, TestAdEnding::Complete, 2.0);
    ads.SetRewardedVideoCallbacks(bench.AppodealRewarded());
    ads.Initialize(TestAdBench::kAppodealKey, IAppodealClient::kRewardedVideo);
    ads.Initialize(engine::Action<>{});
    bench.Frame();
    const IAdmobClient::AdHandle ad = ads.Create(AdFormat::Rewarded, kAdmobUnit, bench.AdmobEvents());
    ads.Load(ad);
    // Both networks have an ad by now, one "loaded" each, so the refusal below cannot be for want
    // of one.
    bench.RunFor(1.0);
    ads.Show(ad);
    // The refusal is told by the return value alone: the expected list holds no showFailed.
    EXPECT_FALSE(ads.Show(IAppodealClient::kRewardedVideo));
    bench.RunFor(3.0);
    // Had the refused show used up Appodeal's ad, a third "loaded" would follow, as it does after
    // each real show.
    EXPECT_EQ(bench.heard(), (Heard{"loaded", "loaded", "earnedReward", "closed"}));
    EXPECT_TRUE(ads.IsLoaded(IAppodealClient::kRewardedVideo)) << "the refused show kept its ad";
}

TEST(TestAdNetworkTest, SettingsSelectTheirUnitsAndALaterOneOverridesWhereItOverlaps) {
    using enum TestAdAvailability;
    const TestAdUnit admobA{AdNetworkName::Admob, AdFormat::Rewarded, "a"};
    const TestAdUnit admobB{AdNetworkName::Admob, AdFormat::Rewarded, "b"};
    const TestAdUnit admobInterstitial{AdNetworkName::Admob, AdFormat::Interstitial, "a"};
    const TestAdUnit tapsell{AdNetworkName::Tapsell, AdFormat::Rewarded, "z"};
    const TestAdUnit appodeal{AdNetworkName::Appodeal, AdFormat::Rewarded, "0"};
    // The expected values of each case stand in this order. The units overlap on purpose: two
    // share the id "a" and four are rewarded, so each field of a selector can be tested apart from
    // the others.
    const std::vector<TestAdUnit> units = {admobA, admobB, admobInterstitial, tapsell, appodeal};
    struct Case {
        const char* name;
        std::vector<std::pair<TestAdSelector, TestAdAvailability>> settings;
        std::vector<TestAdAvailability> expected;  // per unit above
    };
    // A field left out of a selector matches anything, and the last matching setting wins, however
    // narrow an earlier one was. In "a wider later setting", id "a" first makes two Admob units
    // Ready, then the Admob setting turns all three to LoadFail. In "disjoint settings", the
    // interstitial goes from LoadFail to Ready, and "b" from Ready to None.
    const std::vector<Case> cases = {
        {"nothing set", {}, {None, None, None, None, None}},
        {"a network", {{{.network = AdNetworkName::Admob}, Ready}}, {Ready, Ready, Ready, None, None}},
        {"a format", {{{.format = AdFormat::Rewarded}, Ready}}, {Ready, Ready, None, Ready, Ready}},
        {"one unit",
         {{{.network = AdNetworkName::Admob, .format = AdFormat::Rewarded, .unitId = "a"}, Ready}},
         {Ready, None, None, None, None}},
        {"a narrower later setting", {{{}, Ready}, {{.network = AdNetworkName::Tapsell}, LoadFail}},
         {Ready, Ready, Ready, LoadFail, Ready}},
        {"a wider later setting",
         {{{.unitId = "a"}, Ready}, {{.network = AdNetworkName::Admob}, LoadFail}},
         {LoadFail, LoadFail, LoadFail, None, None}},
        {"disjoint settings",
         {{{.format = AdFormat::Interstitial}, LoadFail}, {{.network = AdNetworkName::Admob}, Ready},
          {{.unitId = "b"}, None}},
         {Ready, None, Ready, None, None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestAdSettings settings;
        // Applied in the order listed, which is what decides between overlapping settings.
        for (const auto& [selector, availability] : c.settings) settings.SetAvailability(selector, availability);
        for (std::size_t i = 0; i < units.size(); ++i) {
            // Compared by name, so a failure prints a word in place of a number.
            EXPECT_EQ(Name(settings.AvailabilityOf(units[i])), Name(c.expected[i])) << units[i].unitId;
        }
    }

    TestAdSettings endings;
    // With nothing set an ad ends as Complete, unlike availability, which starts as None.
    EXPECT_EQ(endings.EndingOf(admobA).ending, TestAdEnding::Complete);
    endings.SetEnding({.network = AdNetworkName::Admob}, {TestAdEnding::Fail, 3.0});
    endings.SetEnding({.unitId = "b"}, {TestAdEnding::Cancel, std::nullopt});
    EXPECT_EQ(endings.EndingOf(admobA).ending, TestAdEnding::Fail);
    EXPECT_EQ(endings.EndingOf(admobA).afterSeconds, 3.0);
    EXPECT_EQ(endings.EndingOf(admobB).ending, TestAdEnding::Cancel);
    // The later setting replaces the ending as a whole: "b" does not inherit the 3.0 s of the
    // wider Admob setting.
    EXPECT_FALSE(endings.EndingOf(admobB).afterSeconds);
    EXPECT_EQ(endings.EndingOf(tapsell).ending, TestAdEnding::Complete);
}

TEST(TestAdNetworkTest, RandomEndingsRepeatWithTheSameSeed) {
    // Returns the whole list of notes from a fresh bench, so two runs can be compared entry by
    // entry.
    auto endings = [](std::uint32_t seed) {
        TestAdBench bench(seed);
        TestAdNetwork& ads = bench.network();
        ads.SetAvailability({}, TestAdAvailability::Ready);
        ads.SetRandomEndings(true);
        ads.SetRewardedVideoCallbacks(bench.AppodealRewarded());
        ads.Initialize(TestAdBench::kAppodealKey, IAppodealClient::kRewardedVideo);
        // Each round takes 3 s: one to have an ad loaded, two for the show to end. The check on
        // Show would fail if the next ad were not there in time.
        for (int show = 0; show < 24; ++show) {
            bench.RunFor(1.0);
            EXPECT_TRUE(ads.Show(IAppodealClient::kRewardedVideo));
            bench.RunFor(2.0);
        }
        return bench.heard();
    };
    const Heard first = endings(7);
    // The second run starts from the same seed in a new runtime, so any randomness from elsewhere
    // would make the lists differ.
    EXPECT_EQ(endings(7), first);
    const std::set<std::string> kinds(first.begin(), first.end());
    // Close and Cancel both read as closed(false), so these three texts stand for the four
    // endings. 24 shows leave room for each to turn up.
    for (const char* end : {"closed(true)", "closed(false)", "showFailed"}) EXPECT_TRUE(kinds.contains(end)) << end;
}

TEST(TestAdNetworkTest, ApplicationKeysAreNeitherLoggedNorDumpedAndAnEmptyOneLoadsNothing) {
    TestAdBench bench;
    TestAdNetwork& ads = bench.network();
    ads.SetAvailability({}, TestAdAvailability::Ready);
    ads.SetRewardedVideoCallbacks(bench.AppodealRewarded());
    ads.Initialize("");
    ads.Initialize("", TestAdBench::kAppodealTypes);
    ads.RequestAd(kRewardedZone, true, bench.TapsellEvents());
    bench.RunFor(3.0);
    // The one note is Tapsell's answer to the request; Appodeal's callbacks are set as well but
    // stay silent.
    EXPECT_EQ(bench.heard(), Heard{"error"});
    EXPECT_FALSE(ads.IsLoaded(IAppodealClient::kRewardedVideo));
    EXPECT_TRUE(bench.runtime().LogContains("Tapsell was started without an application key"));
    EXPECT_TRUE(bench.runtime().LogContains("Appodeal was started without an application key"));

    // Starting again with keys must work on the same network, so the failed start leaves nothing
    // blocked.
    ads.Initialize(TestAdBench::kTapsellKey);
    ads.Initialize(TestAdBench::kAppodealKey, TestAdBench::kAppodealTypes);
    ads.RequestAd(kRewardedZone, true, bench.TapsellEvents());
    bench.RunFor(3.0);
    EXPECT_TRUE(ads.IsLoaded(IAppodealClient::kRewardedVideo));
    // Taken after both networks have run with their keys, when a key could have reached the dump
    // or the log.
    const std::string dump = ads.Dump().dump();
    for (const char* key : {TestAdBench::kTapsellKey, TestAdBench::kAppodealKey}) {
        EXPECT_EQ(dump.find(key), std::string::npos);
        for (const auto& entry : bench.runtime().RecentLog()) EXPECT_EQ(entry.line.find(key), std::string::npos);
    }
}

}  // namespace
}  // namespace services
