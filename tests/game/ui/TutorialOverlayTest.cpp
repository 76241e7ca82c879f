#include "InterfaceScene.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Settings.h"
#include "engine/ui/RectTransform.h"
#include "game/table/CoinDropSystem.h"
#include "game/table/GameManager.h"

#include <gtest/gtest.h>

#include <string>

namespace game::test {
namespace {

constexpr const char* kOverlay = "TutorialCanvas";
constexpr const char* kHint = "TutorialCanvas/Hint/TextBox/Text";

struct TutorialCase {
    const char* name;
    bool english;
    const char* hint;
    // The coin icon leads the hint on the side the language reads from.
    float iconX;
};

class TutorialOverlayTest : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(TutorialOverlayTest, ShownItHintsInTheLanguageAndDoneItHidesForGood) {
    const TutorialCase& c = GetParam();
    InterfaceScene scene(c.english);
    EXPECT_FALSE(scene.Active(kOverlay));
    GameManager::Instance()->ShowTuturial();
    scene.Frame();
    ASSERT_TRUE(scene.Active(kOverlay));
    EXPECT_EQ(scene.Text(kHint), c.hint);
    const engine::GameObject& icon = *engine::GameObject::Find("TutorialCanvas/Hint/Icon");
    EXPECT_FLOAT_EQ(icon.GetComponent<engine::RectTransform>()->localPosition().x, c.iconX);

    GameManager::Instance()->TuturialDone();
    EXPECT_FALSE(scene.Active(kOverlay));
    EXPECT_EQ(engine::Settings::GetInt(GameManager::kTutorialKey), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TutorialOverlayTest,
    ::testing::Values(TutorialCase{"English", true, "Tap the table to drop a coin", -370.0f},
                      TutorialCase{"Farsi", false, "روی میز بزن تا سکه بیفتد", 370.0f}),
    [](const auto& param) { return std::string(param.param.name); });

// The overlay lies over the table: it must not take the very tap it asks for, and its arrow
// must point where a tap drops a coin.
TEST(TutorialOverlayTapTest, ATapWhereTheArrowPointsDropsACoin) {
    InterfaceScene scene(true);
    GameManager::Instance()->ShowTuturial();
    scene.Frame();
    const engine::GameObject& tip = *engine::GameObject::Find("TutorialCanvas/Arrow/Head8");
    scene.table().input().InjectTouchDown(1, tip.GetComponent<engine::RectTransform>()->screenRect().center());
    scene.table().Run(0.2);
    scene.table().TouchUp(1);
    scene.Frame();
    EXPECT_EQ(scene.table().Find<CoinDropSystem>()->CoinsDropped(), 1);
}

}  // namespace
}  // namespace game::test
