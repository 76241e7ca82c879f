#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "HeadlessTestConfig.h"
#include "tests/engine/platform/TempFolder.h"

#include "game/scenes/GameSession.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace app {
namespace {

using Json = nlohmann::ordered_json;

constexpr float kFrame = 1.0f / 60.0f;
// No phase of a visit takes this long; a script that does has stalled.
constexpr double kPhaseLimit = 120.0;

constexpr const char* kPlay = "click MainInterface/Jackpot/Play\n";
constexpr const char* kPlayAgainPaid = "click RozerovCanvas/EndPopup/Panel/Buttons/PlayAgainPaid\n";
constexpr const char* kPlayAgainAd = "click RozerovCanvas/EndPopup/Panel/Buttons/PlayAgainAd\n";
constexpr const char* kCollect = "click RozerovCanvas/EndPopup/Panel/Buttons/Collect\n";
// Long enough for any ball to reach the bottom of the board and the end popup to open.
constexpr const char* kFall = "wait 10\n";
// The chest tier reached comes up in its popup: opened, counted and collected.
constexpr const char* kChest =
    "click Popups/ChestCollect/Panel/Chest\nwait 4\nclick Popups/ChestCollect/Panel/Collect\nwait 0.5\n";

// The real game driven by script lines, phase by phase, as a headless run plays them.
class VisitRun {
public:
    explicit VisitRun(game::GameConfig config = test::HeadlessTestConfig()) : session_(std::move(config)) {
        session_.Start();
    }

    // Plays `text` to its end; false when it stalled.
    bool Run(const std::string& text) {
        std::string error;
        auto script = Script::Parse(text, error);
        EXPECT_TRUE(script) << error;
        ScriptPlayer player(session_, std::move(script), {[](const std::string&) { return false; }, [](bool) {}});
        double elapsed = 0.0;
        for (player.Update(elapsed); !player.Done(elapsed); player.Update(elapsed)) {
            if (elapsed > kPhaseLimit) return false;
            session_.Frame(kFrame);
            elapsed += kFrame;
        }
        return true;
    }
    Json Dump() const { return session_.StateDump(); }
    // The game quits as the window's close or the end of a run quits it.
    void Quit() { session_.Close(); }

private:
    game::GameSession session_;
};

// A headless run that keeps its settings in `saves`, so the next start sees them.
game::GameConfig SavedIn(const engine::test::TempFolder& saves) {
    game::GameConfig config = test::HeadlessTestConfig();
    config.inMemorySettings = false;
    config.saveDir = saves.path();
    return config;
}

// The prizes this turn's ball took, added by kind into `sums`.
void AddTaken(const Json& rozerov, std::map<std::string, int>& sums) {
    for (const Json& prize : rozerov["prizes"]) {
        if (prize["taken"].get<bool>()) sums[prize["kind"].get<std::string>()] += prize["amount"].get<int>();
    }
}

std::map<std::string, int> ByKind(const Json& items) {
    std::map<std::string, int> sums;
    for (const Json& item : items) sums[item["kind"].get<std::string>()] += item["amount"].get<int>();
    return sums;
}

class JackpotVisitTest : public testing::Test {
protected:
    // The table is playing, the player can pay for a few balls and the jackpot is full.
    void SetUp() override {
        ASSERT_TRUE(run.Run("wait 5\nset PlayerGems 100\nset JackpotFilledValue 50\nwait 1\n"));
    }

    // Ends the current ball released at `launcher`; the dump at the end popup.
    Json Ball(const std::string& launcher) {
        EXPECT_TRUE(run.Run("rozerov release " + launcher + "\n" + kFall));
        Json dump = run.Dump();
        EXPECT_EQ(dump["rozerov"]["state"], "ended") << dump["rozerov"].dump();
        EXPECT_TRUE(dump["rozerov"]["lastTurn"] == "chest" || dump["rozerov"]["lastTurn"] == "end")
            << dump["rozerov"]["lastTurn"];
        AddTaken(dump["rozerov"], taken);
        return dump;
    }

    VisitRun run;
    std::map<std::string, int> taken;
};

// Fill, play, three balls (the second paid for in gems at the price shown, the third after a
// watched ad), leave: the board is gone, the table moves again, and the winnings of all three
// balls and the chest tier reached are paid once.
TEST_F(JackpotVisitTest, AVisitPlaysAgainForItsShownPriceAndByAdThenPaysEverythingOnce) {
    ASSERT_TRUE(run.Run(kPlay));
    Json dump = Ball("0.3");
    EXPECT_EQ(dump["jackpot"]["minigame"], "open");
    EXPECT_EQ(dump["jackpot"]["counter"], 0);
    EXPECT_EQ(dump["variables"]["GamePlayPause"], true);
    const int rounds = dump["rozerov"]["rounds"].get<int>();
    const Json offer = dump["rozerov"]["endPopup"]["playAgain"];
    ASSERT_EQ(offer["kind"], "paid") << "no video is ready without an ads answer";
    EXPECT_EQ(offer["price"], 5 + 5 * rounds);

    const double pusher = dump["table"]["pusherZ"].get<double>();
    ASSERT_TRUE(run.Run("wait 1\n"));
    EXPECT_EQ(run.Dump()["table"]["pusherZ"].get<double>(), pusher) << "the table stays frozen under the board";

    ASSERT_TRUE(run.Run(std::string(kPlayAgainPaid) + "wait 0.5\n"));
    dump = run.Dump();
    EXPECT_EQ(dump["variables"]["PlayerGems"], 100 - offer["price"].get<int>()) << "charged what was shown";
    EXPECT_EQ(dump["rozerov"]["rounds"], rounds + 1);
    EXPECT_EQ(dump["rozerov"]["state"], "waiting");

    ASSERT_TRUE(run.Run("ads complete\n"));
    dump = Ball("-0.4");
    ASSERT_EQ(dump["rozerov"]["endPopup"]["playAgain"]["kind"], "ad") << "the visit's one ad offer";
    const int gems = dump["variables"]["PlayerGems"].get<int>();
    // The video, and an Admob video's completion 2 s after its close.
    ASSERT_TRUE(run.Run(std::string(kPlayAgainAd) + "wait 3\n"));
    dump = run.Dump();
    EXPECT_EQ(dump["variables"]["PlayerGems"], gems) << "a watched ad costs nothing";
    EXPECT_EQ(dump["rozerov"]["rounds"], rounds + 2);

    dump = Ball("0.8");
    EXPECT_EQ(ByKind(dump["rozerov"]["winnings"]), taken) << "winnings add up over the visit's balls";
    const Json popup = dump["rozerov"]["endPopup"];
    EXPECT_EQ(ByKind(popup["cells"]), taken) << "one cell a kind, with the sum";
    if (!popup["playAgain"].is_null()) {
        EXPECT_EQ(popup["playAgain"]["kind"], "paid") << "the ad was offered once";
    }
    const int tier = dump["rozerov"]["tier"].get<int>();
    ASSERT_GE(tier, 0) << "every ball adds at least the first tier's points";
    std::map<std::string, int> paid = taken;
    for (const auto& [kind, amount] : ByKind(popup["cards"][0]["rewards"])) paid[kind] += amount;
    const int gemsBefore = dump["variables"]["PlayerGems"].get<int>();

    ASSERT_TRUE(run.Run(kCollect));
    std::map<std::string, int> flying;
    const char* kinds[] = {"coin", "gems", "xp", "shakePower", "collectable", "Score"};
    dump = run.Dump();
    for (const Json& credit : dump["progression"]["rewardsInFlight"]) {
        flying[kinds[credit["type"].get<int>()]] += credit["amount"].get<int>();
    }
    std::map<std::string, int> winningsAsAmounts = taken;
    winningsAsAmounts.erase("collectable");
    EXPECT_EQ(flying, winningsAsAmounts) << "each winning sets off once";
    EXPECT_EQ(dump["rewards"]["chest"]["index"], tier) << "the tier's chest opens, to pay when collected";
    ASSERT_TRUE(run.Run(kChest));

    // The reward particles fly one batch at a time once popups may show again.
    ASSERT_TRUE(run.Run("wait 12\n"));
    dump = run.Dump();
    EXPECT_TRUE(dump["rozerov"].is_null());
    EXPECT_TRUE(dump["progression"]["rewardsInFlight"].empty());
    EXPECT_EQ(dump["scenes"], Json::array({"MainGame"}));
    EXPECT_EQ(dump["jackpot"]["minigame"], "none");
    EXPECT_EQ(dump["variables"]["PlayerGems"], gemsBefore + paid["gems"]);
    // The experience won may bring a new level, whose popup holds the table until it is closed.
    if (dump["ui"]["openPanels"] == Json::array({"Popups/LevelUp"})) {
        ASSERT_TRUE(run.Run("click Popups/LevelUp/Panel/Continue\nwait 1.5\n"));
        dump = run.Dump();
    }
    EXPECT_EQ(dump["variables"]["GamePlayPause"], false) << dump["ui"].dump();
    const double after = dump["table"]["pusherZ"].get<double>();
    ASSERT_TRUE(run.Run("wait 0.5\n"));
    EXPECT_NE(run.Dump()["table"]["pusherZ"].get<double>(), after) << "the table moves again";
}

// An ad that fails leaves the popup open with the paid play-again in its place; the ball is
// not played and nothing is charged.
TEST_F(JackpotVisitTest, AFailedAdOffersThePaidPlayAgainInstead) {
    ASSERT_TRUE(run.Run(std::string("ads fail\n") + kPlay));
    Json dump = Ball("0.1");
    ASSERT_EQ(dump["rozerov"]["endPopup"]["playAgain"]["kind"], "ad");
    const int rounds = dump["rozerov"]["rounds"].get<int>();
    ASSERT_TRUE(run.Run(std::string(kPlayAgainAd) + "wait 0.5\n"));
    dump = run.Dump();
    EXPECT_EQ(dump["rozerov"]["state"], "ended");
    EXPECT_EQ(dump["rozerov"]["rounds"], rounds);
    EXPECT_EQ(dump["rozerov"]["endPopup"]["playAgain"]["kind"], "paid");
    EXPECT_EQ(dump["variables"]["PlayerGems"], 100);
    ASSERT_TRUE(run.Run(std::string(kPlayAgainPaid) + "wait 0.5\n"));
    EXPECT_EQ(run.Dump()["rozerov"]["rounds"], rounds + 1);
}

// The back key on the board asks whether to quit, above the board where the player can
// answer; No goes back to the board, still frozen underneath.
TEST_F(JackpotVisitTest, TheBackKeyOnTheBoardAsksAboveIt) {
    ASSERT_TRUE(run.Run(std::string(kPlay) + "wait 2\nkey back\nwait 1\n"));
    ASSERT_FALSE(run.Dump()["ui"]["dialogue"].is_null());
    ASSERT_TRUE(run.Run("click Popups/Dialogue/Panel/Buttons/No\nwait 1\n"));
    const Json dump = run.Dump();
    EXPECT_TRUE(dump["ui"]["dialogue"].is_null()) << "the answer reached the dialogue, not the board under it";
    EXPECT_EQ(dump["rozerov"]["state"], "waiting");
    EXPECT_EQ(dump["variables"]["GamePlayPause"], true);
}

// A visit cut short by the game's end loses nothing: quit under the board before any ball
// ended and the next start gives the jackpot back; quit at the end popup and it pays what
// the ball won and the chest tier reached.
TEST(JackpotVisitCutShortTest, TheNextStartGivesTheJackpotBackOrPaysWhatWasWon) {
    for (const bool played : {false, true}) {
        SCOPED_TRACE(played ? "quit at the end popup" : "quit before the first ball");
        engine::test::TempFolder saves;
        const game::GameConfig config = SavedIn(saves);
        Json before;
        {
            VisitRun run(config);
            ASSERT_TRUE(run.Run(std::string("wait 5\nset JackpotFilledValue 50\nwait 1\n") + kPlay + "wait 2\n"));
            if (played) {
                ASSERT_TRUE(run.Run(std::string("rozerov release 0.3\n") + kFall));
            }
            before = run.Dump();
            run.Quit();
        }
        VisitRun again(config);
        // The start-up, then the rewards' particles, one batch after another.
        ASSERT_TRUE(again.Run("wait 12\n"));
        if (played) {
            ASSERT_FALSE(again.Dump()["rewards"]["chest"].is_null()) << "the tier's chest opens";
            ASSERT_TRUE(again.Run(std::string(kChest) + "wait 12\n"));
        }
        const Json after = again.Dump();
        EXPECT_TRUE(after["rozerov"].is_null());
        EXPECT_EQ(after["jackpot"]["counter"], played ? 0 : 50);
        EXPECT_TRUE(after["progression"]["rewardsInFlight"].empty());
        std::map<std::string, int> paid;
        if (played) {
            paid = ByKind(before["rozerov"]["winnings"]);
            for (const auto& [kind, amount] : ByKind(before["rozerov"]["endPopup"]["cards"][0]["rewards"])) {
                paid[kind] += amount;
            }
        }
        const Json& was = before["variables"];
        const Json& is = after["variables"];
        EXPECT_EQ(is["PlayerGems"], was["PlayerGems"].get<int>() + paid["gems"]) << "gems come only from the visit";
        // The table wins coins of its own meanwhile.
        EXPECT_GE(is["PlayerCoins"].get<int>(), was["PlayerCoins"].get<int>() + paid["coin"]);
    }
}


// A chest is owed until it is collected: one still on screen when the game quits opens
// again at the next start and pays then, once.
TEST(JackpotVisitCutShortTest, AChestLeftOnScreenOpensAgainAtTheNextStartAndPaysOnce) {
    engine::test::TempFolder saves;
    const game::GameConfig config = SavedIn(saves);
    Json before;
    {
        VisitRun run(config);
        ASSERT_TRUE(run.Run("wait 6\nchest 2\nwait 1\n"));
        before = run.Dump();
        ASSERT_EQ(before["rewards"]["chest"]["index"], 2);
        run.Quit();
    }
    {
        VisitRun again(config);
        ASSERT_TRUE(again.Run("wait 7\n"));
        const Json reopened = again.Dump()["rewards"]["chest"];
        ASSERT_FALSE(reopened.is_null()) << "the chest opens again";
        EXPECT_EQ(reopened["index"], 2);
        ASSERT_TRUE(again.Run(std::string(kChest) + "wait 4\n"));
        again.Quit();
    }
    VisitRun third(config);
    ASSERT_TRUE(third.Run("wait 7\n"));
    const Json after = third.Dump();
    EXPECT_TRUE(after["rewards"]["chest"].is_null()) << "a collected chest is not owed any more";
    EXPECT_EQ(after["variables"]["PlayerGems"], before["variables"]["PlayerGems"].get<int>() + 15);
}

}  // namespace
}  // namespace app
