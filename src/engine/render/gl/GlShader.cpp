/*
 * Turns a vertex and a fragment source into one linked GL program. Both stages are compiled before
 * either result is tested, so one build logs the errors of both. The new program replaces the held
 * one only once it has linked, so a failed rebuild leaves an earlier program usable.
 */
#include "engine/render/gl/GlShader.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

GLuint compile(GLenum kind, const char* source, std::string_view defines, const char* name, Log& log) {
    GLuint shader = glCreateShader(kind);
    // The defines go right after the #version line, which must come first.
    std::string text(source);
    if (!defines.empty()) {
        const size_t lineEnd = text.find('\n');
        // For a source opening "#version 330 core\n" the newline is at 17 and the text goes in at
        // 18. The defines must end in a newline themselves, or the source's next line is joined to
        // the last of them.
        text.insert(lineEnd == std::string::npos ? text.size() : lineEnd + 1, defines);
    }
    const char* full = text.c_str();
    glShaderSource(shader, 1, &full, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The length counts the closing null and is 0 for an empty log, so at least one character
        // is kept.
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

bool GlShader::build(const char* name, const char* vertexSource, const char* fragmentSource, Log& log,
                     std::string_view defines) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, defines, name, log);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, defines, name, log);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked here and goes when its program is deleted, which covers
    // the failure path too.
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
