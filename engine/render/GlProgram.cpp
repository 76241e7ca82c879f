/*
 * Compiles a vertex and a fragment shader, links them and keeps the program only if all three
 * steps succeed. The object owns that one program name, and Use and Uniform work on it, so Build
 * has to succeed first.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

namespace engine {
namespace {

constexpr std::string_view kVersionLine = "#version 330 core\n";

GLuint Compile(GLenum stage, std::string_view body, std::string& error) {
    // GLSL wants the version before any other code, so a body's first line is line two of the
    // compiled source.
    const std::string source = std::string(kVersionLine) + std::string(body);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_ != 0) glDeleteProgram(id_);
}

// id_ changes only after a successful link, so a failed rebuild keeps the previous program usable.
// Uniform locations must be asked for again after a successful one.
bool GlProgram::Build(std::string_view vertexBody, std::string_view fragmentBody, std::string& error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody, error);
    if (vertex == 0) return false;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(program);
        return false;
    }
    if (id_ != 0) glDeleteProgram(id_);
    id_ = program;
    return true;
}

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace engine
