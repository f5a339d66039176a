#pragma once

#include <epoxy/gl.h>

#include <string>

namespace hari::gl {

/// A linked vertex and fragment program. Sources are written without a version line; the
/// one that suits the context (desktop GL 3.3 or GL ES 3.0) is put in front.
class GlShader {
public:
    /// Compiles and links; a failure is logged with `name` and leaves the program empty.
    GlShader(const char* name, const std::string& vertex, const std::string& fragment);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    /// True when the program linked.
    bool valid() const { return program != 0; }
    /// Makes it the program in use.
    void use() const { glUseProgram(program); }
    /// Location of a uniform, -1 when the program has none of that name.
    GLint uniform(const char* name) const { return glGetUniformLocation(program, name); }

private:
    GLuint program = 0;
};

} // namespace hari::gl
