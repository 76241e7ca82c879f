/*
 * Plays power-up effects in a running scene and checks what reaches the table and when an effect
 * reports its end. The fixture watches from two sides: a CoinDroped listener counts drops, and
 * NewOnTable compares the pooler's live list with a remembered copy. Each call moves that copy
 * forward, so an object is reported once and a test has to keep the result it needs. Play is given
 * a callback that counts completions.
 */
#include "EffectScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/powerups/CoinShower.h"
#include "game/powerups/CoinTower.h"
#include "game/powerups/GiantCoinPowerUp.h"
#include "game/powerups/Walls.h"
#include "game/table/CoinDropSystem.h"
#include "game/services/IPowerUps.h"
#include "game/table/ObjectPooler.h"
#include "game/table/PowerUpCoin.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace game::test {
namespace {

class EffectCoinsTest : public EffectScene {
protected:
    void SetUp() override {
        EffectScene::SetUp();
        dropped = engine::Action<>::Of([this] { ++coinsDropped; });
        CoinDropSystem::CoinDroped->Add(dropped);
        // Objects already on the table are taken as known, so the first NewOnTable reports only
        // what came after the set-up.
        Remember();
    }
    // The objects put on the table since the last call, in the order they came.
    std::vector<RuntimeDroppableData> NewOnTable() {
        std::vector<RuntimeDroppableData> fresh;
        for (const RuntimeDroppableData& entry : **ObjectPooler::RuntimeDroppableData) {
            if (std::find(known.begin(), known.end(), entry) == known.end()) fresh.push_back(entry);
        }
        Remember();
        return fresh;
    }
    // A copy, not a reference: the pooler's list keeps changing while this one must stand still.
    void Remember() { known = **ObjectPooler::RuntimeDroppableData; }

    engine::Action<> dropped;
    int coinsDropped = 0;
    DroppableDataList known;
    int completions = 0;
};

// _amount + 1 coins, through the drop system, the last within executeTime.
TEST_F(EffectCoinsTest, AShowerDropsAmountPlusOneSilverCoins) {
    CoinShower& shower = Effect<CoinShower>();
    shower.Play(Counting(completions));
    ASSERT_TRUE(RunUntil([&shower] { return !shower.IsRunning(); }, shower.executeTime + 1.0));
    EXPECT_EQ(coinsDropped, shower._amount + 1);
    EXPECT_EQ(completions, 1);
    for (const RuntimeDroppableData& coin : NewOnTable()) EXPECT_EQ(coin.Type, ObjectType::SilverCoin);
}

// One coin a frame, each where its marker is, raised by the offset.
TEST_F(EffectCoinsTest, ATowerPutsACoinAtEachMarkerInOrder) {
    CoinTower& tower = Effect<CoinTower>();
    const std::vector<engine::GameObject*>& markers = tower._coinTowerSample->children();
    ASSERT_FALSE(markers.empty());
    tower.Play(Counting(completions));
    // The table is read before the frame is run, so Play itself has to put down the first coin,
    // and each later coin takes one Frame. With three markers the coins come from Play, frame one
    // and frame two, and the tower must have finished by the end of frame three.
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const std::vector<RuntimeDroppableData> fresh = NewOnTable();
        ASSERT_EQ(fresh.size(), 1u) << "marker " << i;
        const glm::vec3 expected = markers[i]->transform().position() + glm::vec3(0.0f, tower._ySpawnOffset, 0.0f);
        const glm::vec3 placed = fresh.front().GameObject->transform().position();
        EXPECT_NEAR(placed.x, expected.x, 1e-4f) << "marker " << i;
        EXPECT_NEAR(placed.y, expected.y, 1e-4f) << "marker " << i;
        EXPECT_NEAR(placed.z, expected.z, 1e-4f) << "marker " << i;
        scene.Frame();
    }
    EXPECT_FALSE(tower.IsRunning());
    EXPECT_EQ(completions, 1);
}

// Over our pile, not in front of the table.
TEST_F(EffectCoinsTest, TheGiantCoinComesDownOverThePile) {
    GiantCoinPowerUp& giant = Effect<GiantCoinPowerUp>();
    giant.Play(Counting(completions));
    // No frame has run since Play, so the effect has to complete inside Play itself. For the same
    // reason the position below can be compared exactly: physics has not moved the coin yet.
    EXPECT_EQ(completions, 1);
    const std::vector<RuntimeDroppableData> fresh = NewOnTable();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh.front().Type, ObjectType::GiantCoin);
    EXPECT_EQ(fresh.front().GameObject->transform().position(), giant._spawnPoint);
    scene.Run(3.0);
    EXPECT_TRUE(fresh.front().GameObject->activeSelf()) << "it lands on the table and stays";
}

// Names each power-up's icon after its number.
class IconNames final : public engine::ComponentOf<IconNames>, public IPowerUps {
public:
    // Registered as the IPowerUps service, so code that asks that service for an icon gets the
    // names made here.
    void Awake() override { engine::Services::Register<IPowerUps>(*this); }
    void ActivatePowerUpFromShop(PowerUpType) override {}
    std::string Icon(PowerUpType type) const override { return "icon_" + std::to_string(static_cast<int>(type)); }
};

// A token handed out for a power-up shows that power-up's icon, whatever it showed before.
TEST_F(EffectCoinsTest, APowerUpTokenShowsItsPowerUpsIcon) {
    engine::GameObject::Create("PowerUps").AddComponent<IconNames>();
    CoinDropSystem& drop = *Effect<CoinTower>()._dropSystem.Get();
    // Two types in turn: a token that kept the first icon would fail on the second.
    for (const PowerUpType type : {PowerUpType::CoinTower, PowerUpType::SideWalls}) {
        drop.SpawnCoin(type);
        const std::vector<RuntimeDroppableData> fresh = NewOnTable();
        ASSERT_EQ(fresh.size(), 1u);
        const auto* token = fresh.front().GameObject->GetComponent<PowerUpCoin>();
        ASSERT_NE(token, nullptr);
        ASSERT_NE(token->_icon.Get(), nullptr);
        EXPECT_EQ(token->_icon->sprite, "icon_" + std::to_string(static_cast<int>(type)));
    }
}

// While the game is paused the walls do not move and no coin comes; the time paused adds
// to the effect's length.
TEST_F(EffectCoinsTest, ThePauseFreezesTheWallsTheShowerAndTheTower) {
    // progress gives the wall height or the coin count as one number, so the same checks serve all
    // three effects.
    struct Case {
        std::string name;
        PowerUpScript* effect;
        std::function<double()> progress;
    };
    Walls& walls = Effect<Walls>();
    const std::vector<Case> cases = {
        {"walls", &walls, [&walls] { return static_cast<double>(walls.Height()); }},
        {"shower", &Effect<CoinShower>(), [this] { return static_cast<double>(coinsDropped); }},
        {"tower", &Effect<CoinTower>(), [this] { return static_cast<double>(coinsDropped); }},
    };
    for (const Case& c : cases) {
        coinsDropped = 0;
        // The pause is set before Play, because an unpaused tower puts down its first coin inside
        // Play and the count would no longer be 0.
        pause->SetTrue();
        c.effect->Play(Counting(completions));
        scene.Run(2.0);
        EXPECT_EQ(c.progress(), 0.0) << c.name;
        // Two seconds of pause must not use up the effect: it is still running and makes progress
        // once the pause ends.
        EXPECT_TRUE(c.effect->IsRunning()) << c.name;
        pause->SetFalse();
        scene.Run(0.5);
        EXPECT_GT(c.progress(), 0.0) << c.name;
        // Switched off and on between cases: the shower and the tower share coinsDropped, so coins
        // from a shower still running would count as the tower's progress.
        c.effect->gameObject().SetActive(false);
        c.effect->gameObject().SetActive(true);
    }
}

}  // namespace
}  // namespace game::test
