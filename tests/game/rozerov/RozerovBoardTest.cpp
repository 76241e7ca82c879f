/*
 * Plays the Rozerov board through BoardScene and checks the launcher, the scoring, the ways a turn
 * can end, the placing of prizes, the play button and the dump. The fixture builds a fresh scene
 * for each test and counts the chest event in a shared counter. Time moves when a test runs
 * frames, so a test acts, runs some simulated time and then reads the manager's state. Placement
 * tests instead call the obstacle manager directly, after changing its row or prize count where
 * they need to.
 */
#include "BoardScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/rozerov/Handle.h"
#include "game/rozerov/ObstacleManager.h"
#include "game/rozerov/Price.h"
#include "game/rozerov/RevirodEndGamePopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace game::Rozerov::test {
namespace {

// Looks for the text anywhere inside a line of the runtime's recent log, so callers can pass a
// fragment and leave out the changing parts of a message.
bool LogHas(const std::string& part) {
    const auto& log = engine::Runtime::Current().RecentLog();
    const auto has = [&part](const auto& entry) { return entry.line.find(part) != std::string::npos; };
    return std::any_of(log.begin(), log.end(), has);
}

class RozerovBoardTest : public ::testing::Test {
protected:
    RozerovBoardTest() {
        // Members are constructed before this body runs, so the scene already exists and raised is
        // already zero when the counting starts.
        RozerovGameManager::ChestPointCollected->Add(engine::Action<>::Of([this] { ++raised; }));
    }

    BoardScene scene;
    int raised = 0;
};

TEST_F(RozerovBoardTest, TheSceneBuildsWithoutComplaintAndWaitsForPlay) {
    const auto& log = engine::Runtime::Current().RecentLog();
    for (const auto& entry : log) {
        // The board's own lines, and the loader's about its files (scenes/Rozerov, prefabs/rozerov/...).
        const bool ours = entry.line.find("ozerov") != std::string::npos;
        // Warnings and errors fail the test when the line concerns the board; those of other parts
        // of the table are let through.
        EXPECT_TRUE(entry.level < engine::LogLevel::Warning || !ours) << entry.line;
    }
    EXPECT_EQ(scene.manager().state(), RozerovGameManager::State::Waiting);
    EXPECT_TRUE(scene.Active(BoardScene::kPlayButton));
    EXPECT_FALSE(scene.Active(BoardScene::kEndPopup));
    EXPECT_TRUE(scene.ball().isKinematic());
    EXPECT_EQ(scene.obstacles().CurrentPrices().size(), 6u);
}

TEST_F(RozerovBoardTest, TheLauncherSweepsItsRangeAndTheBallFallsFromWhereItWas) {
    float lowest = 0.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 360; ++frame) {
        scene.table().Frame();
        // Both extremes start at zero and can only widen, so the checks below prove that the
        // launcher reached nearly the full range on both sides during these frames.
        lowest = std::min(lowest, scene.handle().NormalizedPosition());
        highest = std::max(highest, scene.handle().NormalizedPosition());
    }
    EXPECT_LT(lowest, -0.95f);
    EXPECT_GT(highest, 0.95f);
    EXPECT_LT(highest, 1.05f);
    // Read before the click, because Click also runs a frame. The ball then has to keep this x
    // while it falls for 0.3 s.
    const float x = scene.ball().position().x;
    ASSERT_TRUE(scene.Click(BoardScene::kPlayButton));
    EXPECT_FALSE(scene.ball().isKinematic());
    scene.Run(0.3);
    EXPECT_NEAR(scene.ball().position().x, x, 0.01f) << "no force is given";
    EXPECT_EQ(scene.manager().state(), RozerovGameManager::State::Falling);
}

// A ball dropped exactly onto a peg's top would balance there.
TEST_F(RozerovBoardTest, NoLauncherPositionIsRightAboveAPegOfTheFirstRow) {
    std::vector<float> pegs;
    for (const engine::GameObject* peg : engine::GameObject::Find("Rozerov/Board/Obstacles/Row0")->children()) {
        pegs.push_back(peg->transform().position().x);
    }
    ASSERT_EQ(pegs.size(), 3u);
    // Holds the smallest horizontal distance to a peg seen over all frames. It starts at 1, well
    // above the limit of 0.02, so one close pass is enough to fail the test.
    float nearest = 1.0f;
    for (int frame = 0; frame < 1200; ++frame) {
        scene.table().Frame();
        for (float x : pegs) nearest = std::min(nearest, std::abs(scene.ball().position().x - x));
    }
    EXPECT_GT(nearest, 0.02f);
}

TEST_F(RozerovBoardTest, PressingPlayTwiceReleasesOneBall) {
    scene.manager().Play();
    scene.Run(0.2);
    // A second Play must neither put the ball back at the launcher nor count as a new game: the
    // height goes on dropping from here and the start event is recorded once.
    const float y = scene.ball().position().y;
    scene.manager().Play();
    scene.Run(0.1);
    EXPECT_LT(scene.ball().position().y, y) << "the ball falls on";
    EXPECT_EQ(std::count(scene.analytics().designs.begin(), scene.analytics().designs.end(), "Rozerov:GameStarted"), 1);
}

TEST_F(RozerovBoardTest, AMissAddsExactlyThirtyAndAHitOnlyTheTargetsPoints) {
    scene.Miss();
    ASSERT_EQ(scene.manager().state(), RozerovGameManager::State::Ended);
    EXPECT_EQ(scene.manager().chestScore(), RozerovGameManager::kMissPoints);
    EXPECT_EQ(scene.manager().lastTurn(), RozerovGameManager::TurnEnd::End);
    // A miss scores without raising the chest event; the hit further down raises it once.
    EXPECT_EQ(raised, 0);
    scene.Settle();
    ASSERT_TRUE(scene.Click(BoardScene::kPlayAgainPaid));
    scene.Settle();
    scene.ReleaseAt(scene.Target("Middle") + glm::vec2(0.0f, 0.1f));
    ASSERT_EQ(scene.manager().state(), RozerovGameManager::State::Ended);
    // The score carries over from turn to turn: the miss's 30 points stay, and the hit adds the
    // target's own score with no miss points on top.
    EXPECT_EQ(scene.manager().chestScore(), RozerovGameManager::kMissPoints + scene.TargetScore("Middle"));
    EXPECT_EQ(scene.manager().lastTurn(), RozerovGameManager::TurnEnd::Chest);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(scene.ball().isFrozen());
}

// A chest target overlapping another and the end trigger: one step reports all three.
TEST_F(RozerovBoardTest, ATurnEndsOnceWhenTheBallMeetsSeveralEndsInOneStep) {
    const glm::vec3 middle = engine::GameObject::Find("Rozerov/Board/ChestTargets/Middle")->transform().position();
    // With the right target and the end trigger moved onto the middle target, the ball touches all
    // three together.
    engine::GameObject::Find("Rozerov/Board/ChestTargets/Right")->transform().SetPosition(middle);
    engine::GameObject::Find("Rozerov/Board/End")->transform().SetPosition(middle);
    scene.Run(0.1);
    scene.ReleaseAt(glm::vec2(middle));
    EXPECT_EQ(raised, 1);
    const int score = scene.manager().chestScore();
    // Which of the two targets is reported first is left open, so either score passes. A sum of
    // both, or one with the 30 miss points added, would not.
    EXPECT_TRUE(score == scene.TargetScore("Middle") || score == scene.TargetScore("Right")) << score;
    EXPECT_EQ(scene.manager().lastTurn(), RozerovGameManager::TurnEnd::Chest);
    scene.Settle();
    // Together with Settle this gives 3.5 s in which a late second ending would show as a changed
    // score.
    scene.Run(2.0);
    EXPECT_EQ(scene.manager().chestScore(), score);
}

// One way for a ball to get stuck or lost: where it is put, and whether a ledge is built under
// that point.
struct GuardCase {
    const char* name;
    glm::vec2 at;
    bool ledge;
};

class RestGuardTest : public RozerovBoardTest, public ::testing::WithParamInterface<GuardCase> {};

// A ledge the board does not have (a test's): the ball parks on it. Or a ball pushed off
// the board.
TEST_P(RestGuardTest, ABallThatStopsOrLeavesEndsItsTurnAsAMiss) {
    if (GetParam().ledge) {
        engine::GameObject& ledge = engine::GameObject::Create("Ledge");
        ledge.SetLayer(20);
        // The ledge's middle lies 0.4 below the ball's starting point, so for {1, -5} it is at y
        // -5.4 and the ball has a short drop onto it.
        ledge.transform().SetPosition({GetParam().at.x, GetParam().at.y - 0.4f, 0.0f});
        ledge.AddComponent<engine::BoxCollider2D>().SetSize({1.5f, 0.2f});
    }
    scene.ReleaseAt(GetParam().at);
    // The guard needs _restTime to pass before it acts on a resting ball, so the limit follows
    // that setting with one second to spare.
    ASSERT_TRUE(scene.RunUntilEnded(scene.manager()._restTime + 1.0));
    // The guard's ending pays the same points as the end trigger; lastTurn is what tells the two
    // apart.
    EXPECT_EQ(scene.manager().lastTurn(), RozerovGameManager::TurnEnd::Guard);
    EXPECT_EQ(scene.manager().chestScore(), RozerovGameManager::kMissPoints);
    EXPECT_TRUE(LogHas("the turn ends as a miss"));
    scene.Settle();
    EXPECT_TRUE(scene.popup().IsShown());
}

INSTANTIATE_TEST_SUITE_P(Guard, RestGuardTest,
                         ::testing::Values(GuardCase{"Ledge", {1.0f, -5.0f}, true},
                                           GuardCase{"OffTheBoard", {9.0f, -5.0f}, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(RozerovBoardTest, PrizesNeverShareAPlaceAndNeverSitBelowTheLastTwoRows) {
    ObstacleManager& obstacles = scene.obstacles();
    // Placement is random, so the rules are checked over many draws; a single one could keep them
    // by luck.
    for (int draw = 0; draw < 40; ++draw) {
        obstacles.GeneratePrices();
        const auto& positions = obstacles.CurrentPositions();
        ASSERT_EQ(positions.size(), 6u);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // With nine rows this allows rows 0 to 6. The slot limit depends on the row, since odd
            // rows have three gaps and even rows two.
            EXPECT_LT(positions[i].row, obstacles._rowsCount - 2);
            EXPECT_LT(positions[i].slot, ObstacleManager::SlotsInRow(positions[i].row));
            for (std::size_t j = i + 1; j < positions.size(); ++j) EXPECT_FALSE(positions[i] == positions[j]);
        }
    }
}

// One prize a draw: the row is uniform among the seven that take prizes, the gap 5:5:2 in
// an odd row and 10:3 in an even one.
TEST_F(RozerovBoardTest, APrizesRowIsUniformAndItsGapFollowsTheOdds) {
    ObstacleManager& obstacles = scene.obstacles();
    // With a single prize no place is taken beforehand, so the counts show the plain odds without
    // the effect of avoiding duplicates.
    obstacles._priceCount = 1;
    constexpr int kDraws = 4000;
    std::vector<int> rows(static_cast<std::size_t>(obstacles.PriceRows()), 0);
    int odd[3] = {0, 0, 0};
    int even[2] = {0, 0};
    for (int draw = 0; draw < kDraws; ++draw) {
        const ObstacleManager::Position place = obstacles.GeneratePricePositions().front();
        ++rows[static_cast<std::size_t>(place.row)];
        // An odd row has slots 0 to 2 and an even one slots 0 and 1, which is why the two arrays
        // differ in size.
        ++(place.row % 2 == 1 ? odd[place.slot] : even[place.slot]);
    }
    // 4000 draws over seven rows give about 571 each, and the tolerance is 120 either way, wide
    // enough for chance but not for a row that is skipped or strongly preferred.
    for (int count : rows) EXPECT_NEAR(count, kDraws / 7.0, kDraws * 0.03);
    const double odds = odd[0] + odd[1] + odd[2];
    EXPECT_NEAR(odd[0] / odds, 5.0 / 12.0, 0.05);
    // The middle gap needs no check of its own: the three shares add up to one, so the outer two
    // settle it.
    EXPECT_NEAR(odd[2] / odds, 2.0 / 12.0, 0.05);
    EXPECT_NEAR(even[1] / static_cast<double>(even[0] + even[1]), 3.0 / 13.0, 0.05);
}

// A board of so many rows, the prizes asked for, and how many of them find a place.
struct CountCase {
    int rows;
    int asked;
    int placed;
};

class PriceCountTest : public RozerovBoardTest, public ::testing::WithParamInterface<CountCase> {};

// More prizes than places: every place is taken once and the rest is said in the log.
TEST_P(PriceCountTest, APlacementAlwaysEndsWithAsManyPrizesAsFit) {
    ObstacleManager& obstacles = scene.obstacles();
    obstacles._rowsCount = GetParam().rows;
    obstacles._priceCount = GetParam().asked;
    obstacles.GeneratePrices();
    const auto& positions = obstacles.CurrentPositions();
    // The drawing has to stop when the places run out. With three rows just row 0 takes prizes,
    // and its two gaps leave room for 2 of the 5 asked for.
    ASSERT_EQ(static_cast<int>(positions.size()), GetParam().placed);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        for (std::size_t j = i + 1; j < positions.size(); ++j) EXPECT_FALSE(positions[i] == positions[j]);
    }
    // Checked in both directions: the line must be there when prizes are left over, and must be
    // absent when all of them fit, as with 17 asked and 17 placed.
    EXPECT_EQ(LogHas("places for them"), GetParam().asked > GetParam().placed);
}

// Rows 0 to 6 of 9 give 4 × 2 + 3 × 3 places; two rows give none.
INSTANTIATE_TEST_SUITE_P(Counts, PriceCountTest,
                         ::testing::Values(CountCase{9, 17, 17}, CountCase{9, 40, 17}, CountCase{2, 3, 0},
                                           CountCase{3, 5, 2}));

TEST_F(RozerovBoardTest, TheBagShowsForAmountsOfTwoOrMore) {
    Price& price = *scene.obstacles().CurrentPrices().front();
    // The same prize is set up again for each amount, so the bag must follow the latest amount:
    // hidden for 1, then shown for 2 and 25.
    for (const auto& [amount, bag] : {std::pair{1, false}, std::pair{2, true}, std::pair{25, true}}) {
        price.Initialize({PropertiesRewardType::coin, amount});
        EXPECT_EQ(price.BagShown(), bag) << amount;
    }
}

// The earlier hide's deactivation is due 1.2 s after it: a show since then wins.
TEST_F(RozerovBoardTest, ThePlayButtonShownSoonAfterAHideStaysShown) {
    scene.manager().ShowPlayButton(false);
    scene.Run(0.5);
    scene.manager().ShowPlayButton(true);
    // The show comes 0.5 s after the hide, so the old deactivation would fall due 0.7 s into this
    // run, well before the check.
    scene.Run(2.0);
    EXPECT_TRUE(scene.Active(BoardScene::kPlayButton));
}

TEST_F(RozerovBoardTest, APlayAgainRightAfterAQuickMissCanBePlayed) {
    scene.Miss();
    // Much shorter than Settle, so the click comes while the tweens started by the miss may still
    // be running.
    scene.Run(0.3);
    ASSERT_TRUE(scene.Click(BoardScene::kPlayAgainPaid));
    scene.Run(2.0);
    // The button must be back and also work: the click on it has to start a new fall.
    ASSERT_TRUE(scene.Active(BoardScene::kPlayButton));
    ASSERT_TRUE(scene.Click(BoardScene::kPlayButton));
    EXPECT_EQ(scene.manager().state(), RozerovGameManager::State::Falling);
}

TEST_F(RozerovBoardTest, TheDumpFollowsTheVisit) {
    nlohmann::ordered_json board = scene.Dump();
    EXPECT_EQ(board["state"], "waiting");
    EXPECT_EQ(board["prizes"].size(), 6u);
    ASSERT_EQ(board["chestTargets"].size(), 3u);
    // The popup's section is null until the popup is shown; after the miss it holds the play-again
    // offer.
    EXPECT_EQ(board["endPopup"], nullptr);
    scene.Miss();
    scene.Settle();
    // Dump returns a snapshot by value, so it is taken again after the miss.
    board = scene.Dump();
    EXPECT_EQ(board["state"], "ended");
    EXPECT_EQ(board["lastTurn"], "end");
    EXPECT_EQ(board["chestScore"], 30);
    // The 30 points of one miss just reach the first tier, set at 30 in the fakes, and are far
    // from the second at 120.
    EXPECT_EQ(board["tier"], 0);
    EXPECT_EQ(board["endPopup"]["playAgain"]["kind"], "paid");
    EXPECT_EQ(board["endPopup"]["playAgain"]["price"], scene.popup().PlayAgainPrice());
}

}  // namespace
}  // namespace game::Rozerov::test
