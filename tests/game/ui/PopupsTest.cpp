/*
 * Opens the popups of a built interface scene, presses their buttons and checks what is visible,
 * which callbacks ran and whether the gameplay pause is held. Dialogues go in through scene.Open
 * and reward popups through the IGeneralPopups service; results are read back by object path.
 * Calls objects count how often an action ran, so a test can tell one button's action from
 * another's. Each test builds its own InterfaceScene first, because the service lookup and the
 * paths need one.
 */
#include "InterfaceScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestDriver.h"
#include "game/services/IGeneralPopups.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ButtonUi.h"
#include "game/ui/GamePlayPauseHolds.h"
#include "game/ui/GeneralPopupsManager.h"
#include "game/ui/PopUp.h"
#include "game/ui/UiManager.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// Callbacks, icon and picture stay unset here, so a test attaches just what it checks. The
// replacement "60" is the text the message test later searches for.
DialoguePopup Dialogue(bool close, bool yesNo, bool confirm, bool pause = false) {
    DialoguePopup dialogue;
    dialogue.title_key = "dialog_popup_quit_game_title";
    dialogue.message_key = "dialog_popup_not_have_coins_message_2";
    dialogue.localizationReplaceStrings = {"60"};
    dialogue.activeCloseBtn = close;
    dialogue.activeYesNoBtn = yesNo;
    dialogue.activeConfirmBtn = confirm;
    dialogue.confirmBtnText_key = "ok_button";
    dialogue.gamePlayPause = pause;
    return dialogue;
}

// The looked-up pointer is dereferenced unchecked, so a caller needs an InterfaceScene standing
// before it calls this.
IGeneralPopups& Popups() { return *engine::Services::Get<IGeneralPopups>(); }

// The first row of flags is what the dialogue asks for, the second what must then be visible.
// Close needs no expected flag because it is compared with its own request, while row stands for
// the container of Yes, No and Confirm.
struct ButtonsCase {
    const char* name;
    bool close, yesNo, confirm;
    bool row, yes, confirmShown;
};

class DialogueButtonsTest : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(DialogueButtonsTest, ShowsTheButtonsAskedFor) {
    const ButtonsCase& c = GetParam();
    InterfaceScene scene;
    scene.Open(Dialogue(c.close, c.yesNo, c.confirm));
    EXPECT_TRUE(scene.Active(InterfaceScene::kDialogue));
    EXPECT_EQ(scene.Active(InterfaceScene::kClose), c.close);
    EXPECT_EQ(scene.Active(InterfaceScene::kButtonRow), c.row);
    EXPECT_EQ(scene.Active(InterfaceScene::kYes), c.yes);
    // One request flag turns on both answers, so No is held to the same expected value as Yes.
    EXPECT_EQ(scene.Active(InterfaceScene::kNo), c.yes);
    EXPECT_EQ(scene.Active(InterfaceScene::kConfirm), c.confirmShown);
}

// CloseOnly expects the row hidden, which shows that the close button lies outside it. ConfirmOnly
// expects the row shown with Yes and No hidden, so the container and its buttons are switched
// separately. The lambda turns each case's name into the test's suffix, so names must stay unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Dialogue, DialogueButtonsTest,
                         ::testing::Values(ButtonsCase{"CloseOnly", true, false, false, false, false, false},
                                           ButtonsCase{"ConfirmOnly", false, false, true, true, false, true},
                                           ButtonsCase{"YesNoOnly", false, true, false, true, true, false},
                                           ButtonsCase{"All", true, true, true, true, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// One scene serves all four passes, so a dialogue closed by one button must also open again
// complete for the next.
TEST(DialogueTest, EachButtonClosesTheDialogueAndRunsOnlyItsOwnAction) {
    InterfaceScene scene;
    for (const char* button : {InterfaceScene::kClose, InterfaceScene::kYes, InterfaceScene::kNo,
                               InterfaceScene::kConfirm}) {
        // Made anew for each button so the counts start at zero: the pressed one must reach 1 and
        // the other three stay at 0.
        Calls close, yes, no, confirm;
        DialoguePopup dialogue = Dialogue(true, true, true, true);
        dialogue.onCloseBtnAction = close.action;
        dialogue.onYesBtnAction = yes.action;
        dialogue.onNoBtnAction = no.action;
        dialogue.onConfirmBtnAction = confirm.action;
        scene.Open(dialogue);
        EXPECT_TRUE(scene.pause().RuntimeValue()) << button;
        ASSERT_TRUE(scene.Click(button)) << button;
        // As a string_view the comparisons below compare characters; two const char pointers would
        // compare addresses.
        const std::string_view pressed = button;
        EXPECT_EQ(close.count, pressed == InterfaceScene::kClose ? 1 : 0) << button;
        EXPECT_EQ(yes.count, pressed == InterfaceScene::kYes ? 1 : 0) << button;
        EXPECT_EQ(no.count, pressed == InterfaceScene::kNo ? 1 : 0) << button;
        EXPECT_EQ(confirm.count, pressed == InterfaceScene::kConfirm ? 1 : 0) << button;
        EXPECT_FALSE(scene.Active(InterfaceScene::kDialogue)) << button;
        EXPECT_FALSE(scene.pause().RuntimeValue()) << button;
    }
}

TEST(DialogueTest, ShowsItsTextsIconAndPictureAndAFreshTitleEachTime) {
    // The scene is built in English, which the literal texts expected below depend on.
    InterfaceScene scene(true);
    DialoguePopup dialogue = Dialogue(true, false, true);
    dialogue.headerIcon = IconType::Alert;
    dialogue.image = "ui/picture_chest";
    scene.Open(dialogue);
    EXPECT_EQ(scene.Text("Popups/Dialogue/Panel/Body/Title"), "Quit Game");
    // Searches for the inserted number alone, so rewording the message does not break the test.
    EXPECT_NE(scene.Text("Popups/Dialogue/Panel/Body/Message").find("60"), std::string::npos)
        << "the replacement takes the # of the text";
    EXPECT_EQ(scene.Text("Popups/Dialogue/Panel/Buttons/Confirm/Label"), "OK");
    ASSERT_TRUE(scene.Active("Popups/Dialogue/Panel/HeaderIcon"));
    EXPECT_EQ(engine::GameObject::Find("Popups/Dialogue/Panel/HeaderIcon")->GetComponent<engine::Image>()->sprite(),
              "ui/icon_alert");
    EXPECT_TRUE(scene.Active("Popups/Dialogue/Panel/Body/Picture"));

    // Opened over the first dialogue without closing it, and with no icon or picture of its own.
    // Whatever the first one set must therefore be cleared by the opening itself.
    DialoguePopup untitled = Dialogue(true, false, false);
    untitled.title_key.clear();
    scene.Open(untitled);
    EXPECT_EQ(scene.Text("Popups/Dialogue/Panel/Body/Title"), "") << "not the previous dialogue's title";
    EXPECT_FALSE(scene.Active("Popups/Dialogue/Panel/HeaderIcon"));
    EXPECT_FALSE(scene.Active("Popups/Dialogue/Panel/Body/Picture"));
}

TEST(DialoguePauseTest, ADialogueWithoutThePauseLeavesAPauseSetByAnother) {
    InterfaceScene scene;
    // Set directly on the shared value, so no popup owns this pause and closing the dialogue must
    // not clear it.
    scene.pause().SetTrue();
    scene.Open(Dialogue(true, false, false, false));
    ASSERT_TRUE(scene.Click(InterfaceScene::kClose));
    EXPECT_TRUE(scene.pause().RuntimeValue());
}

TEST(DialoguePauseTest, AReopenedDialogueKeepsTheFirstOnesPauseUntilItCloses) {
    InterfaceScene scene;
    scene.Open(Dialogue(true, false, false, true));
    // Replaces the open dialogue with one that asks for no pause. The hold belongs to the dialogue
    // being open, so it must survive the swap and go only with the close.
    scene.Open(Dialogue(true, false, false, false));
    EXPECT_TRUE(scene.pause().RuntimeValue()) << "the dialogue is still open";
    ASSERT_TRUE(scene.Click(InterfaceScene::kClose));
    EXPECT_FALSE(scene.pause().RuntimeValue()) << "nothing is left open to hold it";
}

TEST(DialoguePauseTest, ThePauseHoldsUntilEveryPopupThatAskedForItHasClosed) {
    InterfaceScene scene;
    Calls claim;
    // The two numbers are coins and then gems, so this reward is 10 coins. The reward popup takes
    // a hold of its own, besides the one the dialogue takes next.
    Popups().OpenRewardPopup("reward_popup_title", "reward_popup_message", 10, 0, claim.action);
    scene.Open(Dialogue(true, false, false, true));
    // Gives up the dialogue's hold alone. A plain on/off flag would already let the game run again
    // here, with the reward still on show.
    ASSERT_TRUE(scene.Click(InterfaceScene::kClose));
    EXPECT_TRUE(scene.pause().RuntimeValue()) << "the reward popup still holds it";
    ASSERT_TRUE(scene.Click(InterfaceScene::kClaim));
    EXPECT_FALSE(scene.pause().RuntimeValue());
    EXPECT_EQ(claim.count, 1);
}

TEST(RewardPopupTest, TheClaimIsNotAlsoOnTheDialoguesNoButton) {
    InterfaceScene scene;
    Calls no, claim;
    DialoguePopup question = Dialogue(false, true, false);
    question.onNoBtnAction = no.action;
    // The question and the reward are open together, each with its own action, so a shared button
    // handler would show up as a claim counted on No.
    scene.Open(question);
    Popups().OpenRewardPopup("reward_popup_title", "reward_popup_message", 0, 5, claim.action);
    ASSERT_TRUE(scene.Click(InterfaceScene::kNo));
    EXPECT_EQ(no.count, 1);
    EXPECT_EQ(claim.count, 0) << "saying no to a question claims no reward";
    EXPECT_TRUE(scene.popups().IsRewardPopupShown());
    ASSERT_TRUE(scene.Click(InterfaceScene::kClaim));
    EXPECT_EQ(claim.count, 1);
    EXPECT_FALSE(scene.popups().IsRewardPopupShown());
}

TEST(DialogueTest, ADialogueReplacedWhileOpenIsDismissed) {
    InterfaceScene scene;
    Calls first, second;
    DialoguePopup question = Dialogue(false, true, false);
    // The question shows no close button, yet its close action is the one told of the dismissal.
    // Code that waits for an answer should set it even when the button is hidden.
    question.onCloseBtnAction = first.action;
    scene.Open(question);
    DialoguePopup notice = Dialogue(true, false, false);
    notice.onCloseBtnAction = second.action;
    scene.Open(notice);
    EXPECT_EQ(first.count, 1) << "whoever waits for the first answer hears it was dismissed";
    EXPECT_EQ(second.count, 0);
    EXPECT_TRUE(scene.Active(InterfaceScene::kDialogue));
}

TEST(RewardPopupTest, ARewardReplacedWhileOnShowIsClaimedFirst) {
    InterfaceScene scene;
    Calls first, second;
    // The second call finds this reward unclaimed and must run its action at once, or the player
    // would lose it. The later click then belongs to the second reward alone, so the first count
    // stays at 1.
    Popups().OpenRewardPopup("reward_popup_title", "reward_popup_message", 10, 0, first.action);
    Popups().OpenRewardPopup("reward_popup_title", "reward_popup_message", 0, 3, second.action);
    EXPECT_EQ(first.count, 1);
    ASSERT_TRUE(scene.Click(InterfaceScene::kClaim));
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 1);
}

TEST(RewardPopupTest, ShowsOnlyTheItemsThatAreGiven) {
    InterfaceScene scene;
    // Zero coins hide the coin item, while 50 gems show theirs with the amount as its text. The
    // empty action shows that a reward can open without a claim callback.
    Popups().OpenRewardPopup("reward_popup_title", "reward_popup_message", 0, 50, {});
    scene.Settle();
    EXPECT_FALSE(scene.Active("Popups/RewardPopup/Panel/Items/Coins"));
    ASSERT_TRUE(scene.Active("Popups/RewardPopup/Panel/Items/Gems"));
    EXPECT_EQ(scene.Text("Popups/RewardPopup/Panel/Items/Gems/Value"), "50");
    EXPECT_TRUE(scene.pause().RuntimeValue());
}

TEST(OverlayTest, LoadingAndNoInternetShowAndHide) {
    InterfaceScene scene;
    Popups().OpenLoading(true);
    EXPECT_TRUE(scene.Active("Popups/LoadingOverlay"));
    // The driver reports false when the press does not get through, so this checks the blocking
    // and not just the overlay's visibility.
    EXPECT_FALSE(engine::UiTestDriver::Click("MainInterface/BottomBar/Leaderboard")) << "the overlay blocks";
    Popups().OpenLoading(false);
    EXPECT_FALSE(scene.Active("Popups/LoadingOverlay"));
    Popups().OpenIntenetError();
    EXPECT_TRUE(scene.Active("Popups/NoInternet"));
}

// The rating popup, a PopUp of the scene: it holds the pause while open and runs the
// callback its close asks for.
TEST(PopUpTest, ClosesWithTheCallbackItsCloseAsksFor) {
    InterfaceScene scene;
    PopUp& popup = *scene.ui()._rateUsPopup;
    scene.ui()._rateUsPanel->SetActive(true);
    Calls main;
    // The first action is the main one, the second is left empty. The pause hold is checked before
    // any frame has run, so it has to be taken inside this call.
    popup.InitializePopUp(main.action, engine::Action<>());
    EXPECT_TRUE(GamePlayPauseHolds::Holds(popup));
    scene.Settle();
    EXPECT_TRUE(popup.IsShown());
    // False picks the second function, which is empty here; it also leaves the object inactive,
    // unlike the default close further down.
    popup.PopUpClose(false);
    EXPECT_EQ(main.count, 0) << "no second function: nothing runs";
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_FALSE(scene.pause().RuntimeValue());

    // The same popup is used again after being deactivated, so initialising must make it active
    // too.
    popup.InitializePopUp(main.action, engine::Action<>());
    popup.PopUpClose();
    EXPECT_EQ(main.count, 1);
    EXPECT_TRUE(popup.gameObject().activeSelf()) << "this close leaves it active at zero scale";
    // Shown and active are separate states: after this close the object is active but does not
    // count as shown.
    EXPECT_FALSE(popup.IsShown());
}

TEST(PopUpTest, ACopyClosesThroughItsOwnButtons) {
    InterfaceScene scene;
    engine::GameObject& panel = *scene.ui()._rateUsPanel;
    // The copy hangs under the same parent as the original, so it gets a name of its own to make
    // its path unambiguous for the click.
    engine::GameObject& copy = engine::Instantiate(panel, panel.transform().parent());
    copy.SetName("RateUsCopy");
    copy.SetActive(true);
    auto* popup = copy.FindChild("Popup")->GetComponent<PopUp>();
    Calls rated;
    popup->InitializePopUp(rated.action, engine::Action<>());
    // Fails if the copied popup still refers to the original's button, in which case a press on
    // the copy would not reach the copy's callback.
    EXPECT_EQ(popup->_mainButton->gameObject().parent(), &popup->gameObject());
    scene.Settle();
    ASSERT_TRUE(scene.Click(copy.Path() + "/Popup/Rate"));
    EXPECT_EQ(rated.count, 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST(ButtonUiTest, APressRunsTheItemsAction) {
    InterfaceScene scene;
    engine::GameObject& item = engine::GameObject::Create("PowerUpItem", engine::GameObject::Find("MainInterface"));
    // The item is put together by hand: a 200 by 200 area to hit, an image, a button and then the
    // ButtonUi that carries the action.
    item.AddComponent<engine::RectTransform>().SetSizeDelta({200.0f, 200.0f});
    item.AddComponent<engine::Image>();
    item.AddComponent<engine::Button>();
    Calls pressed;
    item.AddComponent<ButtonUi>().ButtonFunction = pressed.action;
    scene.Frame();
    ASSERT_TRUE(engine::UiTestDriver::Click("MainInterface/PowerUpItem"));
    EXPECT_EQ(pressed.count, 1);
}

}  // namespace
}  // namespace game::test
