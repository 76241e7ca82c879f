#pragma once

#include "engine/core/Component.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleMaterial.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

// A particle effect's model: it emits particles from its object, ages and moves them each
// Update, and removes them at the end of their lifetime. The renderer draws `particles`;
// game code may read and move them (a reward's particles fly to a counter). Positions and
// velocities are in the object's local space, so particles follow the object.
//
// Play emits `burstCount` at once and then `emissionRate` a second for `duration` seconds
// (for ever when looping); Stop ends the emission and lets the live particles run out;
// Clear removes the live particles. Emission draws from the system's own generator, seeded
// by `seed`, so an effect never shifts the game's random numbers.
class ParticleSystem final : public ComponentOf<ParticleSystem> {
public:
    ParticleSystem() = default;
    // A copy has the same tuning and material but nothing alive and nothing playing.
    ParticleSystem(const ParticleSystem& other);

    float duration = 1.0f;  // seconds of emission per Play
    bool looping = false;
    // Play whenever the object becomes active.
    bool playOnEnable = false;
    float emissionRate = 10.0f;  // particles per second while emitting
    int burstCount = 0;          // particles emitted at once by Play
    int maxParticles = 100;
    float startLifetime = 1.0f;  // seconds
    float startSpeed = 1.0f;     // units per second, outward from the centre
    float startSize = 0.1f;
    glm::vec4 startColour{1.0f};
    // Particles start within a sphere of this radius around the object.
    float shapeRadius = 0.0f;
    glm::vec3 gravity{0.0f};  // units per second squared, local
    std::uint32_t seed = 1;  // read when the component wakes
    ParticleMaterial material;

    // The live particles, oldest first.
    std::vector<Particle> particles;

    void Play();
    void Stop();
    void Clear();
    // Emits `count` particles now (fewer when maxParticles would be passed), playing or not.
    void Emit(int count);
    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles.empty(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Simulate(float deltaTime);
    void EmitOverTime(float deltaTime);
    Particle NewParticle();

    std::minstd_rand random_{1};
    bool emitting_ = false;
    // Seconds since Play.
    float playTime_ = 0.0f;
    // Fractions of a particle carried to the next frame.
    float emissionDebt_ = 0.0f;
};

}  // namespace engine
