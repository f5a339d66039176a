#include "engine/render/gl/GlShader.h"

#include "engine/core/Log.h"

namespace hari::gl {

namespace {

// OpenGL ES has no default precision for floats in fragment shaders nor for shadow samplers,
// and phones' GPUs take mediump for ints where they have a choice; every stage asks for the
// precision desktop GL always has, so one source means the same on both.
constexpr const char* desktopHeader = "#version 330 core\n";
constexpr const char* esHeader = "#version 300 es\n"
                                 "precision highp float;\n"
                                 "precision highp int;\n"
                                 "precision highp sampler2D;\n"
                                 "precision highp sampler2DShadow;\n";

std::string versionLine() { return epoxy_is_desktop_gl() ? desktopHeader : esHeader; }

GLuint compile(const char* name, GLenum kind, const std::string& source) {
    // GLSL wants the version directive ahead of all else, so sources, including any defines they
    // start with, follow it.
    const std::string text = versionLine() + source;
    const char* chars = text.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &chars, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[1024] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        log::error("Shader '{}' does not compile: {}", name, message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlShader::GlShader(const char* name, const std::string& vertex, const std::string& fragment) {
    // Both stages are compiled before either result is tested, so one run logs the faults of both.
    const GLuint vs = compile(name, GL_VERTEX_SHADER, vertex);
    const GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment);
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char message[1024] = {};
            glGetProgramInfoLog(program, sizeof message, nullptr, message);
            log::error("Shader '{}' does not link: {}", name, message);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // An attached shader is only marked for deletion here and lives on until its program is
    // deleted.
    if (vs)
        glDeleteShader(vs);
    if (fs)
        glDeleteShader(fs);
}

GlShader::~GlShader() {
    if (program)
        glDeleteProgram(program);
}

} // namespace hari::gl
