#pragma once
// GlShader: one linked GLSL program. A source that does not compile or
// link is logged with the shader's name and the driver's message, and the
// program stays unusable (valid() false) instead of crashing the frame.

#include "engine/render/gl/GlApi.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <string_view>

namespace engine {

class Log;

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // defines ("#define SHADOWS 2\n" lines) are put in front of both sources,
    // so one source gives variants without the branches of the others.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource, Log& log,
               std::string_view defines = {});
    bool valid() const { return program_ != 0; }
    void use() const { glUseProgram(program_); }
    // The location of a uniform, -1 when the program has none by that name.
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

    static void set(GLint location, int v) { glUniform1i(location, v); }
    static void set(GLint location, float v) { glUniform1f(location, v); }
    static void set(GLint location, glm::vec2 v) { glUniform2f(location, v.x, v.y); }
    static void set(GLint location, glm::vec3 v) { glUniform3f(location, v.x, v.y, v.z); }
    static void set(GLint location, glm::vec4 v) { glUniform4f(location, v.x, v.y, v.z, v.w); }
    static void set(GLint location, const glm::mat3& m) { glUniformMatrix3fv(location, 1, GL_FALSE, &m[0][0]); }
    static void set(GLint location, const glm::mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]); }

private:
    GLuint program_ = 0;
};

}  // namespace engine
