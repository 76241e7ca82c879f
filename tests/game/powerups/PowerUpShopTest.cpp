#include "ManagerScene.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/ui/UiTestDriver.h"
#include "game/powerups/PowerUpItem.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace game::test {
namespace {

constexpr const char* kShop = "MainInterface/PowerUpShop";
constexpr const char* kRefresh = "MainInterface/PowerUpShop/Popup/Refresh";
constexpr const char* kDialogue = "Popups/Dialogue";
constexpr const char* kYes = "Popups/Dialogue/Panel/Buttons/Yes";
constexpr const char* kNo = "Popups/Dialogue/Panel/Buttons/No";

std::string StoredOffers() { return engine::Settings::GetString(PowerUpManager::kOffersKey); }
std::string StoredTime() { return engine::Settings::GetString(PowerUpManager::kLastRefreshKey); }

void Store(const std::string& offers, const DateTime& refreshed) {
    engine::Settings::SetString(PowerUpManager::kOffersKey, offers);
    engine::Settings::SetString(PowerUpManager::kLastRefreshKey, refreshed.ToText());
}

bool Active(const char* path) {
    const engine::GameObject* object = engine::GameObject::Find(path);
    return object && object->activeInHierarchy();
}

// Valid offers: _offersCount distinct records, each shown on its card.
void ExpectValidOffers(PowerUpManager& manager) {
    const std::vector<int>& offers = manager.Offers();
    ASSERT_EQ(static_cast<int>(offers.size()), manager._offersCount);
    EXPECT_EQ(std::set<int>(offers.begin(), offers.end()).size(), offers.size());
    for (std::size_t slot = 0; slot < offers.size(); ++slot) {
        EXPECT_GE(offers[slot], 0);
        EXPECT_LT(offers[slot], static_cast<int>(manager._powerUps.size()));
        ASSERT_LT(slot, manager.Cards().size());
        EXPECT_EQ(manager.Cards()[slot]->Index, offers[slot]) << "card " << slot;
    }
}

// Opens the shop and lets the panel and its cards grow in, as a player waits to see them.
void OpenShop(ManagerRun& run) {
    run.manager().ShowPowerupShop(true);
    run.scene().Run(1.0);
}

class PowerUpShopTest : public ::testing::Test {
protected:
    SaveFolder folder;
};

// The offers and their time are kept across starts; a start within the period keeps them,
// one after it draws new ones, restarts the period and raises the badge.
TEST_F(PowerUpShopTest, OffersSurviveARestartAndRefreshOnlyAfterTheirHours) {
    std::string first;
    {
        ManagerRun run(folder.path(), At(0));
        run.Load();
        ExpectValidOffers(run.manager());
        first = StoredOffers();
        EXPECT_EQ(StoredTime(), At(0).ToText());
        run.manager().ShowPowerupShop(true);
        run.manager().ShowPowerupShop(false);
        EXPECT_EQ(engine::Settings::GetInt(PowerUpManager::kNotificationKey), 0);
    }
    const double period = 6.0;
    {
        ManagerRun run(folder.path(), At(5));
        run.Load();
        ASSERT_EQ(run.manager()._shopOffersRefreshRateByHours, period);
        EXPECT_EQ(StoredOffers(), first);
        EXPECT_EQ(StoredTime(), At(0).ToText());
        EXPECT_EQ(run.Dump()["shop"]["badge"], false);
    }
    {
        ManagerRun run(folder.path(), At(6));
        run.Load();
        ExpectValidOffers(run.manager());
        EXPECT_NE(StoredOffers(), first);
        EXPECT_EQ(StoredTime(), At(6).ToText());
        EXPECT_EQ(run.Dump()["shop"]["badge"], true);
        EXPECT_TRUE(Active("MainInterface/ShopButton/Badge"));
    }
}

// Stored offers that are not _offersCount distinct records count as absent, as does a
// refresh time that cannot be read or lies after now: new offers are drawn and stored.
TEST_F(PowerUpShopTest, GarbageOffersAndABadOrFutureTimeDrawNewOffers) {
    struct Case {
        std::string offers;
        std::string time;
    };
    const std::string fresh = At(10).ToText();
    const std::vector<Case> cases = {
        {"", fresh},         {"abc", fresh},     {"3|0", fresh},   {"3|0|5|1", fresh}, {"3|3|5", fresh},
        {"3|0|99", fresh},   {"-1|0|5", fresh},  {"3||5", fresh},  {"3|0|5 ", fresh},  {"3|0|5", "yesterday"},
        {"3|0|5", At(12).ToText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offers '" + c.offers + "', refreshed '" + c.time + "'");
        SaveFolder own;
        {
            ManagerRun run(own.path(), At(10));
            engine::Settings::SetString(PowerUpManager::kOffersKey, c.offers);
            engine::Settings::SetString(PowerUpManager::kLastRefreshKey, c.time);
            run.Load();
            ExpectValidOffers(run.manager());
            EXPECT_NE(StoredOffers(), c.offers);
            EXPECT_EQ(run.Dump()["shop"]["offers"], StoredOffers());
            EXPECT_EQ(StoredTime(), At(10).ToText());
        }
    }
}

// Offers 3|0|5 and a purchase of type 0: only slot 1 is drawn again, never as 3 or 5; the
// price is charged once, the shop closes and the shake starts at its strongest.
TEST_F(PowerUpShopTest, APurchaseOfTheMiddleOfferReplacesOnlyItsSlot) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SaveFolder own;
        ManagerRun run(own.path(), At(1), seed);
        Store("3|0|5", At(0));
        run.Load();
        ASSERT_EQ(run.manager().Offers(), (std::vector<int>{3, 0, 5}));
        const int price = run.manager()._powerUps[0].Price.Amount;
        ASSERT_EQ(run.manager()._powerUps[0].Price.ItemType, ShopCurrency::Gem);
        run.Gems().NewValue(price + 2);
        int bought = 0;
        const auto count = engine::Action<>::Of([&bought] { ++bought; });
        PowerUpManager::PowerupBought->Add(count);
        OpenShop(run);
        ASSERT_TRUE(engine::UiTestDriver::Click(std::string(kShop) + "/Popup/Cards/Card1"));
        ASSERT_TRUE(Active(kDialogue));
        run.scene().Run(1.0);
        ASSERT_TRUE(engine::UiTestDriver::Click(kYes));
        const std::vector<int>& offers = run.manager().Offers();
        EXPECT_EQ(offers[0], 3);
        EXPECT_EQ(offers[2], 5);
        EXPECT_NE(offers[1], 3);
        EXPECT_NE(offers[1], 5);
        ExpectValidOffers(run.manager());
        EXPECT_EQ(run.Gems().RuntimeValue(), 2);
        EXPECT_EQ(bought, 1);
        EXPECT_FALSE(Active(kShop));
        const auto dump = run.Dump();
        EXPECT_EQ(dump["starts"]["shop"], 1);
        EXPECT_EQ(dump["purchases"], 1);
        EXPECT_EQ(dump["shop"]["offers"], StoredOffers());
        EXPECT_EQ(dump["shake"]["charge"], run.scene().assets().Get<IntVariable>("ShakePowerUpPower")->RuntimeValue())
            << "a bought shake leaves the charge alone";
    }
}

// A refresh or a purchase needs the whole price: with exactly the price it goes through and
// leaves 0; one short, or answered no, it changes nothing and offers the main shop.
TEST_F(PowerUpShopTest, ThePriceIsChargedWhenHeldAndOtherwiseNothingChanges) {
    struct Case {
        const char* what;
        bool refresh;
        int shortBy;
        bool answerYes;
    };
    const std::vector<Case> cases = {
        {"a refresh with exactly the price", true, 0, true},
        {"a refresh one short", true, 1, true},
        {"a purchase with exactly the price", false, 0, true},
        {"a purchase one short", false, 1, true},
        {"a purchase answered no", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveFolder own;
        ManagerRun run(own.path(), At(3));
        Store("3|0|5", At(0));
        run.Load();
        const PackItems price = c.refresh ? run.manager()._refreshPrice : run.manager()._powerUps[5].Price;
        ASSERT_EQ(price.ItemType, ShopCurrency::Gem);
        run.Gems().NewValue(price.Amount - c.shortBy);
        OpenShop(run);
        const std::string press = c.refresh ? std::string(kRefresh) : std::string(kShop) + "/Popup/Cards/Card2";
        ASSERT_TRUE(engine::UiTestDriver::Click(press));
        const bool charged = c.shortBy == 0 && c.answerYes;
        if (!c.refresh && c.shortBy == 0) {
            run.scene().Run(1.0);
            ASSERT_TRUE(engine::UiTestDriver::Click(c.answerYes ? kYes : kNo));
        }
        EXPECT_EQ(run.Gems().RuntimeValue(), charged ? 0 : price.Amount - c.shortBy);
        EXPECT_EQ(StoredOffers() != "3|0|5", charged);
        EXPECT_EQ(StoredTime() == At(3).ToText(), charged);
        EXPECT_EQ(run.Dump()["purchases"], charged && !c.refresh ? 1 : 0);
        EXPECT_EQ(Active(kDialogue), c.shortBy > 0) << "the not-enough dialogue";
    }
}

// Short of a price's currency, the dialogue names that currency and its Confirm leads to that
// part of the main shop, closing the power-up shop.
TEST_F(PowerUpShopTest, TheNotEnoughDialogueNamesTheShortCurrencyAndLeadsToItsShop) {
    struct Case {
        const char* press;
        const char* titleKey;
        ShopCurrency section;
    };
    const std::vector<Case> cases = {
        {"Popup/Cards/Card0", "dialog_popup_not_enough_coins_title", ShopCurrency::Coin},
        {"Popup/Refresh", "dialog_popup_not_enough_resources_title", ShopCurrency::Gem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        SaveFolder own;
        ManagerRun run(own.path(), At(3));
        Store("4|0|5", At(0));
        run.Load();
        ASSERT_EQ(run.manager()._powerUps[4].Price.ItemType, ShopCurrency::Coin);
        run.Coins().NewValue(run.manager()._powerUps[4].Price.Amount - 1);
        run.Gems().NewValue(run.manager()._refreshPrice.Amount - 1);
        OpenShop(run);
        ASSERT_TRUE(engine::UiTestDriver::Click(std::string(kShop) + "/" + c.press));
        nlohmann::ordered_json dump;
        run.scene().runtime().FindModule<DumpSections>()->WriteInto(dump);
        EXPECT_EQ(dump["ui"]["dialogue"]["title_key"], c.titleKey);
        run.scene().Run(1.0);
        ASSERT_TRUE(engine::UiTestDriver::Click("Popups/Dialogue/Panel/Buttons/Confirm"));
        EXPECT_TRUE(run.scene().runtime().LogContains(
            "ShowShopPanelWithNavigation(" + std::to_string(static_cast<int>(c.section)) + ")"));
        EXPECT_FALSE(Active(kShop));
    }
}

// Fewer sellable power-ups than offers: the draw fills what it can, says so once and goes on.
TEST_F(PowerUpShopTest, EveryShopPickEndsWithFewerSellablePowerUpsThanOffers) {
    ManagerRun run(folder.path(), At(3));
    Store("3|0|5", At(0));
    run.Load();
    for (std::size_t i = 0; i < run.manager()._powerUps.size(); ++i) {
        run.manager()._powerUps[i].SelectShopChance = i == 1 || i == 4 ? 10 : 0;
    }
    run.Gems().NewValue(2 * run.manager()._refreshPrice.Amount);
    run.manager().ForceRefreshShopOffers();
    run.manager().ForceRefreshShopOffers();
    const std::vector<int>& offers = run.manager().Offers();
    EXPECT_EQ(std::set<int>(offers.begin(), offers.end()), (std::set<int>{1, 4}));
    EXPECT_EQ(StoredOffers().size(), 3u);
    int lines = 0;
    for (const auto& entry : run.scene().runtime().RecentLog()) {
        if (entry.line.find("fewer than the shop's 3 offers") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 1);
}

// The tutorial's free card is taken once: it starts the side walls without charge, and card
// 0 then shows its slot's priced offer, even when that offer is the side walls too.
TEST_F(PowerUpShopTest, TheFreeCardIsSpentOnce) {
    ManagerRun run(folder.path(), At(3));
    Store("3|0|5", At(0));
    run.Load();
    PowerUpManager& manager = run.manager();
    // Three sellable power-ups, so the side walls are offered again in some slot.
    for (std::size_t i = 0; i < manager._powerUps.size(); ++i) {
        manager._powerUps[i].SelectShopChance = i == 1 || i == 2 || i == 4 ? 10 : 0;
    }
    for (int tries = 0; tries < 50; ++tries) {
        manager.FreePowerups();
        if (manager.Offers()[0] == 2) break;
    }
    ASSERT_EQ(manager.Offers()[0], 2);
    ASSERT_NE(manager.Offers()[1], 2);
    const PowerUpItem& card = *manager.Cards()[0];
    ASSERT_TRUE(card.freeItem);
    ASSERT_EQ(card.Index, 2);
    const int gems = run.Gems().RuntimeValue();
    OpenShop(run);
    ASSERT_TRUE(engine::UiTestDriver::Click(std::string(kShop) + "/Popup/Cards/Card0"));
    EXPECT_EQ(run.Gems().RuntimeValue(), gems);
    EXPECT_EQ(run.Dump()["starts"]["shop"], 1);
    EXPECT_FALSE(card.freeItem);
    EXPECT_EQ(card.Index, manager.Offers()[0]);
    EXPECT_EQ(card.PriceShown(), manager._powerUps[static_cast<std::size_t>(card.Index)].Price);
    OpenShop(run);
    ASSERT_TRUE(engine::UiTestDriver::Click(std::string(kShop) + "/Popup/Cards/Card0"));
    EXPECT_EQ(run.Dump()["starts"]["shop"], 1) << "the second press asks to buy";
    EXPECT_TRUE(Active(kDialogue));
}

}  // namespace
}  // namespace game::test
