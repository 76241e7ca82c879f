/*
 * Plays balls on a whole board scene and checks what the end popup then shows, offers, charges and
 * pays. PlayBall() sets the rewards of the current prizes, runs the ball through them and lets it
 * miss; the tests then read the popup's cells, cards and bar and click its buttons. Winnings and
 * score carry over from ball to ball until the player leaves.
 */
#include "BoardScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/rozerov/ObstacleManager.h"
#include "game/rozerov/Price.h"
#include "game/rozerov/RevirodEndGamePopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::Rozerov::test {
namespace {

using Offer = RevirodEndGamePopup::Offer;
// Path prefixes: an index is appended, so kCells + "0/Value" names the text in the first cell.
constexpr const char* kCells = "RozerovCanvas/EndPopup/Panel/Cells/Cell";
constexpr const char* kCards = "RozerovCanvas/EndPopup/Panel/Cards/Card";
constexpr const char* kBar = "RozerovCanvas/EndPopup/Panel/ScoreBar";

class RozerovPopupTest : public ::testing::Test {
protected:
    // The ball passes through this ball's first prize pockets, paying `rewards`, then misses.
    void PlayBall(const std::vector<PropertiesReward>& rewards) {
        scene.manager().Play();
        scene.table().Frame();
        // The prices are indexed unchecked, so `rewards` may not hold more entries than there are
        // current prices. With an empty list the ball just misses.
        const auto& prices = scene.obstacles().CurrentPrices();
        for (std::size_t i = 0; i < rewards.size(); ++i) {
            prices[i]->Initialize(rewards[i]);
            scene.MoveBall(glm::vec2(prices[i]->transform().position()));
        }
        scene.MoveBall({-1.0f, -12.0f});
        scene.Settle();
    }

    bool Card(int index) const { return scene.Active(kCards + std::to_string(index)); }
    std::vector<int> ShownTiers() const {
        std::vector<int> tiers;
        for (const auto& card : scene.popup().ShownCards()) tiers.push_back(card.tier);
        return tiers;
    }

    BoardScene scene;
};

TEST_F(RozerovPopupTest, WinningsOfTwoBallsAddUpInOneCellPerKind) {
    PlayBall({{PropertiesRewardType::coin, 10}, {PropertiesRewardType::gems, 1}});
    EXPECT_EQ(scene.popup().ShownCells(),
              (std::vector<PropertiesReward>{{PropertiesRewardType::coin, 10}, {PropertiesRewardType::gems, 1}}));
    ASSERT_TRUE(scene.Click(BoardScene::kPlayAgainPaid));
    scene.Settle();
    PlayBall({{PropertiesRewardType::coin, 7}, {PropertiesRewardType::xp, 20}});
    // Coins merge into 10 + 7 = 17 in the cell they already had, the first ball's gem stays, and
    // xp opens a third cell. Cells 0 to 2 are then in use, so cell 3 must be hidden.
    EXPECT_EQ(scene.popup().ShownCells(),
              (std::vector<PropertiesReward>{
                  {PropertiesRewardType::coin, 17}, {PropertiesRewardType::gems, 1}, {PropertiesRewardType::xp, 20}}));
    EXPECT_EQ(scene.Text(std::string(kCells) + "0/Value"), "17");
    EXPECT_FALSE(scene.Active(std::string(kCells) + "3"));
    EXPECT_EQ(scene.manager().chestScore(), 2 * RozerovGameManager::kMissPoints);
}

TEST_F(RozerovPopupTest, LeavingPaysTheWinningsAndTheTierOnce) {
    PlayBall({{PropertiesRewardType::coin, 10}, {PropertiesRewardType::gems, 2}});
    ASSERT_TRUE(scene.Click(BoardScene::kCollect));
    // Collect has already left the game; these two further ways out must not pay or grant a second
    // time.
    RozerovGameManager::GiveRewardAndCloseTheGame();
    scene.popup().CollectPriceAndExit();
    EXPECT_EQ(scene.rewards().paid,
              (std::vector<PropertiesReward>{{PropertiesRewardType::coin, 10}, {PropertiesRewardType::gems, 2}}));
    EXPECT_EQ(scene.chests().granted, std::vector<int>{0});
}

// One set of thresholds and what the popup must show for a score of 30. `reached` is an index into
// `thresholds`, or -1 when not even the first is met.
struct TierCase {
    const char* name;
    std::vector<int> thresholds;
    int reached;
    std::vector<int> cards;  // tiers shown, card 0 first
    bool bar;
    Offer offer;
};

class ChestTierTest : public RozerovPopupTest, public ::testing::WithParamInterface<TierCase> {};

// One miss: 30 points.
TEST_P(ChestTierTest, TheCardsShowTheTierReachedAndTheNext) {
    const TierCase& tier = GetParam();
    scene.chests().tiers.clear();
    for (int threshold : tier.thresholds) {
        scene.chests().tiers.push_back({"ui/chest_wood", {{PropertiesRewardType::coin, 5}}, threshold});
    }
    PlayBall({});
    EXPECT_EQ(scene.manager().CalculateRewardedChest(), tier.reached);
    EXPECT_EQ(ShownTiers(), tier.cards);
    // Card 0 belongs to the tier reached. Below the first tier it is hidden, and the one tier
    // listed is the next to reach.
    EXPECT_EQ(Card(0), tier.reached >= 0);
    EXPECT_EQ(scene.Active(kBar), tier.bar);
    EXPECT_EQ(scene.popup().OfferedPlayAgain(), tier.offer);
    ASSERT_TRUE(scene.Click(BoardScene::kCollect));
    EXPECT_EQ(scene.chests().granted, tier.reached >= 0 ? std::vector<int>{tier.reached} : std::vector<int>{});
}

// An equal score meets a threshold: 30 reaches the tier at 30 but not the one at 50. With {10, 20}
// the score is past the last tier, so there is no next card, no bar and no play-again offer.
INSTANTIATE_TEST_SUITE_P(
    Tiers, ChestTierTest,
    ::testing::Values(TierCase{"BelowTheFirst", {50, 120}, -1, {0}, true, Offer::Paid},
                      TierCase{"TheFirst", {30, 120, 300}, 0, {0, 1}, true, Offer::Paid},
                      TierCase{"TheLast", {10, 20}, 1, {1}, false, Offer::None},
                      TierCase{"AFreeFirstTier", {0, 120}, 0, {0, 1}, true, Offer::Paid}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RozerovPopupTest, AThresholdOfZeroFillsTheBar) {
    // A plain score / threshold would divide 30 by 0 here; the bar must come out full instead.
    scene.chests().tiers = {{"ui/chest_wood", {}, 0}};
    PlayBall({});
    EXPECT_FLOAT_EQ(scene.popup()._chestScoreBar->fillAmount(), 1.0f);
}

TEST_F(RozerovPopupTest, WithoutAChestComponentThePopupShowsTheWinningsAndCanBeLeft) {
    engine::Services::Unregister<IChests>(scene.chests());
    ASSERT_FALSE(engine::Services::Find<IChests>());
    PlayBall({{PropertiesRewardType::coin, 10}});
    EXPECT_TRUE(scene.popup().IsShown());
    EXPECT_FALSE(scene.Active(kBar));
    EXPECT_FALSE(Card(0));
    EXPECT_FALSE(Card(1));
    EXPECT_EQ(scene.popup().OfferedPlayAgain(), Offer::Paid);
    ASSERT_TRUE(scene.Click(BoardScene::kCollect));
    EXPECT_EQ(scene.rewards().paid, (std::vector<PropertiesReward>{{PropertiesRewardType::coin, 10}}));
}

// The price is 5 gems, then 10 after one play-again.
TEST_F(RozerovPopupTest, ThePriceShownIsThePriceCheckedAndCharged) {
    IntVariable& gems = scene.variable("PlayerGems");
    gems.NewValue(40);
    for (int round = 0; round < 2; ++round) {
        PlayBall({});
        // Price and gems are read before the click, since paying changes both: 40 gems become 35,
        // then 25.
        const int price = scene.popup().PlayAgainPrice();
        EXPECT_EQ(price, 5 + 5 * round);
        EXPECT_EQ(scene.Text(std::string(BoardScene::kPlayAgainPaid) + "/Value"), "-" + std::to_string(price));
        const int before = gems.RuntimeValue();
        ASSERT_TRUE(scene.Click(BoardScene::kPlayAgainPaid));
        EXPECT_EQ(gems.RuntimeValue(), before - price);
        scene.Settle();
    }
    EXPECT_EQ(*RozerovGameManager::Rounds, 2);
}

TEST_F(RozerovPopupTest, APlayerHoldingExactlyThePriceIsOfferedNoPlayAgain) {
    // With 5 gems against a price of 5 there is no offer: the player must hold more than the
    // price. The next tier's card and the bar then go too.
    scene.variable("PlayerGems").NewValue(5);
    PlayBall({});
    EXPECT_EQ(scene.popup().OfferedPlayAgain(), Offer::None);
    EXPECT_FALSE(Card(1));
    EXPECT_FALSE(scene.Active(kBar));
    EXPECT_TRUE(scene.Active(BoardScene::kCollect));
}

class AdOfferTest : public RozerovPopupTest, public ::testing::WithParamInterface<game::test::ScriptedAds::Ending> {};

// The ad is offered at the visit's first end only; a failed one leaves the paid offer.
TEST_P(AdOfferTest, TheAdIsOfferedOnceAVisit) {
    engine::GameObject::Create("Ads").AddComponent<game::test::ScriptedAds>(GetParam());
    IntVariable& gems = scene.variable("PlayerGems");
    PlayBall({});
    ASSERT_EQ(scene.popup().OfferedPlayAgain(), Offer::Ad);
    ASSERT_TRUE(scene.Click(BoardScene::kPlayAgainAd));
    // An ad that did not complete leaves the popup up with the paid offer, taken here so that
    // every ending reaches the second ball.
    if (GetParam() != game::test::ScriptedAds::Ending::Completed) {
        EXPECT_TRUE(scene.popup().IsShown());
        EXPECT_EQ(scene.popup().OfferedPlayAgain(), Offer::Paid);
        ASSERT_TRUE(scene.Click(BoardScene::kPlayAgainPaid));
    }
    // Read before the refill below: 10 gems are left after a completed ad, which costs none, and 5
    // after paying.
    const int afterFirst = gems.RuntimeValue();
    scene.Settle();
    EXPECT_EQ(scene.manager().state(), RozerovGameManager::State::Waiting);
    // After a paid round the price is 10 and only 5 gems are left, so without this refill no offer
    // would be made.
    scene.variable("PlayerGems").NewValue(50);
    PlayBall({});
    EXPECT_EQ(scene.popup().OfferedPlayAgain(), Offer::Paid);
    EXPECT_EQ(afterFirst, GetParam() == game::test::ScriptedAds::Ending::Completed ? 10 : 5);
}

INSTANTIATE_TEST_SUITE_P(Endings, AdOfferTest,
                         ::testing::Values(game::test::ScriptedAds::Ending::Completed,
                                           game::test::ScriptedAds::Ending::Failed,
                                           game::test::ScriptedAds::Ending::Cancelled));

}  // namespace
}  // namespace game::Rozerov::test
