#pragma once

#include "engine/render/GlMesh.h"
#include "engine/render/GlProgram.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Camera;
class MeshRenderer;

// Draws every active, enabled MeshRenderer on a camera's layers, one instanced call per
// shape, lit by one directional light: a sky-to-ground ambient and a wrapped diffuse term
// keep the shading soft; metals add a highlight and a reflection of the sky; emissive
// surfaces show their colour as it is.
class SceneRenderer {
public:
    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    bool Init(std::string& error);
    void Draw(const Camera& camera);
    // What the last Draw drew.
    int drawnObjects() const { return drawnObjects_; }

    // Per-object record of the instance buffer.
    struct Instance {
        glm::mat4 model{1.0f};
        // The normal matrix's columns (the w is unused).
        std::array<glm::vec4, 3> normal{};
        glm::vec4 colour{1.0f};
        glm::vec4 rimColour{1.0f};
        // x metallic, y emissive (0 or 1).
        glm::vec4 material{0.0f};
    };

private:
    enum Shape { kBox, kCylinder, kSphere, kPlane, kShapeCount };

    // The meshes on the camera's layers.
    void Collect(const Camera& camera);
    void Add(const MeshRenderer& renderer);
    // The capsule of this height-to-diameter ratio, built on first use.
    std::vector<Instance>& CapsuleBatch(float heightOverDiameter);
    void Flush(const GlMesh& mesh, std::vector<Instance>& batch);

    GlProgram program_;
    unsigned instanceBuffer_ = 0;
    std::array<GlMesh, kShapeCount> meshes_;
    std::array<std::vector<Instance>, kShapeCount> batches_;
    // Keyed by the ratio in twentieths.
    std::map<int, GlMesh> capsules_;
    std::map<int, std::vector<Instance>> capsuleBatches_;
    // Mesh names already reported as unknown, so each is one warning.
    std::set<std::string> unknownMeshes_;
    int drawnObjects_ = 0;
};

}  // namespace engine
