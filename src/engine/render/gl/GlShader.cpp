#include "engine/render/gl/GlShader.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

GLuint compile(GLenum kind, const char* source, const char* name, Log& log) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::string message(size_t(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, message.data());
        log.error("Shader {} ({}): does not compile: {}", name, kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                  message.c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::build(const char* name, const char* vertexSource, const char* fragmentSource, Log& log) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name, log);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name, log);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string message(size_t(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, message.data());
        log.error("Shader {}: does not link: {}", name, message.c_str());
        glDeleteProgram(program);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

}  // namespace engine
