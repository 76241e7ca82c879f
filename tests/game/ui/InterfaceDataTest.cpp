/*
 * Measures the built interface for touch size, text wrapping, fit on the screen and mirroring
 * between English and Farsi. The size, wrapping and fit tests open every panel through one helper
 * and then walk the component trees under three root objects, so a newly added part is checked
 * without being named here. The mirroring tests instead look up single parts by path and compare
 * them with a table of expected values per language. Each test builds its own scene, since the
 * language is fixed when the scene is constructed.
 */
#include "InterfaceScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "game/localization/Localize.h"
#include "game/services/IGeneralPopups.h"
#include "game/table/GameManager.h"
#include "game/ui/PopUp.h"
#include "game/ui/UiManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::test {
namespace {

constexpr float kLeastTouchTarget = 130.0f;  // canvas units

// Every panel of the interface open at once, laid out.
void OpenEverything(InterfaceScene& scene) {
    // The dialogue is filled in first but opened last: scene.Open runs the scene for a second,
    // which also gives the reward, rating and tutorial panels opened before it time to come to
    // rest. Measuring earlier could catch a popup still scaling in.
    DialoguePopup dialogue;
    dialogue.title_key = "dialog_popup_quit_game_title";
    dialogue.message_key = "dialog_popup_quit_game_message_1";
    dialogue.activeYesNoBtn = true;
    dialogue.activeConfirmBtn = true;
    dialogue.confirmBtnText_key = "video_button";
    engine::Services::Get<IGeneralPopups>()->OpenRewardPopup("reward_popup_title", "reward_popup_message", 5, 5, {});
    scene.ui()._rateUsPanel->SetActive(true);
    scene.ui()._rateUsPopup->InitializePopUp(engine::Action<>(), engine::Action<>());
    GameManager::Instance()->ShowTuturial();
    scene.Open(dialogue);
}

// A root that cannot be found comes back as a null entry, so callers must check or rely on the
// scene having all three.
std::vector<engine::GameObject*> Interface() {
    std::vector<engine::GameObject*> roots;
    for (const char* root : {"MainInterface", "Popups", "TutorialCanvas"}) {
        roots.push_back(engine::GameObject::Find(root));
    }
    return roots;
}

TEST(InterfaceDataTest, EveryButtonIsAtLeastATouchTargetWide) {
    InterfaceScene scene;
    OpenEverything(scene);
    // The count keeps the test from passing on an empty walk. If a panel failed to open, its
    // buttons would simply not be visited and no size check would fail, but the total would drop
    // below eight.
    int buttons = 0;
    for (engine::GameObject* root : Interface()) {
        ASSERT_NE(root, nullptr);
        for (const engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
            const engine::Rect rect = button->GetComponent<engine::RectTransform>()->rect();
            EXPECT_GE(rect.width(), kLeastTouchTarget) << button->gameObject().Path();
            EXPECT_GE(rect.height(), kLeastTouchTarget) << button->gameObject().Path();
            ++buttons;
        }
    }
    EXPECT_GE(buttons, 8) << "the dialogue's four, the claim, rate and later, the leaderboard";
}

TEST(InterfaceDataTest, EveryLocalizedTextWrapsWithinItsBox) {
    InterfaceScene scene;
    OpenEverything(scene);
    for (engine::GameObject* root : Interface()) {
        for (const Localize* localize : root->GetComponentsInChildren<Localize>(true)) {
            const auto* label = localize->GetComponent<engine::RtlText>();
            // Objects without a label, and keys that give no text in the current language, have
            // nothing to wrap.
            if (!label || localize->GetLocalizedString().empty()) continue;
            EXPECT_TRUE(label->enableWordWrapping()) << localize->gameObject().Path();
        }
    }
}

// Buttons lie inside their parent's box and nothing shown leaves the screen, in both
// languages (Farsi moves and mirrors parts).
class FitTest : public ::testing::TestWithParam<bool> {};

// The scene takes the parameter as its language, so the same walk runs once over each layout.
TEST_P(FitTest, EveryPartLiesOnTheScreenAndEveryButtonInItsBox) {
    InterfaceScene scene(GetParam());
    OpenEverything(scene);
    const engine::Rect screen{{0.0f, 0.0f}, {1080.0f, 1920.0f}};
    // For upright rectangles, two opposite corners inside the outer one put the whole inner one
    // inside.
    const auto inside = [](const engine::Rect& outer, const engine::Rect& inner) {
        return outer.Contains(inner.min()) && outer.Contains(inner.max());
    };
    for (engine::GameObject* root : Interface()) {
        for (const engine::RectTransform* rect : root->GetComponentsInChildren<engine::RectTransform>()) {
            const std::string path = rect->gameObject().Path();
            EXPECT_TRUE(inside(screen, rect->screenRect())) << path;
            const engine::RectTransform* parent = rect->parentRectTransform();
            // Only buttons are held to their parent's box; other parts may overhang it as long as
            // they stay on the screen. A part without a parent rectangle has no box to compare
            // with.
            if (rect->GetComponent<engine::Button>() && parent) {
                EXPECT_TRUE(inside(parent->screenRect(), rect->screenRect())) << path;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, FitTest, ::testing::Values(true, false),
                         [](const auto& param) { return std::string(param.param ? "English" : "Farsi"); });

// The look expected of the top and bottom bars in one language. The x values are local positions,
// measured from the part's parent, so a mirrored part has the same distance with the opposite
// sign.
struct LanguageCase {
    const char* name;
    bool english;
    engine::GridLayoutGroup::Corner counters;
    engine::TextAlignment coinsValue;
    float leaderboardX;
    float coinsIconX;
};

class MirroringTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(MirroringTest, TheHudReadsInTheLanguagesDirection) {
    const LanguageCase& c = GetParam();
    InterfaceScene scene(c.english);
    const engine::GameObject& counters = *engine::GameObject::Find("MainInterface/TopBar/Counters");
    EXPECT_EQ(counters.GetComponent<engine::GridLayoutGroup>()->startCorner(), c.counters);
    const engine::GameObject& coins = *engine::GameObject::Find("MainInterface/TopBar/Counters/Coins/ValueBox/Value");
    EXPECT_EQ(coins.GetComponent<engine::RtlText>()->alignment(), c.coinsValue);
    const engine::GameObject& leaderboard = *engine::GameObject::Find("MainInterface/BottomBar/Leaderboard");
    EXPECT_FLOAT_EQ(leaderboard.GetComponent<engine::RectTransform>()->localPosition().x, c.leaderboardX);
    const engine::GameObject& icon = *engine::GameObject::Find("MainInterface/TopBar/Counters/Coins/Icon");
    EXPECT_FLOAT_EQ(icon.GetComponent<engine::RectTransform>()->localPosition().x, c.coinsIconX);
}

// The dialogue's close button sits in the top corner on the side the language reads from.
TEST_P(MirroringTest, TheDialoguesCloseButtonTakesTheLeadingTopCorner) {
    const LanguageCase& c = GetParam();
    InterfaceScene scene(c.english);
    DialoguePopup dialogue;
    dialogue.message_key = "Leaderboard_loadError";
    dialogue.activeCloseBtn = true;
    scene.Open(dialogue);
    const auto screenRect = [](const char* path) {
        return engine::GameObject::Find(path)->GetComponent<engine::RectTransform>()->screenRect();
    };
    const engine::Rect panel = screenRect("Popups/Dialogue/Panel");
    const engine::Rect close = screenRect(InterfaceScene::kClose);
    EXPECT_TRUE(panel.Contains(close.min()) && panel.Contains(close.max()));
    // The y axis points up. In a panel 1000 high with its centre at 500, the button's lower edge
    // must lie above 500 + 300 = 800, that is, in the top fifth.
    EXPECT_GT(close.min().y, panel.center().y + 0.3f * panel.size.y) << "at the top";
    // The button's centre must lie in the outer 15 percent of the width. For a panel 1000 wide
    // centred on 540, that is beyond 890 on the right or before 190 on the left. Both cannot hold
    // at once, so the check for one language fails on the layout of the other.
    const bool right = close.center().x > panel.center().x + 0.35f * panel.size.x;
    const bool left = close.center().x < panel.center().x - 0.35f * panel.size.x;
    EXPECT_TRUE(c.english ? right : left);
}

// The Farsi row is the English one mirrored: the corner and alignment swap sides, and 440 and -95
// become -440 and 95.
INSTANTIATE_TEST_SUITE_P(
    Languages, MirroringTest,
    ::testing::Values(LanguageCase{"English", true, engine::GridLayoutGroup::Corner::UpperLeft,
                                   engine::TextAlignment::MiddleLeft, 440.0f, -95.0f},
                      LanguageCase{"Farsi", false, engine::GridLayoutGroup::Corner::UpperRight,
                                   engine::TextAlignment::MiddleRight, -440.0f, 95.0f}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game::test
