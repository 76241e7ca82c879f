/*
 * Tests the table manager's answers to three questions: whether the table is full, whether a win
 * may try a random coin, and what a shake sets off. Shakes have two outputs, collected in two
 * vectors: stages come from a listener on the camera event, haptic pulses from a device service.
 * Time passes only through the runtime, so the cooldown is checked at chosen moments.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/IntGameEvent.h"
#include "game/table/ObjectPooler.h"
#include "game/table/TableManager.h"
#include "engine/core/Services.h"
#include "game/services/IDeviceServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::test {
namespace {

class RecordingDevice final : public engine::ComponentOf<RecordingDevice>, public IDeviceServices {
public:
    explicit RecordingDevice(std::vector<HapticType>& pulses) : pulses_(pulses) {}
    // Registered under the interface, which is how the manager gets to it; the fixture never hands
    // it a pointer. SetUp therefore makes the device before the table manager.
    void Awake() override { engine::Services::Register<IDeviceServices>(*this); }
    bool IsInternetReachable() override { return true; }
    void SetScreenNeverSleeps() override {}
    void PlayHaptic(HapticType type) override { pulses_.push_back(type); }

private:
    std::vector<HapticType>& pulses_;
};

class TableManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject::Create("Device").AddComponent<RecordingDevice>(pulses);
        cameraShake.RegisterFunction(engine::Action<int>::Of([this](int stage) { stages.push_back(stage); }));
        table = &engine::GameObject::Create("TableManager").AddComponent<TableManager>();
        table->_cameraShake = cameraShake;
        table->_vibrationMute = vibrationMute;
    }

    engine::Runtime runtime;
    IntGameEvent cameraShake{"CameraShakeEvent"};
    BoolVariable vibrationMute{"VibrationMute", false};
    std::vector<int> stages;
    std::vector<HapticType> pulses;
    TableManager* table = nullptr;
};

TEST_F(TableManagerTest, TheTableIsFullFromNinetySixActiveObjects) {
    DroppableDataList& active = **ObjectPooler::RuntimeDroppableData;
    // Resizing adds blank entries with no objects behind them, which will do because fullness
    // depends on the number of entries: 95 is not full, 96 is.
    active.resize(95);
    EXPECT_FALSE(table->IsTableFullOfCoins());
    active.resize(96);
    EXPECT_TRUE(table->IsTableFullOfCoins());
}

TEST_F(TableManagerTest, WinsWithinTheCooldownDoNotTryARandomCoin) {
    table->_randomSpawnCooldown = 5.0f;
    // One step more than the 5 s cooldown, so rounding in the summed frame times cannot leave the
    // timer just short of it.
    runtime.RunFor(5.1, 0.1f);
    table->SpawnRandomCoins();
    EXPECT_FLOAT_EQ(table->RandomSpawnTimer(), 0.0f) << "the first win past the cooldown resets the timer";
    runtime.Frame(0.1f);
    table->SpawnRandomCoins();
    EXPECT_NEAR(table->RandomSpawnTimer(), 0.1f, 1e-5f) << "a win 0.1 s later does nothing";
    // The ignored win left the timer running at 0.1 s, so 5.0 s more brings it to about 5.1 s and
    // the next win counts. Had that win reset the timer, this one would fall right on the limit.
    runtime.RunFor(5.0, 0.1f);
    table->SpawnRandomCoins();
    EXPECT_FLOAT_EQ(table->RandomSpawnTimer(), 0.0f);
}

TEST_F(TableManagerTest, APlainShakeIsStageTwoAndAStagedOneMapsItsStageToAHapticPattern) {
    // The three calls pair up by position in the two vectors: stage 2 with MediumImpact, stage 0
    // with Failure, stage 3 with HeavyImpact.
    table->TableShake();
    table->TableShake(3.0f, 0);
    table->TableShake(3.0f, 3);
    EXPECT_EQ(stages, (std::vector<int>{2, 0, 3}));
    EXPECT_EQ(pulses, (std::vector<HapticType>{HapticType::MediumImpact, HapticType::Failure, HapticType::HeavyImpact}));

    vibrationMute.OnLoad();
    vibrationMute.SetRuntimeValue(true);
    table->TableShake();
    EXPECT_EQ(pulses.size(), 3u) << "muted haptics play nothing";
    EXPECT_EQ(stages.size(), 4u) << "the camera still shakes";
}

}  // namespace
}  // namespace game::test
