/*
 * Turns the live particles of each visible system into a batch of world-space instances and draws
 * the batch as copies of one shared quad. Draw sets what holds for the whole camera (program,
 * matrices, depth and blend switches), and DrawSystem sets what differs by system: blend function,
 * tint and instance data. Init has to succeed first, since it builds the program and ties the quad
 * to the instance buffer that DrawSystem refills.
 */
#include "engine/render/ParticleRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <array>

namespace engine {
namespace {

// Corners lie at 0.5 either side of the centre, so multiplying by the diameter gives the true
// size, and doubling them puts the inscribed circle's edge at length 1 for the fragment shader.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aCorner;
layout(location = 3) in vec4 iPositionSize;
layout(location = 4) in vec4 iColour;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColour;
void main() {
    vCorner = aCorner.xy * 2.0;
    vColour = iColour;
    vec3 world = iPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPositionSize.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Alpha is full out to 0.35 of the radius and reaches zero at the edge. The quad's corners, at
// length 1.41, are fully transparent, so the square never shows.
constexpr const char* kFragmentShader = R"(
precision highp float;
in vec2 vCorner;
in vec4 vColour;
uniform vec4 uTint;
layout(location = 0) out vec4 fragColour;
void main() {
    float fade = 1.0 - smoothstep(0.35, 1.0, length(vCorner));
    vec4 colour = vColour * uTint;
    fragColour = vec4(colour.rgb, colour.a * fade);
}
)";

}  // namespace

ParticleRenderer::~ParticleRenderer() {
    if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
}

bool ParticleRenderer::Init(std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    glGenBuffers(1, &instanceBuffer_);
    MeshData corners;
    for (glm::vec2 corner : {glm::vec2{-0.5f, -0.5f}, glm::vec2{0.5f, -0.5f}, glm::vec2{0.5f, 0.5f}, glm::vec2{-0.5f, 0.5f}}) {
        corners.vertices.push_back({{corner, 0.0f}, {0.0f, 0.0f, 1.0f}, 0.0f});
    }
    corners.indices = {0, 1, 2, 0, 2, 3};
    // Locations 3 and 4 match iPositionSize and iColour in the vertex shader, and the offsets
    // follow Instance, so these have to change together.
    const std::array<InstanceAttribute, 2> attributes{{
        {3, 4, offsetof(Instance, positionSize)},
        {4, 4, offsetof(Instance, colour)},
    }};
    quad_ = GlMesh(corners, instanceBuffer_, attributes, sizeof(Instance));
    return true;
}

void ParticleRenderer::Draw(const Camera& camera) {
    // Reset ahead of the early return, so a scene without systems reports zero.
    drawnParticles_ = 0;
    const std::vector<ParticleSystem*> systems = FindObjectsOfType<ParticleSystem>();
    if (systems.empty()) return;
    program_.Use();
    const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 right = camera.transform().right();
    const glm::vec3 up = camera.transform().up();
    glUniform3fv(program_.Uniform("uRight"), 1, glm::value_ptr(right));
    glUniform3fv(program_.Uniform("uUp"), 1, glm::value_ptr(up));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    for (const ParticleSystem* system : systems) {
        if (system->IsActiveAndEnabled() && !system->particles.empty() && camera.Draws(system->gameObject().layer())) {
            DrawSystem(*system);
        }
    }
    // The depth mask also governs depth clears, so leaving it off would stop a later clear from
    // working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ParticleRenderer::DrawSystem(const ParticleSystem& system) {
    batch_.clear();
    const Transform& transform = system.transform();
    for (const Particle& particle : system.particles) {
        // Only the position goes through the transform: scaling the object does not change a
        // particle's diameter.
        batch_.push_back({glm::vec4(transform.TransformPoint(particle.position), particle.size), particle.colour});
    }
    if (system.material.additive) {
        // For a white particle of alpha 0.25 over a background of 0.8, adding gives 1.05 and
        // normal blending 0.85.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glUniform4fv(program_.Uniform("uTint"), 1, glm::value_ptr(system.material.tint));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Specifying the whole store anew lets the driver supply fresh memory instead of waiting for
    // an earlier draw that still reads the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Instance)), batch_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    quad_.DrawInstances(static_cast<int>(batch_.size()));
    drawnParticles_ += static_cast<int>(batch_.size());
}

}  // namespace engine
