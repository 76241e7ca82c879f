/*
 * Loads the real game scene and checks that sounds, signs, camera shake and reward particles work
 * with the data shipped in it. The tests raise the same event assets the game uses, or call Spawn
 * directly, then run the scene for a while and look at the components. Exact frame counts are left
 * to the tests of the single managers.
 */
#include "TableScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/foundation/IntGameEvent.h"
#include "game/foundation/ObjectType.h"
#include "game/table/CameraManager.h"
#include "game/table/CollectParticlesManager.h"
#include "game/table/CollectSignsManager.h"
#include "game/table/SoundManager.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace game::test {
namespace {

// The feedback as the game's own data wires it.
class FeedbackSceneTest : public ::testing::Test {
protected:
    void SetUp() override { scene.Load(); }

    TableScene scene;
};

TEST_F(FeedbackSceneTest, TheGameSceneLoadsItsFeedbackWithoutComplaintAndTheMusicStartsWithTheGame) {
    // A log line holding one of these prefixes counts as a complaint from that component.
    for (const char* part : {"SoundManager:", "CameraManager:", "CollectSignsManager:", "CollectParticlesManager:"}) {
        EXPECT_FALSE(scene.runtime().LogContains(part)) << part;
    }
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->AudioPools().size(), static_cast<std::size_t>(kSoundEffectTypeCount)) << "every cue has clips";
    EXPECT_TRUE(sound->_musicSource->isPlaying()) << "the loading ended in the first frame";
    EXPECT_EQ(scene.Find<CollectParticlesManager>()->Effects().size(),
              static_cast<std::size_t>(scene.Find<CollectParticlesManager>()->_poolSize));
}

TEST_F(FeedbackSceneTest, AWinShowsItsSignAndACameraShakeComesToRestWhereItBegan) {
    scene.assets().Get<IntGameEvent>("CollectEvent")->Raise(static_cast<int>(ObjectType::SilverCoin));
    const CollectSign& normal = scene.Find<CollectSignsManager>()->_signs.front();
    ASSERT_TRUE(normal.IsShowing());
    EXPECT_EQ(normal._popup->Key(), "collect_one_coin");

    engine::Transform& camera = engine::Camera::main()->transform();
    const glm::vec3 origin = camera.position();
    scene.assets().Get<IntGameEvent>("CameraShakeEvent")->Raise(3);
    // The camera is sampled at 0.2 s, while the shake has it displaced, and again at 1.4 s. The
    // second check asks for exactly the starting position, so leftover drift would fail it.
    scene.Run(0.2);
    EXPECT_GT(glm::length(camera.position() - origin), 0.0f);
    scene.Run(1.2);
    EXPECT_EQ(camera.position(), origin);
}

TEST_F(FeedbackSceneTest, ACoinRewardFliesToItsCounterAndIsCreditedOnce) {
    int credited = 0;
    scene.Find<CollectParticlesManager>()->Spawn({0.0f, 1.0f, 0.0f}, PropertiesRewardType::coin,
                                                 engine::Action<>::Of([&credited] { ++credited; }));
    // The credit must fall between 1.5 s and 2.5 s after the spawn; the last five seconds would
    // catch a second payment.
    scene.Run(1.5);
    EXPECT_EQ(credited, 0);
    scene.Run(1.0);
    EXPECT_EQ(credited, 1);
    scene.Run(5.0);
    EXPECT_EQ(credited, 1);
}

}  // namespace
}  // namespace game::test
