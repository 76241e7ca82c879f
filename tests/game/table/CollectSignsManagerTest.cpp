/*
 * Checks which sign CollectSignsManager shows for a win, what it says, where it flies and how long
 * it stays. A win is raised as an integer event; the manager counts it, picks a sign, plays sounds
 * and sends the sign's label along a free lane. The count lasts for one pusher cycle and starts
 * again when the Dozer raises DozerRestarted. The tests read the result from the labels, the lane
 * indices and CountingSounds.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RtlText.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/ObjectType.h"
#include "game/table/CollectSignsManager.h"
#include "game/table/Dozer.h"
#include "tests/game/table/CountingSounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::test {
namespace {

// Indexed by CollectSignTypes: the fixture pushes the signs in this order and the tests look texts
// up by slot number, so the order must match the enum.
constexpr const char* kTexts[] = {"one", "two", "three", "attack", "xp", "power", "collectable coin", "collectable"};

// The signs manager with a label template (life 1 s), the eight signs, two lanes and a
// pusher, in frames of a tenth of a second.
class CollectSignsManagerTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    CollectSignsManagerTest() {
        runtime.AddModule(std::make_unique<engine::TweenSystem>());
        sounds = &engine::GameObject::Create("Sound").AddComponent<CountingSounds>();
        MakeTemplate();
        engine::GameObject& object = engine::GameObject::Create("CollectSigns");
        // Inactive until the signs, lanes, event and pusher are in place, so the manager is
        // switched on with its data complete.
        object.SetActive(false);
        manager = &object.AddComponent<CollectSignsManager>();
        for (const char* text : kTexts) manager->_signs.push_back(Sign(text));
        manager->_publicActivationSign = Sign("");
        // Lane 0 is at x = -2 and lane 1 at x = 2, both rising from y = 1 to y = 3; the lane test
        // reads these numbers back.
        for (float x : {-2.0f, 2.0f}) manager->_movePositions.push_back({Anchor(x, 1.0f), Anchor(x, 3.0f)});
        manager->_publicActivationMovePosition = {Anchor(0.0f, 2.0f), Anchor(0.0f, 4.0f)};
        manager->_onCoinsCollectEvent = collect;
        manager->_dozer = dozer;
        object.SetActive(true);
    }

    // The signs share this one switched-off object as their eventPopup; the label a sign really
    // shows is reached through its _popup.
    void MakeTemplate() {
        engine::GameObject& root = engine::GameObject::Create("SignTemplate");
        root.SetActive(false);
        auto& label = engine::GameObject::Create("Label", &root).AddComponent<engine::RtlText>();
        auto& popup = root.AddComponent<CollectPopup>();
        popup.life = 1.0f;
        popup.localizes = {label};
        labelTemplate = root;
    }

    CollectSign Sign(const char* text) const {
        CollectSign sign;
        sign.displayText = text;
        sign.eventPopup = labelTemplate;
        return sign;
    }

    static engine::Ref<engine::GameObject> Anchor(float x, float y) {
        engine::GameObject& anchor = engine::GameObject::Create("Anchor");
        anchor.transform().SetPosition({x, y, -3.0f});
        return anchor;
    }

    void Win(ObjectType kind) { collect.Raise(static_cast<int>(kind)); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
    }
    CollectPopup& Label(CollectSignTypes slot) { return *manager->_signs[static_cast<std::size_t>(slot)]._popup; }
    CollectPopup& NormalLabel() { return Label(CollectSignTypes::OneCoin); }
    const std::string& Shown(CollectPopup& label) { return label.localizes.front()->text(); }
    CountingSounds& Sounds() { return *sounds; }

    engine::Runtime runtime;
    IntGameEvent collect{"CollectEvent"};
    Dozer& dozer = engine::GameObject::Create("Pusher").AddComponent<Dozer>();
    engine::Ref<engine::GameObject> labelTemplate;
    CountingSounds* sounds = nullptr;
    CollectSignsManager* manager = nullptr;
};

TEST_F(CollectSignsManagerTest, TheNormalCoinSignEscalatesThroughOnePusherCycleAndStartsAgainWithTheNext) {
    std::vector<std::string> shown;
    // Wins 1 to 4 step through the first four texts and the fifth stays on "attack", so a long run
    // does not spill over into "xp", the next text in the list.
    for (int i = 0; i < 5; ++i) {
        Win(i % 2 ? ObjectType::GoldenCoin : ObjectType::SilverCoin);
        shown.push_back(Shown(NormalLabel()));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three", "attack", "attack"}));
    EXPECT_EQ(Sounds().PlayedCount(SoundEffectType::CollectCoin), 5);
    EXPECT_EQ(Sounds().PlayedCount(SoundEffectType::DoubleCoin), 1) << "on the third coin only";
    EXPECT_TRUE(manager->IsCoinsCounterActive());
    for (CollectSignTypes slot : {CollectSignTypes::TwoCoin, CollectSignTypes::ThreeCoin, CollectSignTypes::CoinAttack}) {
        EXPECT_FALSE(Label(slot).IsShowing()) << "the normal coins share the first sign's label";
    }

    // The restart takes effect without a frame being run: the count goes from 5 to 0, and the next
    // coin, of another normal kind, shows the first text again.
    dozer.DozerRestarted.Raise();
    EXPECT_EQ(manager->NormalCoinsCount(), 0);
    EXPECT_FALSE(manager->IsCoinsCounterActive());
    Win(ObjectType::TrophyCoin);
    EXPECT_EQ(Shown(NormalLabel()), "one");
}

TEST_F(CollectSignsManagerTest, ASpecialWinShowsItsOwnSignAndCountsTowardsTheNextNormalStep) {
    Win(ObjectType::SilverCoin);
    Win(ObjectType::XpCoin);
    EXPECT_TRUE(Label(CollectSignTypes::XpCoin).IsShowing());
    EXPECT_EQ(Shown(Label(CollectSignTypes::XpCoin)), "xp");
    // Third win of the cycle, after silver and xp. The xp coin used up the second step without
    // showing it, so the normal label jumps from "one" to "three" and the double-coin sound plays.
    Win(ObjectType::GiantCoin);
    EXPECT_EQ(Shown(NormalLabel()), "three");
    EXPECT_EQ(Sounds().PlayedCount(SoundEffectType::DoubleCoin), 1);

    struct Case {
        ObjectType kind;
        CollectSignTypes slot;
    };
    for (const Case c : {Case{ObjectType::PowerUpCoin, CollectSignTypes::PowerUpCoin},
                         Case{ObjectType::CollectableCoin, CollectSignTypes::CollectableCollect},
                         Case{ObjectType::Collectable, CollectSignTypes::Collectable}}) {
        Win(c.kind);
        EXPECT_EQ(Shown(Label(c.slot)), kTexts[static_cast<int>(c.slot)]);
    }
    // Silver, xp, giant and the three cases above: 1 + 1 + 1 + 3 = 6.
    EXPECT_EQ(manager->NormalCoinsCount(), 6);
}

TEST_F(CollectSignsManagerTest, ASignTakesTheFirstFreeLaneAndFliesAlongIt) {
    Win(ObjectType::SilverCoin);
    Win(ObjectType::XpCoin);
    EXPECT_EQ(manager->_signs[0].currentMovePositionIndex, 0);
    EXPECT_EQ(manager->_signs[static_cast<int>(CollectSignTypes::XpCoin)].currentMovePositionIndex, 1);
    EXPECT_FLOAT_EQ(Label(CollectSignTypes::XpCoin).transform().position().y, 1.0f) << "at the lane's start";
    Frames(10);
    EXPECT_FLOAT_EQ(Label(CollectSignTypes::XpCoin).transform().position().x, 2.0f);
    EXPECT_FLOAT_EQ(Label(CollectSignTypes::XpCoin).transform().position().y, 3.0f) << "at its end a second later";

    Frames(2);
    EXPECT_FALSE(NormalLabel().IsShowing()) << "its life is over";
    // The labels from the first two wins have outlived their 1 s after 1.2 s, so lane 0 is free
    // again and goes to this sign. The public sign that follows finds lane 0 taken and gets 1.
    Win(ObjectType::PowerUpCoin);
    EXPECT_EQ(manager->_signs[static_cast<int>(CollectSignTypes::PowerUpCoin)].currentMovePositionIndex, 0);

    manager->PublicEventActivation("tower_title");
    EXPECT_EQ(Shown(*manager->_publicActivationSign._popup), "tower_title");
    EXPECT_EQ(manager->_publicActivationSign.currentMovePositionIndex, 1);
}

TEST_F(CollectSignsManagerTest, AShowingSignIsRefreshedWhereItIsAndLivesOnFromThen) {
    Win(ObjectType::SilverCoin);
    Frames(8);
    const glm::vec3 where = NormalLabel().transform().position();
    Win(ObjectType::SilverCoin);
    EXPECT_EQ(Shown(NormalLabel()), "two");
    EXPECT_EQ(NormalLabel().transform().position(), where) << "not sent back to the lane's start";
    // This makes 1.6 s since the first win, past the original life of 1 s, but 0.8 s since the
    // refresh. Three more frames make 1.1 s and end it.
    Frames(8);
    EXPECT_TRUE(NormalLabel().IsShowing()) << "its life began again at the refresh";
    Frames(3);
    EXPECT_FALSE(NormalLabel().IsShowing());
}

TEST_F(CollectSignsManagerTest, AWinOfNoKnownKindIsALogLineAndCountsNothing) {
    // Raised as raw integers, since Win takes an ObjectType. Neither value may reach the count or
    // the coin sound.
    collect.Raise(8);
    collect.Raise(-1);
    EXPECT_TRUE(runtime.LogContains("8 is no kind of table object"));
    EXPECT_EQ(manager->NormalCoinsCount(), 0);
    EXPECT_EQ(Sounds().PlayedCount(SoundEffectType::CollectCoin), 0);
}

}  // namespace
}  // namespace game::test
