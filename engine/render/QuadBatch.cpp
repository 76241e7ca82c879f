/*
 * Gathers textured, coloured quads on the CPU and draws each run that shares a texture and a clip
 * with one indexed call. Begin starts a frame, SetClip and Add follow in painting order, and a
 * last Flush is needed, because Begin discards quads still waiting. A change of texture or clip,
 * or a full batch, flushes first, so quads are drawn in the order they were added. Flush sets
 * uniforms without binding the program, so the one Begin made current must stay so.
 */
#include "engine/render/QuadBatch.h"

#include "engine/render/GlTexture.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// An alpha texture (text) holds coverage in its red channel: the tint gives the colour.
constexpr const char* kFragmentShader = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
uniform bool uAlphaOnly;
layout(location = 0) out vec4 fragColour;
void main() {
    vec4 texel = texture(uTexture, vUv);
    fragColour = uAlphaOnly ? vec4(vColour.rgb, vColour.a * texel.r) : vColour * texel;
}
)";

// Quads are drawn from one index list of this many; a longer run is split.
constexpr std::size_t kMaxQuads = 4096;

// With a vertex buffer bound, glVertexAttribPointer takes its pointer argument as a byte offset
// into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

QuadBatch::~QuadBatch() {
    // Init creates the vertex array and both buffers together once the program has built, so one
    // name tells for all three.
    if (vertexArray_ == 0) return;
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

bool QuadBatch::Init(std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    // Must be bound before the attribute pointers are set, since each of them records the buffer
    // bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, colour)));
    std::vector<std::uint32_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (std::uint32_t quad = 0; quad < kMaxQuads; ++quad) {
        const std::uint32_t first = quad * 4;
        // Two triangles share the diagonal from the first corner to the third: quad 1 gives 4, 5,
        // 6 and 4, 6, 7.
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    glGenBuffers(1, &indexBuffer_);
    // The vertex array remembers this binding, which is why Flush binds only the array before
    // drawing by index.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    return true;
}

void QuadBatch::Begin(glm::vec2 screen, glm::ivec2 frame) {
    screen_ = screen;
    frame_ = frame;
    vertices_.clear();
    texture_ = nullptr;
    clip_.reset();
    drawCalls_ = 0;
    program_.Use();
    const glm::mat4 projection = glm::ortho(0.0f, screen.x, 0.0f, screen.y);
    glUniformMatrix4fv(program_.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(program_.Uniform("uTexture"), 0);
    // Brings GL in line with the clip just reset; SetClip skips its work when the clip is
    // unchanged, so the two must agree.
    glDisable(GL_SCISSOR_TEST);
}

void QuadBatch::Add(const Rect& rect, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, glm::vec4 colour,
                    const GlTexture& texture) {
    const glm::vec2 low = rect.min();
    const glm::vec2 high = rect.max();
    // Counter-clockwise from the bottom left, the order in which the other Add hands out texture
    // coordinates.
    Add({low, {high.x, low.y}, high, {low.x, high.y}}, uvTopLeft, uvBottomRight, colour, texture);
}

void QuadBatch::Add(const std::array<glm::vec2, 4>& corners, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
                    glm::vec4 colour, const GlTexture& texture) {
    // Textures are compared by address and the pointer is kept until the flush, so a texture must
    // outlive the quads waiting on it.
    if (texture_ && texture_ != &texture) Flush();
    // The index list reaches no further than 4096 quads, or 16384 vertices.
    if (vertices_.size() >= kMaxQuads * 4) Flush();
    texture_ = &texture;
    // Corner 0 is the bottom left, so it takes the left u and the bottom v.
    vertices_.push_back({corners[0], {uvTopLeft.x, uvBottomRight.y}, colour});
    vertices_.push_back({corners[1], {uvBottomRight.x, uvBottomRight.y}, colour});
    vertices_.push_back({corners[2], {uvBottomRight.x, uvTopLeft.y}, colour});
    vertices_.push_back({corners[3], {uvTopLeft.x, uvTopLeft.y}, colour});
}

void QuadBatch::SetClip(const std::optional<Rect>& clip) {
    std::optional<Viewport> frameClip;
    if (clip) frameClip = ToFrame(*clip);
    // Compared in whole frame pixels, so clips that round to the same box do not break the run.
    if (frameClip == clip_) return;
    // The waiting quads belong to the old clip and have to be drawn before the scissor changes.
    Flush();
    clip_ = frameClip;
    if (!clip_) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip_->x, clip_->y, clip_->width, clip_->height);
}

// Rounds outwards so that partly covered pixels stay visible. With a 1080 wide screen on a 540
// wide frame, a clip from x 101 to 301 becomes 50.5 to 150.5, then 50 to 151, a width of 101.
// Holding the high corner at or above the low one keeps the size from going negative, which
// glScissor rejects.
Viewport QuadBatch::ToFrame(const Rect& clip) const {
    const glm::vec2 scale = glm::vec2(frame_) / screen_;
    const glm::vec2 low = glm::max(glm::floor(clip.min() * scale), glm::vec2(0.0f));
    const glm::vec2 high = glm::max(glm::ceil(clip.max() * scale), low);
    return {static_cast<int>(low.x), static_cast<int>(low.y), static_cast<int>(high.x - low.x),
            static_cast<int>(high.y - low.y)};
}

void QuadBatch::Flush() {
    if (vertices_.empty() || !texture_) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_->id());
    glUniform1i(program_.Uniform("uAlphaOnly"), texture_->format() == GlTexture::Format::Alpha ? 1 : 0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    // Four vertices make six indices, so 10 quads are 40 vertices and 60 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    vertices_.clear();
    ++drawCalls_;
}

}  // namespace engine
