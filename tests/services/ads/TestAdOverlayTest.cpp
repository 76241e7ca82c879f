/*
 * Plays ads on the test ad network through a bench and looks the result up on screen by object
 * path, so both the visible overlay and the callbacks are checked. ShowRewardedCard leaves a
 * rewarded ad part way through its countdown; two tests then end it by different inputs and expect
 * the same outcome. The last test follows the banner strip through load, show, destroy and a
 * request to a second network.
 */
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/UiTestDriver.h"
#include "services/ads/TestAdNetwork.h"
#include "tests/services/ads/TestAdBench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace services {
namespace {

using test::TestAdBench;
using Heard = std::vector<std::string>;

// A missing object and a missing text component both give "<missing>", so a wrong path fails as a
// readable mismatch instead of a null dereference.
std::string TextAt(std::string_view path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    engine::RtlText* text = object ? object->GetComponent<engine::RtlText>() : nullptr;
    return text ? text->text() : "<missing>";
}

// An object that does not exist counts as not shown, so a false result alone proves little; the
// tests also expect true for the same path.
bool Shown(std::string_view path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    return object && object->activeInHierarchy();
}

// An Admob rewarded video that would complete 5 s after it starts, on screen for 1.5 s.
void ShowRewardedCard(TestAdBench& bench) {
    TestAdNetwork& ads = bench.network();
    ads.SetAvailability({}, TestAdAvailability::Ready);
    ads.SetEnding({}, TestAdEnding::Complete, 5.0);
    ads.Initialize(engine::Action<>{});
    bench.Frame();
    const IAdmobClient::AdHandle ad = ads.Create(AdFormat::Rewarded, "ca-test-rewarded", bench.AdmobEvents());
    ads.Load(ad);
    bench.RunFor(1.0);
    ads.Show(ad);
    bench.RunFor(1.5);
}

TEST(TestAdOverlayTest, TheCardNamesTheAdCountsDownAndItsCloseEndsTheAdEarly) {
    TestAdBench bench;
    TestAdNetwork& ads = bench.network();
    ShowRewardedCard(bench);

    ASSERT_TRUE(Shown("Services/TestAd/Card"));
    EXPECT_EQ(TextAt("Services/TestAd/Card/Network"), "Test ad · Admob");
    EXPECT_EQ(TextAt("Services/TestAd/Card/Unit"), "Rewarded\nca-test-rewarded");
    // 5 s in all less the 1.5 s already run leaves 3.5 s, which the card rounds up to 4.
    EXPECT_EQ(TextAt("Services/TestAd/Card/Countdown"), "Ends in 4 s");
    EXPECT_FALSE(bench.runtime().LogContains("prefabs/ui/TestAd")) << "the card's data loads without a warning";

    ASSERT_TRUE(engine::UiTestDriver::Click("Services/TestAd/Card/Close"));
    // 1.5 s plus these 6 s passes the 5 s ending, so a completion that survived the close would
    // add to the heard list.
    bench.RunFor(6.0);
    EXPECT_EQ(bench.heard(), (Heard{"loaded", "closed"})) << "closed early: no reward";
    EXPECT_FALSE(Shown("Services/TestAd/Card"));
    EXPECT_FALSE(ads.showing());
}

// The back key is the player's close too: before the countdown ends it closes the ad early.
TEST(TestAdOverlayTest, TheBackKeyClosesTheCardAsItsCloseDoes) {
    TestAdBench bench;
    ShowRewardedCard(bench);
    ASSERT_TRUE(Shown("Services/TestAd/Card"));

    bench.runtime().FindModule<engine::InputSystem>()->InjectBackKey();
    bench.RunFor(6.0);
    EXPECT_EQ(bench.heard(), (Heard{"loaded", "closed"})) << "closed early: no reward";
    EXPECT_FALSE(Shown("Services/TestAd/Card"));
}

TEST(TestAdOverlayTest, AShownBannerIsALabelledStripUntilItGoes) {
    TestAdBench bench;
    TestAdNetwork& ads = bench.network();
    ads.SetAvailability({}, TestAdAvailability::Ready);
    ads.Initialize(engine::Action<>{});
    ads.Initialize(TestAdBench::kTapsellKey);
    bench.Frame();
    const IAdmobClient::AdHandle banner = ads.Create(AdFormat::Banner, "ca-test-banner", bench.AdmobEvents());
    ads.Load(banner);
    bench.RunFor(1.0);
    EXPECT_FALSE(Shown("Services/TestAd/Banner")) << "loaded, not shown yet";
    ads.Show(banner);
    // No frame runs between Show and this check, nor between Destroy and its check: the strip has
    // to follow both calls at once.
    ASSERT_TRUE(Shown("Services/TestAd/Banner"));
    EXPECT_EQ(TextAt("Services/TestAd/Banner/Label"), "Test banner · Admob · ca-test-banner");
    EXPECT_EQ(ads.Dump()["banner"]["unit"], "ca-test-banner");

    ads.Destroy(banner);
    EXPECT_FALSE(Shown("Services/TestAd/Banner"));
    EXPECT_TRUE(ads.Dump()["banner"].is_null());

    TapsellBannerEvents events;
    events.filled = bench.Note("filled");
    ads.RequestBannerAd("zone-banner", 1, 5, 2, events);
    bench.RunFor(1.0);
    // The bench keeps the Admob "loaded" from before. The Tapsell banner gets no Show call: its
    // request alone puts the strip up.
    EXPECT_EQ(bench.heard(), (Heard{"loaded", "filled"}));
    EXPECT_EQ(TextAt("Services/TestAd/Banner/Label"), "Test banner · Tapsell · zone-banner");
}

}  // namespace
}  // namespace services
