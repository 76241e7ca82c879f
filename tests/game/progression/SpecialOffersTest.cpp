#include "../ui/InterfaceScene.h"
#include "OfferFakes.h"
#include "ProgressionFakes.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTestDriver.h"
#include "game/foundation/DumpSections.h"
#include "game/powerups/AdsOfferButtons.h"
#include "game/progression/RewardManager.h"
#include "game/progression/SpecialAdsOfferManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace game::test {
namespace {

using Offers = SpecialAdsOfferManager;

constexpr const char* kOffers = "MainInterface/Offers/";
// Shorter phases than the game's, so that a test sees several.
constexpr float kWait = 1.0f;
constexpr float kPhase = 2.0f;

// The real game scene with the offers switched on, a held ads service and recorders.
class SpecialOffersTest : public ::testing::Test {
protected:
    SpecialOffersTest() : scene(true) {
        engine::GameObject& services = engine::GameObject::Create("Fakes");
        ads = &services.AddComponent<ScriptedAds>(ScriptedAds::Ending::KeepsPlaying);
        analytics = &services.AddComponent<RecordingAnalytics>();
        inventory = &services.AddComponent<CountingInventory>();
        sounds = &services.AddComponent<RecordingSounds>();
        scene.table().assets().Get<BoolVariable>("AdOffersEnabled")->SetRuntimeValue(true);
        offers()._offerRefreshTime = kWait;
        offers()._offerOnScreenTime = kPhase;
    }

    Offers& offers() const { return *engine::FindObjectOfType<Offers>(); }
    // Runs frames until `done`, at most `seconds`; whether it came.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (double run = 0.0; run < seconds; run += 1.0 / 60.0) {
            if (done()) return true;
            scene.Frame();
        }
        return done();
    }
    bool NextPhase() { return RunUntil([this] { return offers().IsAnyOfferActive(); }, kWait + kPhase + 1.0); }
    bool PhaseEnds() { return RunUntil([this] { return !offers().IsAnyOfferActive(); }, kPhase + 1.0); }
    std::vector<PropertiesReward> Flying() { return test::Flying(*scene.table().Find<RewardManager>()); }
    bool Designed(const std::string& name) const {
        return std::find(analytics->designs.begin(), analytics->designs.end(), name) != analytics->designs.end();
    }

    InterfaceScene scene;
    ScriptedAds* ads = nullptr;
    RecordingAnalytics* analytics = nullptr;
    CountingInventory* inventory = nullptr;
    RecordingSounds* sounds = nullptr;
};

struct PhaseCase {
    const char* name;
    float chance;
    bool video;
    bool shows;
};

class OfferPhasesTest : public SpecialOffersTest, public ::testing::WithParamInterface<PhaseCase> {};

// Phases alternate whatever they show; a chance of 100 shows a button in each phase that has
// a video, 0 (almost) never, and none without a video. A button goes when its phase ends.
TEST_P(OfferPhasesTest, PhasesAlternateAndShowAButtonAsTheChanceAndTheVideoSay) {
    // This scene's first draw is below 1, the one draw that shows at a chance of 0 (see the
    // rule's own table); the phases here start from the next.
    engine::Random::Value();
    offers()._chanceOfDisplay = GetParam().chance;
    ads->ready = GetParam().video;
    for (int phase = 0; phase < 3; ++phase) {
        const auto sounded = [this] {
            return std::count(sounds->cues.begin(), sounds->cues.end(), SoundEffectType::AdsOffer);
        };
        const auto before = sounded();
        ASSERT_TRUE(NextPhase()) << phase;
        scene.Frame();
        EXPECT_EQ(offers().ShownOffer() != nullptr, GetParam().shows) << phase;
        EXPECT_EQ(sounded() - before, GetParam().shows ? 1 : 0) << phase << ": a shown offer sounds";
        ASSERT_TRUE(PhaseEnds()) << phase;
        scene.table().Run(0.7);
        EXPECT_EQ(offers().ShownOffer(), nullptr) << phase;
    }
    EXPECT_EQ(scene.table().runtime().LogContains("special offer ad available"), GetParam().video);
    EXPECT_EQ(ads->shows, 0) << "no ad until a button is tapped";
}

INSTANTIATE_TEST_SUITE_P(Offers, OfferPhasesTest,
                         ::testing::Values(PhaseCase{"Always", 100.0f, true, true},
                                           PhaseCase{"Never", 0.0f, true, false},
                                           PhaseCase{"NoVideo", 100.0f, false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(OfferChanceTest, TheDrawCountsInWholePercent) {
    const struct {
        float chance;
        float draw;
        bool shows;
    } cases[] = {{100.0f, 100.0f, true}, {0.0f, 0.99f, true}, {0.0f, 1.0f, false},
                 {50.0f, 50.9f, true}, {50.0f, 51.0f, false}, {49.5f, 49.9f, true}};
    for (const auto& draw : cases) {
        EXPECT_EQ(Offers::ShowsAt(draw.chance, draw.draw), draw.shows) << draw.chance << " at " << draw.draw;
    }
}

// A panel over the main page freezes the phase: its button stays until the player is back
// and the phase has run its time.
TEST_F(SpecialOffersTest, LeavingTheMainPageFreezesThePhase) {
    offers()._chanceOfDisplay = 100.0f;
    ASSERT_TRUE(NextPhase());
    scene.table().Run(0.5);
    const AdsOfferButtons* shown = offers().ShownOffer();
    ASSERT_NE(shown, nullptr);
    DialoguePopup dialogue;
    dialogue.title_key = "dialog_popup_not_have_coins_title";
    dialogue.activeCloseBtn = true;
    scene.Open(dialogue);
    const float frozen = offers().Timer();
    scene.table().Run(3.0 * kPhase);
    EXPECT_TRUE(offers().IsAnyOfferActive());
    EXPECT_FLOAT_EQ(offers().Timer(), frozen);
    EXPECT_EQ(offers().ShownOffer(), shown);
    EXPECT_EQ(offers().Dump()["phase"], "showing");
    ASSERT_TRUE(scene.Click(InterfaceScene::kClose));
    ASSERT_TRUE(PhaseEnds());
    scene.table().Run(0.7);
    EXPECT_EQ(offers().ShownOffer(), nullptr);
}

struct TakeCase {
    const char* name;
    // The button's object under the offers.
    const char* button;
    const char* events;
    bool complete;
};

class TakeOfferTest : public SpecialOffersTest, public ::testing::WithParamInterface<TakeCase> {};

// A tapped offer plays a rewarded ad of unit 1 and goes; only a completed ad gives its
// reward: a prize, or a special coin dropped onto the table.
TEST_P(TakeOfferTest, ATappedOfferPaysOnlyForACompletedAd) {
    const TakeCase& take = GetParam();
    std::erase_if(offers()._offers,
                  [&](const Offers::OfferButton& offer) { return offer.Button->gameObject().name() != take.button; });
    offers()._chanceOfDisplay = 100.0f;
    ASSERT_TRUE(NextPhase());
    const std::size_t onTable = scene.table().ActiveCount();
    ASSERT_TRUE(scene.Click(std::string(kOffers) + take.button));
    EXPECT_EQ(ads->shows, 1);
    EXPECT_EQ(ads->lastType, AdsType::rewarded);
    EXPECT_EQ(ads->lastUnit, Offers::kAdUnit);
    EXPECT_TRUE(Designed(std::string("SpecialOffersAds:") + take.events + ":StartAds"));
    scene.table().Run(0.7);
    EXPECT_EQ(offers().ShownOffer(), nullptr) << "taken offers go";
    take.complete ? ads->Complete() : ads->Fail();
    scene.table().Run(1.0);
    const bool prize = std::string(take.events) == "Collectable";
    EXPECT_EQ(Designed(std::string("SpecialOffersAds:") + take.events + ":CompeletedWithAds"), take.complete);
    EXPECT_EQ(inventory->requests, take.complete && prize ? 1 : 0);
    EXPECT_EQ(scene.table().ActiveCount(), onTable + (take.complete && !prize ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Offers, TakeOfferTest,
                         ::testing::Values(TakeCase{"Prize", "SpecialPrize", "Collectable", true},
                                           TakeCase{"PrizeFailed", "SpecialPrize", "Collectable", false},
                                           TakeCase{"SpecialCoin", "SpecialCoin", "SpecialCoins", true},
                                           TakeCase{"SpecialCoinFailed", "SpecialCoin", "SpecialCoins", false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The drop system's coin offer: a completed ad runs the caller's action and pays the
// offer's coins; a failed one runs the caller's failure only; a cancelled one neither.
TEST_F(SpecialOffersTest, TheCoinOfferCompletesFailsOrIsCancelled) {
    const struct {
        const char* name;
        void (ScriptedAds::*end)();
        int completed;
        int failed;
        std::vector<PropertiesReward> paid;
    } cases[] = {{"complete", &ScriptedAds::Complete, 1, 0, {{PropertiesRewardType::coin, 20}}},
                 {"fail", &ScriptedAds::Fail, 0, 1, {}},
                 {"cancel", &ScriptedAds::Cancel, 0, 0, {}}};
    EXPECT_EQ(offers().DefaultValueForCoinOffer(), 20);
    for (const auto& ending : cases) {
        scene.table().Run(3.0);
        Calls completed;
        Calls failed;
        offers().ShowAdForCoins(completed.action, failed.action);
        EXPECT_EQ(ads->lastUnit, Offers::kAdUnit) << ending.name;
        EXPECT_EQ(offers().Dump()["coinOffer"]["pendingAction"], true) << ending.name;
        (ads->*ending.end)();
        EXPECT_EQ(completed.count, ending.completed) << ending.name;
        EXPECT_EQ(failed.count, ending.failed) << ending.name;
        EXPECT_EQ(Flying(), ending.paid) << ending.name;
        EXPECT_EQ(offers().Dump()["coinOffer"]["pendingAction"], false) << ending.name;
    }
    EXPECT_TRUE(Designed("SpecialOffersAds:AdCoins:StartAds"));
    EXPECT_TRUE(Designed("SpecialOffersAds:AdCoins:CompeletedWithAds"));
}

// A caller's action belongs to its own request: a later request without one, completing,
// pays its coins and never runs the earlier caller's action.
TEST_F(SpecialOffersTest, ALaterCoinRequestNeverRunsAnEarlierCallersAction) {
    Calls earlier;
    Calls failed;
    offers().ShowAdForCoins(earlier.action, failed.action);
    offers().ShowAdForCoins({}, failed.action);
    EXPECT_EQ(offers().Dump()["coinOffer"]["pendingAction"], false);
    ads->Complete();
    EXPECT_EQ(earlier.count, 0);
    EXPECT_EQ(Flying(), (std::vector<PropertiesReward>{{PropertiesRewardType::coin, 20}}));
    EXPECT_EQ(failed.count, 0);
}

// Bad data is a line, not a crash: a due offer with no button to show it, a coin offer worth
// nothing (the caller's action still runs; no coins are paid).
TEST_F(SpecialOffersTest, NoButtonsAndACoinOfferWorthNothingAreEachALine) {
    offers()._chanceOfDisplay = 100.0f;
    offers()._offers.clear();
    ASSERT_TRUE(NextPhase());
    EXPECT_TRUE(scene.table().runtime().LogContains("there is no button to show it"));
    offers()._defaultValueForCoinOffer = 0;
    Calls completed;
    offers().ShowAdForCoins(completed.action, {});
    ads->Complete();
    EXPECT_EQ(completed.count, 1);
    EXPECT_TRUE(Flying().empty());
    EXPECT_TRUE(scene.table().runtime().LogContains("the coin offer is worth 0; nothing paid"));
}

TEST_F(SpecialOffersTest, TheDumpTellsThePhaseTheButtonAndTheCoinOffer) {
    offers()._chanceOfDisplay = 100.0f;
    nlohmann::ordered_json dump;
    DumpSections::Current()->WriteInto(dump);
    const nlohmann::ordered_json& waiting = dump["adOffers"];
    EXPECT_EQ(waiting["enabled"], true);
    EXPECT_EQ(waiting["phase"], "waiting");
    EXPECT_TRUE(waiting["shown"].is_null());
    EXPECT_EQ(waiting["refreshTime"], kWait);
    EXPECT_EQ(waiting["onScreenTime"], kPhase);
    EXPECT_EQ(waiting["chance"], 100.0f);
    EXPECT_EQ(waiting["coinOffer"]["value"], 20);
    ASSERT_TRUE(NextPhase());
    scene.Frame();
    const nlohmann::ordered_json showing = offers().Dump();
    EXPECT_EQ(showing["phase"], "showing");
    EXPECT_EQ(showing["shown"], offers().ShownOffer()->gameObject().name());
    EXPECT_TRUE(dump["activity"].is_object());
}

}  // namespace
}  // namespace game::test
