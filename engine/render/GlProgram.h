#pragma once

#include <string>
#include <string_view>

namespace engine {

// A linked vertex and fragment shader. Sources are GLSL bodies without a version line:
// the program prefixes the one of the context, so the same text serves GLSL 330 core and
// GLSL ES 300 (write `precision` statements and `layout(location)` inputs, no geometry
// stages, nothing older).
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // False with `error` holding the compiler's or linker's log.
    bool Build(std::string_view vertexBody, std::string_view fragmentBody, std::string& error);
    void Use() const;
    // -1 for a uniform the program does not have (or optimised away).
    int Uniform(const char* name) const;

private:
    unsigned id_ = 0;
};

}  // namespace engine
