/*
 * Runs an effect on the CPU: Play and EmitOverTime decide how many particles are due, Emit caps
 * the number, and NewParticle gives each its starting state. Update moves the live particles
 * before it emits, so those it adds stay at their starting place until the next Update.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// Fields are listed by hand so that the live state keeps its defaults; a new tuning field must be
// added here or copies lose it.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentOf(other),
      duration(other.duration),
      looping(other.looping),
      playOnEnable(other.playOnEnable),
      emissionRate(other.emissionRate),
      burstCount(other.burstCount),
      maxParticles(other.maxParticles),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColour(other.startColour),
      shapeRadius(other.shapeRadius),
      gravity(other.gravity),
      seed(other.seed),
      material(other.material) {}

void ParticleSystem::Awake() { random_.seed(seed); }

void ParticleSystem::Play() {
    emitting_ = true;
    playTime_ = 0.0f;
    emissionDebt_ = 0.0f;
    // Particles left from an earlier Play stay alive and take up room under maxParticles.
    Emit(burstCount);
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() { particles.clear(); }

void ParticleSystem::Emit(int count) {
    // With 95 of 100 alive, a request for 10 emits 5. The clamp covers a maxParticles lowered
    // below the live count.
    const int room = std::max(0, maxParticles - static_cast<int>(particles.size()));
    for (int i = 0; i < std::min(count, room); ++i) particles.push_back(NewParticle());
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

// An effect switched off shows nothing when it comes back.
void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::Update() {
    const float deltaTime = Time::DeltaTime();
    Simulate(deltaTime);
    if (emitting_) EmitOverTime(deltaTime);
}

void ParticleSystem::Simulate(float deltaTime) {
    for (Particle& particle : particles) {
        particle.age += deltaTime;
        // Velocity changes before position, so a particle at rest under gravity -10 moves by -0.1
        // in a first step of 0.1 seconds.
        particle.velocity += gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::EmitOverTime(float deltaTime) {
    playTime_ += deltaTime;
    if (!looping && playTime_ > duration) {
        emitting_ = false;
        return;
    }
    // At 10 a second and 60 frames a second each frame owes about 0.17 of a particle; without the
    // carry, rounding down would emit none.
    emissionDebt_ += emissionRate * deltaTime;
    const float whole = std::floor(emissionDebt_);
    emissionDebt_ -= whole;
    Emit(static_cast<int>(whole));
}

Particle ParticleSystem::NewParticle() {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    glm::vec3 direction{unit(random_), unit(random_), unit(random_)};
    const float length = glm::length(direction);
    // A vector this short cannot be normalised reliably, so it becomes straight up.
    direction = length > 1e-4f ? direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    // The cube root spreads distances evenly by volume: a draw of 0 lands at about 0.79 of the
    // radius, not at half.
    const float distance = shapeRadius * std::cbrt(0.5f * (unit(random_) + 1.0f));
    Particle particle;
    particle.position = direction * distance;
    particle.velocity = direction * startSpeed;
    particle.colour = startColour;
    particle.size = startSize;
    particle.lifetime = startLifetime;
    return particle;
}

}  // namespace engine
