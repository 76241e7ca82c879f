#include "SessionSnapshot.h"
#include "tests/engine/platform/TempFolder.h"

#include "engine/core/ObjectQueries.h"
#include "engine/core/Runtime.h"
#include "game/foundation/AssetRegistry.h"
#include "game/foundation/BoolVariable.h"
#include "game/powerups/AdsOfferButtons.h"
#include "game/powerups/PowerUpManager.h"
#include "game/scenes/AutoPlayer.h"
#include "game/scenes/GameSession.h"
#include "game/services/DialoguePopup.h"
#include "game/services/ServiceCalls.h"
#include "game/startup/MainLoadingManager.h"
#include "game/ui/GeneralPopupsManager.h"
#include "game/ui/UiManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A headless run of the real game on a save folder of its own, with the real settings file,
// as the command line starts it: a guest who answers the first-run popups, playing by autoplay.
class SessionRun {
public:
    explicit SessionRun(const std::filesystem::path& saves) {
        GameConfig config;
        config.dataDir = COINPUSHER_DATA_DIR;
        config.saveDir = saves;
        config.accountAnswer = AccountStatus::Guest;
        config.answerPanels = true;
        session_ = std::make_unique<GameSession>(config);
        session_->Start();
        session_->SetAutoplay(true);
    }

    GameSession& session() { return *session_; }
    // Frames until the start-up has handed over to the table; whether it did within `seconds`.
    bool ReachPlay(double seconds = 30.0) {
        for (double played = 0.0; played < seconds; played += kFrame) {
            if (session_->Playing()) return true;
            session_->Frame(kFrame);
        }
        return session_->Playing();
    }
    void Play(double seconds) { session_->runtime().RunFor(seconds, kFrame); }
    SessionSnapshot Snapshot() const { return SessionSnapshot::Of(session_->StateDump()); }

private:
    std::unique_ptr<GameSession> session_;
};

// The autoplayer waits for the table: nothing is tapped while the loading scene is up.
TEST(WholeSessionTest, TheAutoplayerTapsNothingDuringTheLoadingScene) {
    engine::test::TempFolder saves;
    SessionRun run(saves.path());
    ASSERT_TRUE(run.ReachPlay());
    EXPECT_EQ(engine::FindObjectOfType<AutoPlayer>()->Taps(), 0);
    run.Play(3.0);
    EXPECT_GT(engine::FindObjectOfType<AutoPlayer>()->Taps(), 0);
}

// A question the game asks (here the rate-the-game one, which comes at level 5) holds the
// game paused: the autoplayer backs out of it and plays on, as a player would.
TEST(WholeSessionTest, TheAutoplayerBacksOutOfAQuestionAndPlaysOn) {
    engine::test::TempFolder saves;
    SessionRun run(saves.path());
    ASSERT_TRUE(run.ReachPlay());
    DialoguePopup question;
    question.message_key = "dialog_popup_like_game_message";
    question.activeCloseBtn = false;
    question.activeYesNoBtn = true;
    question.gamePlayPause = true;
    GeneralPopupsManager::Instance()->OpenDialoguePopup(question);
    run.Play(2.0);
    EXPECT_FALSE(GeneralPopupsManager::Instance()->VisibleDialogue());
    const int taps = engine::FindObjectOfType<AutoPlayer>()->Taps();
    run.Play(2.0);
    EXPECT_GT(engine::FindObjectOfType<AutoPlayer>()->Taps(), taps);
}

// Start from the loading scene on a fresh save folder, play two minutes, quit through the
// interface, start again: the same level, the coins within what the generator refills, the
// same table give or take the objects in motion at the quit, and the same prizes.
TEST(WholeSessionTest, QuittingAndComingBackFindsTheSameGame) {
    engine::test::TempFolder saves;
    SessionSnapshot before;
    {
        SessionRun run(saves.path());
        ASSERT_TRUE(run.ReachPlay());
        run.Play(120.0);
        before = run.Snapshot();
        engine::FindObjectOfType<UiManager>()->CloseTheApplication();
        EXPECT_TRUE(run.session().runtime().QuitRequested());
    }
    SessionRun again(saves.path());
    ASSERT_TRUE(again.ReachPlay());
    const SessionSnapshot after = again.Snapshot();
    SCOPED_TRACE("before: " + before.Describe() + "; after: " + after.Describe());
    EXPECT_GT(before.level, 0);
    EXPECT_EQ(after.level, before.level);
    EXPECT_GE(after.coins, before.coins);
    EXPECT_LE(after.coins, before.coins + before.generatorCapacity);
    EXPECT_LE(std::abs(after.tableObjects - before.tableObjects), 2);
    EXPECT_EQ(after.prizes, before.prizes);
}

// The restart of the game runs the whole start-up again and comes back to a playing table
// with the state just saved.
TEST(WholeSessionTest, ARestartRunsTheStartUpAgainAndComesBackToTheSameTable) {
    engine::test::TempFolder saves;
    SessionRun run(saves.path());
    ASSERT_TRUE(run.ReachPlay());
    run.Play(30.0);
    const SessionSnapshot before = run.Snapshot();
    auto* assets = run.session().runtime().FindModule<AssetRegistry>();
    ServiceCalls::RestartTheGame(assets->Get<BoolVariable>("GamePlayPause"));
    run.Play(0.1);
    EXPECT_TRUE(MainLoadingManager::Loading());
    ASSERT_TRUE(run.ReachPlay());
    const SessionSnapshot after = run.Snapshot();
    SCOPED_TRACE("before: " + before.Describe() + "; after: " + after.Describe());
    EXPECT_EQ(after.level, before.level);
    EXPECT_GE(after.coins, before.coins);
    EXPECT_LE(std::abs(after.tableObjects - before.tableObjects), 2);
    EXPECT_EQ(after.prizes, before.prizes);
    run.Play(3.0);
    EXPECT_EQ(run.session().StateDump()["scenes"], nlohmann::json::array({"MainGame"}));
}

// Taking offers, the autoplayer presses an offer button once it is shown, and only then: with
// every button hidden it taps the table and starts no ad.
TEST(WholeSessionTest, TheAutoplayerTakesAShownOfferAndNothingWhenNoneIsShown) {
    engine::test::TempFolder saves;
    SessionRun run(saves.path());
    ASSERT_TRUE(run.session().SetAds("complete"));
    run.session().SetAutoplayOffers(true);
    ASSERT_TRUE(run.ReachPlay());
    // The ads go live a few seconds after start.
    run.Play(6.0);
    const AutoPlayer& player = *engine::FindObjectOfType<AutoPlayer>();
    PowerUpManager& powerUps = *PowerUpManager::Instance();
    const auto hideAll = [] {
        for (AdsOfferButtons* button : engine::FindObjectsOfType<AdsOfferButtons>()) button->gameObject().SetActive(false);
    };
    hideAll();
    const int adStarts = powerUps.Dump()["starts"]["ad"];
    const int presses = player.Presses(AutoPlayer::Offer::PowerUp);
    const int taps = player.Taps();
    for (int frame = 0; frame < 120; ++frame) {
        hideAll();
        run.Play(kFrame);
    }
    EXPECT_EQ(player.Presses(AutoPlayer::Offer::PowerUp), presses);
    EXPECT_EQ(powerUps.Dump()["starts"]["ad"], adStarts);
    EXPECT_GT(player.Taps(), taps);

    // Not every power-up has an offer button.
    const auto offer = std::find_if(powerUps._powerUpsButtons.begin(), powerUps._powerUpsButtons.end(),
                                    [](const engine::Ref<AdsOfferButtons>& button) { return bool(button); });
    ASSERT_NE(offer, powerUps._powerUpsButtons.end());
    (*offer)->gameObject().SetActive(true);
    (*offer)->Initialize(30.0f);
    run.Play(2.0);
    EXPECT_GT(player.Presses(AutoPlayer::Offer::PowerUp), presses);
    EXPECT_EQ(player.LastOffer(), AutoPlayer::Offer::PowerUp);
    EXPECT_GT(powerUps.Dump()["starts"]["ad"], adStarts);
}

}  // namespace
}  // namespace game::test
