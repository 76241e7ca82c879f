/*
 * Checks how CollectParticlesManager pays rewards through particle batches: when a batch is
 * credited, when its effect is put away, and that a credit is neither lost nor paid twice. The
 * fixture builds a manager with two pooled effects and the tests move it on by frame count. Spawn
 * takes a completion action that adds to a counter, and the tests compare those counters with
 * BatchesInFlight as slots are reused, rewards are refused or the manager is switched off.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/foundation/PropertiesRewardType.h"
#include "game/table/CollectParticlesManager.h"
#include "tests/game/table/CountingSounds.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace game::test {
namespace {

// Frames after Spawn until a batch is credited: 0.6 s of burst at 60 frames a second, then
// the first frame on which the progress, 0.003 more each frame from 0, passes 0.17.
constexpr int kFramesToCredit = 36 + 57;
// And until the last particles are there (the progress reaches 1).
constexpr int kFramesToEnd = 36 + 334;

// The reward particles with a pool of `kPool` effects, coins flying to a counter above and
// gems switched off, at 60 frames a second.
class CollectParticlesManagerTest : public ::testing::Test {
protected:
    static constexpr int kPool = 2;
    static constexpr float kFrame = 1.0f / 60.0f;

    CollectParticlesManagerTest() {
        sounds = &engine::GameObject::Create("Sound").AddComponent<CountingSounds>();
        engine::GameObject& effect = engine::GameObject::Create("ParticleTemplate");
        effect.SetActive(false);
        auto& particles = effect.AddComponent<engine::ParticleSystem>();
        particles.burstCount = 10;
        particles.maxParticles = 10;
        // Ten seconds outlast the whole flight, 370 frames or about 6.2 s, so the particles do not
        // die of age before they arrive.
        particles.startLifetime = 10.0f;
        counter.transform().SetPosition({0.0f, 8.0f, 0.0f});

        engine::GameObject& object = engine::GameObject::Create("CollectParticles");
        // Inactive until prefab, pool size and currency data are set, so the manager is switched
        // on with its data complete.
        object.SetActive(false);
        manager = &object.AddComponent<CollectParticlesManager>();
        manager->_particlePrefab = effect;
        manager->_poolSize = kPool;
        CollectParticleData coins;
        coins.Currency = PropertiesRewardType::coin;
        coins.FinalPosition = counter;
        coins.ParticleMaterial.tint = {1.0f, 0.8f, 0.2f, 1.0f};
        CollectParticleData gems;
        gems.Currency = PropertiesRewardType::gems;
        gems.FinalPosition = counter;
        gems.Active = false;
        manager->_collectParticlesData = {coins, gems};
        object.SetActive(true);
    }

    // Spawns a coin batch that counts its credits in credits[index].
    void SpawnCoins(std::size_t index) {
        // The action captures the index and not a reference to the element, because a later resize
        // may move the vector's storage while a batch is in flight.
        if (credits.size() <= index) credits.resize(index + 1);
        manager->Spawn({0.0f, 0.0f, 0.0f}, PropertiesRewardType::coin,
                       engine::Action<>::Of([this, index] { ++credits[index]; }));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
    }
    engine::ParticleSystem& Effect(std::size_t slot) { return *manager->Effects()[slot]; }

    engine::Runtime runtime;
    engine::GameObject& counter = engine::GameObject::Create("CoinCounter");
    CountingSounds* sounds = nullptr;
    CollectParticlesManager* manager = nullptr;
    std::vector<int> credits;
};

TEST_F(CollectParticlesManagerTest, ABatchFliesToItsCounterAndCreditsOnceOnTheWay) {
    SpawnCoins(0);
    EXPECT_EQ(sounds->PlayedCount(SoundEffectType::Popup_ClaimReward), 1);
    engine::ParticleSystem& effect = Effect(0);
    ASSERT_TRUE(effect.gameObject().activeSelf());
    EXPECT_EQ(effect.transform().position(), glm::vec3(0.0f, 0.0f, -2.0f)) << "in front of the point asked";
    EXPECT_EQ(effect.material.tint, glm::vec4(1.0f, 0.8f, 0.2f, 1.0f));
    EXPECT_EQ(effect.particles.size(), 10u);

    // After 92 frames the progress has had 56 steps, 0.168, still short of 0.17. The next frame
    // brings it to 0.171 and pays.
    Frames(kFramesToCredit - 1);
    EXPECT_EQ(credits[0], 0);
    const glm::vec3 target = effect.transform().InverseTransformPoint(counter.transform().position());
    const float before = glm::length(effect.particles.front().position - target);
    Frames(1);
    EXPECT_EQ(credits[0], 1);
    EXPECT_LT(glm::length(effect.particles.front().position - target), before) << "closing in on the counter";

    // 92 + 1 + 276 frames make 369, where the progress is 0.999; the 370th frame takes it past 1
    // and ends the batch.
    Frames(kFramesToEnd - kFramesToCredit - 1);
    EXPECT_EQ(manager->BatchesInFlight(), 1);
    Frames(1);
    EXPECT_EQ(manager->BatchesInFlight(), 0);
    EXPECT_FALSE(effect.gameObject().activeSelf()) << "put away once all are there";
    EXPECT_EQ(credits[0], 1);
}

TEST_F(CollectParticlesManagerTest, ABatchWhoseSlotIsTakenAgainIsCreditedThenAndNeverTwice) {
    SpawnCoins(0);
    Frames(10);
    SpawnCoins(1);
    Frames(10);
    EXPECT_EQ(credits, (std::vector<int>{0, 0}));
    // With two slots the third spawn wraps back to the first. Just 20 frames have passed, far
    // fewer than the 93 a credit needs, so the payment has to come from the reuse.
    SpawnCoins(2);
    EXPECT_EQ(credits, (std::vector<int>{1, 0, 0})) << "the first batch's slot is reused: its reward is paid now";
    EXPECT_EQ(manager->BatchesInFlight(), 2);

    Frames(kFramesToEnd);
    EXPECT_EQ(credits, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(manager->BatchesInFlight(), 0);
}

TEST_F(CollectParticlesManagerTest, ACompletionThatSpawnsAgainLosesNothing) {
    // Each credit starts the next batch, wrapping onto the slot of a batch still in flight.
    int credited = 0;
    // The lambda receives itself as a parameter because it cannot name itself while being
    // initialised. The completion keeps references to it and to credited, so both must outlive the
    // last batch.
    const auto chain = [this, &credited](auto& self) -> void {
        manager->Spawn({}, PropertiesRewardType::coin, engine::Action<>::Of([&credited, &self] {
                           if (++credited < 4) self(self);
                       }));
    };
    chain(chain);
    SpawnCoins(0);
    // Takes the slot of the chain's first batch, so that batch's completion runs inside this Spawn
    // and calls Spawn again before the outer call has finished.
    SpawnCoins(1);
    Frames(4 * kFramesToEnd);
    EXPECT_EQ(credited, 4);
    EXPECT_EQ(credits, (std::vector<int>{1, 1}));
    EXPECT_EQ(manager->BatchesInFlight(), 0);
}

TEST_F(CollectParticlesManagerTest, ARewardThatDoesNotFlyIsCreditedAtOnceWithoutParticlesOrSound) {
    int credited = 0;
    const engine::Action<> credit = engine::Action<>::Of([&credited] { ++credited; });
    manager->Spawn({}, PropertiesRewardType::gems, credit);
    EXPECT_EQ(credited, 1) << "gems are switched off";
    manager->Spawn({}, PropertiesRewardType::xp, credit);
    EXPECT_EQ(credited, 2) << "xp has no particle data";
    EXPECT_EQ(sounds->PlayedCount(SoundEffectType::Popup_ClaimReward), 0);
    EXPECT_EQ(manager->BatchesInFlight(), 0);
    EXPECT_FALSE(Effect(0).gameObject().activeSelf());
}

TEST_F(CollectParticlesManagerTest, SwitchingTheManagerOffCreditsWhatIsInFlight) {
    SpawnCoins(0);
    SpawnCoins(1);
    Frames(5);
    // The credits are checked with no frame run in between, so they have to be paid during the
    // switch-off itself. The full flight after switching on again shows that they are not paid a
    // second time.
    manager->gameObject().SetActive(false);
    EXPECT_EQ(credits, (std::vector<int>{1, 1}));
    EXPECT_EQ(manager->BatchesInFlight(), 0);
    manager->gameObject().SetActive(true);
    Frames(kFramesToEnd);
    EXPECT_EQ(credits, (std::vector<int>{1, 1}));
}

}  // namespace
}  // namespace game::test
