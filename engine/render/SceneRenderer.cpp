/*
 * Draws meshes by instancing: the objects a camera sees are sorted into one list per shape, and
 * each list that is not empty costs one buffer upload and one draw. Draw calls Collect, which
 * empties the lists and passes each visible MeshRenderer to Add; Add turns it into an Instance in
 * its shape's list, and Flush then uploads and draws list after list. The meshes share the one
 * instanceBuffer_, so a list must be drawn before the next is uploaded. Init has to succeed before
 * the first Draw.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <cmath>

namespace engine {
namespace {

// The model matrix arrives as four vec4 columns and the normal matrix as three, since one
// attribute location holds at most four floats. Locations 0 to 2 belong to the mesh's vertices, 3
// to 12 to the object's Instance.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aRim;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iNormal0;
layout(location = 8) in vec4 iNormal1;
layout(location = 9) in vec4 iNormal2;
layout(location = 10) in vec4 iColour;
layout(location = 11) in vec4 iRimColour;
layout(location = 12) in vec4 iMaterial;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColour;
out vec3 vRimColour;
out float vRim;
out vec2 vMaterial;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
    vColour = iColour.rgb;
    vRimColour = iRimColour.rgb;
    vRim = aRim;
    vMaterial = iMaterial.xy;
    gl_Position = uViewProjection * world;
}
)";

// Colours are authored as sRGB: lighting works on linear values and the result is encoded
// back, so a colour lit by the full light reads as it was written.
constexpr const char* kFragmentShader = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColour;
in vec3 vRimColour;
in float vRim;
in vec2 vMaterial;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEye;
layout(location = 0) out vec4 fragColour;
const float kWrap = 0.4;
// A coin's face: an engraved ring and a raised border in the rim colour; its edge is all rim.
float RimAmount(float rim) {
    if (rim > 1.5) return 1.0;
    float ring = smoothstep(0.66, 0.69, rim) * (1.0 - smoothstep(0.73, 0.76, rim));
    float border = smoothstep(0.84, 0.87, rim);
    return max(0.85 * ring, border);
}
void main() {
    vec3 authored = mix(vColour, vRimColour, RimAmount(vRim));
    if (vMaterial.y > 0.5) {
        fragColour = vec4(authored, 1.0);
        return;
    }
    vec3 base = pow(authored, vec3(2.2));
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uEye - vWorld);
    float metallic = vMaterial.x;
    float diffuse = max((dot(n, uToLight) + kWrap) / (1.0 + kWrap), 0.0);
    vec3 ambient = mix(uGround, uSky, 0.5 + 0.5 * n.y);
    vec3 lit = base * (1.0 - 0.45 * metallic) * (ambient + uLightColour * diffuse);
    vec3 halfway = normalize(uToLight + toEye);
    float shininess = mix(24.0, 40.0, metallic);
    float highlight = pow(max(dot(n, halfway), 0.0), shininess) * mix(0.05, 0.9, metallic);
    vec3 highlightColour = mix(vec3(1.0), base + 0.25, metallic);
    vec3 reflected = reflect(-toEye, n);
    vec3 sheen = mix(uGround, uSky, 0.5 + 0.5 * reflected.y) * base * 0.8 * metallic;
    vec3 colour = lit + highlightColour * uLightColour * highlight + sheen;
    fragColour = vec4(pow(colour, vec3(1.0 / 2.2)), 1.0);
}
)";

// The light comes from high above the back of the table, a little from the left: the
// camera sees it mirrored in the flat coins, so the metal gleams across the pile.
constexpr glm::vec3 kToLight{-0.3f, 1.0f, 0.35f};
constexpr glm::vec3 kLightColour{1.05f, 1.0f, 0.92f};
constexpr glm::vec3 kSky{0.50f, 0.54f, 0.62f};
constexpr glm::vec3 kGround{0.22f, 0.18f, 0.16f};

// Capsule keys count twentieths of the height-to-diameter ratio: 20 is 1.0, 25 is 1.25, 80 is 4.0.
// Keep it divisible by 4, as the keys step by a quarter of it.
constexpr int kCapsuleSteps = 20;

}  // namespace

SceneRenderer::~SceneRenderer() {
    if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
}

bool SceneRenderer::Init(std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    glGenBuffers(1, &instanceBuffer_);
    // Each row holds a shader location, a float count and a byte offset in Instance. The locations
    // must match the vertex shader's inputs, so a new field for the shader needs a row here and an
    // input there.
    const std::array<InstanceAttribute, 10> attributes{{
        {3, 4, offsetof(Instance, model)},
        {4, 4, offsetof(Instance, model) + sizeof(glm::vec4)},
        {5, 4, offsetof(Instance, model) + 2 * sizeof(glm::vec4)},
        {6, 4, offsetof(Instance, model) + 3 * sizeof(glm::vec4)},
        {7, 4, offsetof(Instance, normal)},
        {8, 4, offsetof(Instance, normal) + sizeof(glm::vec4)},
        {9, 4, offsetof(Instance, normal) + 2 * sizeof(glm::vec4)},
        {10, 4, offsetof(Instance, colour)},
        {11, 4, offsetof(Instance, rimColour)},
        {12, 4, offsetof(Instance, material)},
    }};
    meshes_[kBox] = GlMesh(PrimitiveMeshes::Box(), instanceBuffer_, attributes, sizeof(Instance));
    meshes_[kCylinder] = GlMesh(PrimitiveMeshes::Cylinder(), instanceBuffer_, attributes, sizeof(Instance));
    meshes_[kSphere] = GlMesh(PrimitiveMeshes::Sphere(), instanceBuffer_, attributes, sizeof(Instance));
    meshes_[kPlane] = GlMesh(PrimitiveMeshes::Plane(), instanceBuffer_, attributes, sizeof(Instance));
    // Builds thirteen capsules, with keys 20, 25 and so on to 80. Stretching a single mesh to
    // every height would squash or draw out its round ends.
    for (int step = kCapsuleSteps; step <= 4 * kCapsuleSteps; step += kCapsuleSteps / 4) {
        capsules_.emplace(step, GlMesh(PrimitiveMeshes::Capsule(static_cast<float>(step) / kCapsuleSteps),
                                       instanceBuffer_, attributes, sizeof(Instance)));
    }
    return true;
}

void SceneRenderer::Draw(const Camera& camera) {
    Collect(camera);
    program_.Use();
    const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // kToLight is about 1.10 long, while the shader's dot products take it for a unit vector;
    // without this the diffuse light would come out too strong.
    const glm::vec3 toLight = glm::normalize(kToLight);
    glUniform3fv(program_.Uniform("uToLight"), 1, glm::value_ptr(toLight));
    glUniform3fv(program_.Uniform("uLightColour"), 1, glm::value_ptr(kLightColour));
    glUniform3fv(program_.Uniform("uSky"), 1, glm::value_ptr(kSky));
    glUniform3fv(program_.Uniform("uGround"), 1, glm::value_ptr(kGround));
    const glm::vec3 eye = camera.transform().position();
    glUniform3fv(program_.Uniform("uEye"), 1, glm::value_ptr(eye));
    // Set on each Draw because other renderers run between two cameras; the world sprites, for
    // one, leave the depth test off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    for (int shape = 0; shape < kShapeCount; ++shape) Flush(meshes_[static_cast<std::size_t>(shape)], batches_[static_cast<std::size_t>(shape)]);
    // at() finds a mesh for each key, since CapsuleBatch yields only multiples of 5 from 20 to 80,
    // the ones Init built.
    for (auto& [key, batch] : capsuleBatches_) Flush(capsules_.at(key), batch);
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::Collect(const Camera& camera) {
    for (auto& batch : batches_) batch.clear();
    for (auto& [key, batch] : capsuleBatches_) batch.clear();
    drawnObjects_ = 0;
    for (const MeshRenderer* renderer : FindObjectsOfType<MeshRenderer>()) {
        if (renderer->IsActiveAndEnabled() && camera.Draws(renderer->gameObject().layer())) Add(*renderer);
    }
}

void SceneRenderer::Add(const MeshRenderer& renderer) {
    glm::vec3 scale{1.0f};
    std::vector<Instance>* batch = nullptr;
    const std::string& mesh = renderer.mesh;
    if (mesh == "box") {
        scale = renderer.size;
        batch = &batches_[kBox];
    } else if (mesh == "cylinder") {
        // The radius is doubled because the mesh is scaled by its diameter: radius 0.3 and height
        // 0.1 give (0.6, 0.1, 0.6).
        scale = {2.0f * renderer.radius, renderer.height, 2.0f * renderer.radius};
        batch = &batches_[kCylinder];
    } else if (mesh == "sphere") {
        scale = glm::vec3(2.0f * renderer.radius);
        batch = &batches_[kSphere];
    } else if (mesh == "capsule") {
        scale = glm::vec3(2.0f * renderer.radius);
        // The height goes into the choice of mesh, so the scale stays uniform. A radius of zero or
        // less gives no usable ratio, and the object is left out.
        batch = renderer.radius > 0.0f ? &CapsuleBatch(renderer.height / (2.0f * renderer.radius)) : nullptr;
    } else if (mesh == "plane") {
        // size.y has no effect on a plane; the 1 keeps the matrix invertible, where a 0 would fail
        // the determinant test below.
        scale = {renderer.size.x, 1.0f, renderer.size.z};
        batch = &batches_[kPlane];
    } else if (unknownMeshes_.insert(mesh).second) {
        Log::Warning("Renderer: '{}' on {} is no mesh the renderer knows (box, cylinder, sphere, capsule, plane)", mesh,
                     renderer.gameObject().name());
    }
    if (!batch) return;
    Instance instance;
    instance.model = glm::scale(renderer.transform().LocalToWorldMatrix(), scale);
    const glm::mat3 linear(instance.model);
    // A flattened object, such as a box with one side of 0, has no inverse to take normals from;
    // it is neither drawn nor counted.
    if (std::abs(glm::determinant(linear)) < 1e-12f) return;
    // The inverse transpose keeps normals square to their surface under uneven scale: where x is
    // stretched by 2, the normal's x is halved. The shader's normalize then restores the length.
    const glm::mat3 normal = glm::transpose(glm::inverse(linear));
    for (int column = 0; column < 3; ++column) instance.normal[static_cast<std::size_t>(column)] = glm::vec4(normal[column], 0.0f);
    instance.colour = renderer.colour;
    // With both colours equal, the shader's rim mix changes nothing on the other shapes.
    instance.rimColour = mesh == "cylinder" ? renderer.rimColour : renderer.colour;
    instance.material = {renderer.metallic, renderer.emissive ? 1.0f : 0.0f, 0.0f, 0.0f};
    batch->push_back(instance);
    ++drawnObjects_;
}

std::vector<SceneRenderer::Instance>& SceneRenderer::CapsuleBatch(float heightOverDiameter) {
    // Capsules are built at a few ratios from 1 to 4; the nearest one stands in.
    const int quarter = kCapsuleSteps / 4;
    // Rounds to the nearest quarter: a ratio of 1.3 gives lround(5.2) * 5 = 25, the 1.25 capsule.
    // The clamp below then turns a ratio of 0.5 into key 20 and one of 6 into key 80.
    int key = static_cast<int>(std::lround(heightOverDiameter * kCapsuleSteps / quarter)) * quarter;
    key = std::clamp(key, kCapsuleSteps, 4 * kCapsuleSteps);
    return capsuleBatches_[key];
}

void SceneRenderer::Flush(const GlMesh& mesh, std::vector<Instance>& batch) {
    if (batch.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // glBufferData gives the buffer a new store, so draws already issued for another shape keep
    // the data they were given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(Instance)), batch.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    mesh.DrawInstances(static_cast<int>(batch.size()));
}

}  // namespace engine
