#include "ManagerScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Services.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/IntGameEvent.h"
#include "game/powerups/PowerUpScript.h"
#include "game/scenes/GameSession.h"
#include "game/scenes/SceneCatalog.h"
#include "game/services/IPowerUps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game::test {
namespace {

// An effect that runs until the test lets it end.
class HeldEffect final : public engine::ComponentOf<HeldEffect, PowerUpScript> {
public:
    bool finish = false;
    int plays = 0;

    void Play(engine::Action<> onCompelete) override {
        ++plays;
        finish = false;
        Run(std::move(onCompelete), Hold());
    }

private:
    engine::Routine Hold() {
        co_await engine::WaitUntil([this] { return finish; });
        Complete();
    }
};

class PowerUpStartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.Load();
        playing = run.scene().assets().Get<BoolVariable>("PowerupPlaying");
        ASSERT_NE(playing, nullptr);
        PowerUpManager::PowerupActivated->Add(countStarts);
    }
    HeldEffect& Held(int record) {
        engine::GameObject& object = engine::GameObject::Create("Held" + std::to_string(record));
        HeldEffect& effect = object.AddComponent<HeldEffect>();
        run.manager()._powerUps[static_cast<std::size_t>(record)].Script = engine::Ref<PowerUpScript>(effect);
        return effect;
    }

    SaveFolder folder;
    ManagerRun run{folder.path(), At(0)};
    BoolVariable* playing = nullptr;
    int activations = 0;
    engine::Action<> countStarts = engine::Action<>::Of([this] { ++activations; });
};

// Each way in starts its power-up at once and is counted by its path; a shake started from
// the shop or a reward shakes at its strongest and leaves the charge, one won as a coin
// spends it.
TEST_F(PowerUpStartsTest, EveryPathStartsAtOnceAndOnlyTheCoinSpendsTheShakeCharge) {
    auto* charge = run.scene().assets().Get<IntVariable>("ShakePowerUpPower");
    struct Case {
        const char* path;
        std::function<void()> start;
        bool spendsCharge;
    };
    const std::vector<Case> cases = {
        {"coin", [&] { run.scene().assets().Get<IntGameEvent>("PowerUpCollectEvent")->Raise(0); }, true},
        {"reward", [] { engine::Services::Get<IPowerUps>()->ActivatePowerUpFromShop(PowerUpType::Shake); }, false},
        {"shop", [&] { run.manager().StartAsFromShop(0, PowerUpManager::StartPath::Shop); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        run.scene().Run(10.0);  // past the charging pause of the last shake
        charge->NewValue(60);
        const int before = run.Dump()["starts"][c.path];
        const int activated = activations;
        c.start();
        EXPECT_EQ(run.Dump()["starts"][c.path], before + 1);
        EXPECT_EQ(activations, activated + 1);
        EXPECT_EQ(charge->RuntimeValue(), c.spendsCharge ? 0 : 60);
    }
}

// The flag is asked of the effects: one ending leaves it set while another runs, and an
// effect stopped early, which calls no completion, clears it too.
TEST_F(PowerUpStartsTest, ThePlayingFlagFollowsTheEffectsThatRun) {
    HeldEffect& first = Held(1);
    HeldEffect& second = Held(2);
    run.manager().ActivatePowerUp(1);
    run.manager().ActivatePowerUp(2);
    EXPECT_TRUE(playing->RuntimeValue());
    first.finish = true;
    run.scene().Frame();
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(playing->RuntimeValue()) << "the second still runs";
    run.manager().ActivatePowerUp(2);
    EXPECT_EQ(second.plays, 2);
    EXPECT_TRUE(playing->RuntimeValue());
    second.gameObject().SetActive(false);
    EXPECT_FALSE(playing->RuntimeValue()) << "stopped early, without its completion";
    second.gameObject().SetActive(true);
    run.manager().ActivatePowerUp(2);
    EXPECT_TRUE(playing->RuntimeValue());
    run.scene().runtime().scenes().Load(SceneCatalog::kMainGame, engine::LoadSceneMode::Single, false);
    run.scene().Frame();
    EXPECT_FALSE(playing->RuntimeValue()) << "the flag outlives the scene, its effects do not";
}

// The script's way in: a record by its name, started as the shop starts it; a name no record
// has starts nothing.
TEST(PowerUpScriptStartTest, ARecordStartsByItsNameAsTheShopStartsIt) {
    GameConfig config;
    config.dataDir = COINPUSHER_DATA_DIR;
    config.inMemorySettings = true;
    GameSession session(config);
    session.StartAtGameScene();
    EXPECT_TRUE(session.StartPowerUp("BiggerJackpot"));
    EXPECT_TRUE(session.StartPowerUp("CoinTower"));
    EXPECT_FALSE(session.StartPowerUp("Walls"));
    const auto dump = session.StateDump()["powerups"];
    EXPECT_EQ(dump["starts"]["shop"], 2);
    EXPECT_EQ(dump["purchases"], 0);
    EXPECT_TRUE(dump["playing"]);
}

}  // namespace
}  // namespace game::test
