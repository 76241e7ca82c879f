#include "ManagerScene.h"

#include "engine/core/Services.h"
#include "engine/ui/UiTestDriver.h"
#include "game/powerups/AdsOfferButtons.h"
#include "services/ads/TestAdNetwork.h"

#include <gtest/gtest.h>

#include <string>

namespace game::test {
namespace {

// The game scene with ad offers switched on by the start-up, the desktop test ad network
// answering every ad and an empty table.
class AdOffersTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.Load();
        // Nothing is won meanwhile, so no level-up popup takes the main page.
        run.scene().ClearTable();
        network = engine::Services::Find<services::TestAdNetwork>().Get();
        ASSERT_NE(network, nullptr);
        network->SetAvailability({}, services::TestAdAvailability::Ready);
    }
    bool OnScreen() { return run.Dump()["adBatch"]["onScreen"]; }
    // Runs until the first batch is up: the timer starts at 10 of the pause's 40 seconds.
    void FirstBatch() {
        run.scene().Run(run.manager()._PowerUpsUiRefreshTime - 10.0 - 1.0);
        ASSERT_FALSE(OnScreen());
        for (int frame = 0; frame < 120 && !OnScreen(); ++frame) run.scene().Frame();
        ASSERT_TRUE(OnScreen());
    }
    std::string FirstShown() { return run.Dump()["adBatch"]["shown"][0]; }

    SaveFolder folder;
    ManagerRun run{folder.path(), At(0)};
    services::TestAdNetwork* network = nullptr;
};

// A batch comes after the pause, shows up to _maxCountOfPowerUpsInUi power-ups that have an
// offer button, and goes once its time has passed on the main page.
TEST_F(AdOffersTest, ABatchComesAfterThePauseAndGoesAfterItsTime) {
    FirstBatch();
    const auto shown = run.Dump()["adBatch"]["shown"];
    ASSERT_FALSE(shown.empty());
    EXPECT_LE(static_cast<int>(shown.size()), run.manager()._maxCountOfPowerUpsInUi);
    for (const auto& name : shown) {
        const auto index = run.manager().Find(name.get<std::string>());
        ASSERT_TRUE(index.has_value());
        EXPECT_TRUE(run.manager()._powerUps[static_cast<std::size_t>(*index)].UpdateButtonUi);
        EXPECT_TRUE(run.manager()._powerUpsButtons[static_cast<std::size_t>(*index)]->IsShown());
    }
    run.scene().Run(run.manager()._powerUpsWithAdsOnScreenTime - 0.5);
    EXPECT_TRUE(OnScreen());
    run.scene().Run(1.0);
    EXPECT_FALSE(OnScreen());
    run.scene().Run(1.0);
    for (const auto& button : run.manager()._powerUpsButtons) {
        EXPECT_FALSE(button && button->IsShown());
    }
}

// While a panel is open, or the application is in the background, neither the batch nor its
// bars count, so the offers wait for the player to come back.
TEST_F(AdOffersTest, ABatchWaitsWhileAPanelIsOpen) {
    FirstBatch();
    const auto shown = static_cast<std::size_t>(*run.manager().Find(FirstShown()));
    AdsOfferButtons& button = *run.manager()._powerUpsButtons[shown];
    run.manager().ShowPowerupShop(true);
    const float bar = button._timer;
    run.scene().Run(3.0 * run.manager()._powerUpsWithAdsOnScreenTime);
    EXPECT_TRUE(OnScreen());
    EXPECT_EQ(button._timer, bar);
    run.manager().ShowPowerupShop(false);
    run.scene().runtime().SetApplicationPaused(true);
    run.scene().Run(3.0 * run.manager()._powerUpsWithAdsOnScreenTime);
    run.scene().runtime().SetApplicationPaused(false);
    EXPECT_EQ(button._timer, bar) << "nothing counts while the application is in the background";
    run.scene().Run(run.manager()._powerUpsWithAdsOnScreenTime + 1.0);
    EXPECT_FALSE(OnScreen());
}

// Tapping an offer hides the batch and shows the ad: a completed ad starts the power-up, a
// failed, cancelled or early-closed one starts nothing.
TEST_F(AdOffersTest, ACompletedAdStartsThePowerUpAndAFailedOneNothing) {
    struct Case {
        services::TestAdEnding ending;
        int starts;
    };
    for (const Case& c : {Case{services::TestAdEnding::Complete, 1}, Case{services::TestAdEnding::Fail, 0},
                          Case{services::TestAdEnding::Cancel, 0}, Case{services::TestAdEnding::Close, 0}}) {
        SCOPED_TRACE(std::string(services::Name(c.ending)));
        const int before = run.Dump()["starts"]["ad"];
        run.scene().Run(run.manager()._PowerUpsUiRefreshTime + 1.0);
        ASSERT_TRUE(OnScreen());
        run.scene().Run(1.0);
        network->SetEnding({}, c.ending, std::nullopt);
        ASSERT_TRUE(engine::UiTestDriver::Click("MainInterface/Offers/" + FirstShown()));
        EXPECT_FALSE(OnScreen());
        // The show, and a completed video's pause after its close.
        run.scene().Run(5.0);
        EXPECT_EQ(run.Dump()["starts"]["ad"], before + c.starts);
        run.scene().Run(60.0);
    }
}

// A tap on one offer withdraws the whole batch: the others, still shrinking away, take no
// press, so one batch starts one ad.
TEST_F(AdOffersTest, AWithdrawnBatchTakesNoSecondPress) {
    FirstBatch();
    run.scene().Run(1.0);
    const nlohmann::ordered_json shown = run.Dump()["adBatch"]["shown"];
    ASSERT_GE(shown.size(), 2u);
    ASSERT_TRUE(engine::UiTestDriver::Click("MainInterface/Offers/" + shown[0].get<std::string>()));
    run.scene().Run(0.2);
    EXPECT_FALSE(engine::UiTestDriver::Click("MainInterface/Offers/" + shown[1].get<std::string>()));
    // The show, and a completed video's pause after its close.
    run.scene().Run(5.0);
    EXPECT_EQ(run.Dump()["starts"]["ad"], 1);
}

// With no power-up that has both an offer button and a weight, the batch offers nothing and
// says so once.
TEST_F(AdOffersTest, EveryAdPickEndsWhenNothingCanBeOffered) {
    for (PowerUpManager::PowerUp& record : run.manager()._powerUps) {
        if (record.UpdateButtonUi) record.SelectAdsChance = 0;
    }
    run.manager()._powerUps[0].SelectAdsChance = 10;
    FirstBatch();
    EXPECT_TRUE(run.Dump()["adBatch"]["shown"].empty());
    run.scene().Run(2.0 * (run.manager()._PowerUpsUiRefreshTime + run.manager()._powerUpsWithAdsOnScreenTime));
    int lines = 0;
    for (const auto& entry : run.scene().runtime().RecentLog()) {
        if (entry.line.find("can be offered for an ad") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace game::test
