/*
 * Steps a particle effect through fixed frames and checks what lives after each. The fixture's
 * tuning gives one new particle a frame while emitting, so the expected counts can be worked out
 * by hand. Particles come from Emit, from the burst in Play and from the emission during frames;
 * they go when their lifetime ends, through Clear, or when the object is switched off. The
 * particle list is public, and tests read and write it directly.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Frames of a tenth of a second; particles live a second and fly at 2 units a second.
class ParticleSystemTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    ParticleSystemTest() {
        effect.startLifetime = 1.0f;
        effect.startSpeed = 2.0f;
        effect.emissionRate = 10.0f;
        effect.duration = 0.5f;
        effect.maxParticles = 20;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
    }

    // Declared before `effect`, whose initialiser creates a game object, so the runtime is
    // constructed first; members initialise in the order they are declared.
    Runtime runtime;
    ParticleSystem& effect = GameObject::Create("Effect").AddComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, EmitAddsLiveParticlesUpToTheCapWithoutPlaying) {
    effect.Emit(15);
    EXPECT_EQ(effect.particles.size(), 15u);
    effect.Emit(15);
    EXPECT_EQ(effect.particles.size(), 20u) << "maxParticles caps what lives at once";
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_TRUE(effect.isPlaying()) << "live particles count as playing";
    for (const Particle& particle : effect.particles) EXPECT_FLOAT_EQ(glm::length(particle.velocity), 2.0f);
}

TEST_F(ParticleSystemTest, PlayBurstsThenEmitsAtItsRateForItsDurationAndTheParticlesRunOut) {
    effect.burstCount = 3;
    effect.Play();
    EXPECT_EQ(effect.particles.size(), 3u);
    // Five frames at 10 a second add 5 to the burst of 3. None has died yet, the burst being only
    // half a second old.
    Frames(5);
    EXPECT_EQ(effect.particles.size(), 8u) << "a particle each tenth of a second for half a second";
    Frames(1);
    EXPECT_FALSE(effect.isEmitting()) << "the duration is over";
    EXPECT_EQ(effect.particles.size(), 8u);
    // That makes 1.6 seconds since Play. The last particle came at about 0.5 and ran out by about
    // 1.5.
    Frames(10);
    EXPECT_TRUE(effect.particles.empty()) << "each lived its second";
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleSystemTest, StopEndsTheEmissionAndClearRemovesTheLiveParticles) {
    effect.looping = true;
    effect.Play();
    Frames(3);
    effect.Stop();
    const std::size_t alive = effect.particles.size();
    EXPECT_EQ(alive, 3u);
    // Only 0.6 seconds have passed, so no particle has reached its lifetime of 1, and an unchanged
    // count means that nothing was added either.
    Frames(3);
    EXPECT_EQ(effect.particles.size(), alive) << "stopped: no new ones, the old ones live on";
    effect.Clear();
    EXPECT_TRUE(effect.particles.empty());
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleSystemTest, WrittenPositionsAreWhereTheSimulationGoesOnFrom) {
    effect.Emit(2);
    effect.particles[0].position = {5.0f, 0.0f, 0.0f};
    effect.particles[0].velocity = {0.0f, 0.0f, 1.0f};
    effect.particles[1].velocity = {0.0f, 0.0f, 0.0f};
    effect.particles[1].position = {0.0f, -1.0f, 0.0f};
    effect.gravity = {0.0f, -10.0f, 0.0f};
    Frames(1);
    // Velocity takes the frame's gravity first, then carries the particle.
    EXPECT_NEAR(effect.particles[0].position.x, 5.0f, 1e-5f);
    // Gravity makes the velocity -10 * 0.1 = -1, and that moves the particle by -1 * 0.1 = -0.1.
    // Moving first would have left y at 0 in this frame.
    EXPECT_NEAR(effect.particles[0].position.y, -0.1f, 1e-5f);
    EXPECT_NEAR(effect.particles[0].position.z, 0.1f, 1e-5f);
    EXPECT_NEAR(effect.particles[1].position.y, -1.1f, 1e-5f);
}

TEST_F(ParticleSystemTest, AnEffectSwitchedOffComesBackEmpty) {
    effect.looping = true;
    effect.Play();
    Frames(2);
    // Switching off drops the live particles and ends even a looping emission; switching on again
    // does not resume it.
    effect.gameObject().SetActive(false);
    effect.gameObject().SetActive(true);
    EXPECT_TRUE(effect.particles.empty());
    EXPECT_FALSE(effect.isEmitting());
}

TEST_F(ParticleSystemTest, ACopyHasTheTuningButNothingAlive) {
    effect.Play();
    Frames(2);
    ParticleSystem copy(effect);
    EXPECT_TRUE(copy.particles.empty());
    EXPECT_FALSE(copy.isEmitting());
    EXPECT_FLOAT_EQ(copy.startSpeed, 2.0f);
}

}  // namespace
}  // namespace engine
