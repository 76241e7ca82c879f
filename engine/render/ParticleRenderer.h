#pragma once

#include "engine/render/GlMesh.h"
#include "engine/render/GlProgram.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace engine {

class Camera;
class ParticleSystem;

// Draws the live particles of every active, enabled ParticleSystem on a camera's layers
// as soft round billboards facing the camera, tinted by their colour and the material's,
// blended normally or added for glows. Particles test against the scene's depth but do not write
// it, so they never hide each other.
class ParticleRenderer {
public:
    ParticleRenderer() = default;
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;
    ~ParticleRenderer();

    bool Init(std::string& error);
    void Draw(const Camera& camera);
    int drawnParticles() const { return drawnParticles_; }

    struct Instance {
        // xyz the world position, w the diameter.
        glm::vec4 positionSize{0.0f};
        glm::vec4 colour{1.0f};
    };

private:
    void DrawSystem(const ParticleSystem& system);

    GlProgram program_;
    unsigned instanceBuffer_ = 0;
    GlMesh quad_;
    std::vector<Instance> batch_;
    int drawnParticles_ = 0;
};

}  // namespace engine
