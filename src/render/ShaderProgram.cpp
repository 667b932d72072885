/*
 * Compiles a vertex and a fragment source, links them and hands back an object that owns the GL
 * program. Each step stops the build at its first failure, frees what was made so far and puts the
 * stage and the driver's log into the error text. A GL context must be current for building and
 * for destroying a program.
 */
#include "render/ShaderProgram.h"

#include <fmt/format.h>

#include <utility>

namespace brigade {

namespace {

constexpr const char* VERSION = "#version 330 core\n";

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero. At least one byte is kept, and the zeros and
    // line ends at the tail are trimmed below.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    // GL joins the two strings, which puts the #version line ahead of all other source text, where
    // GLSL requires it.
    const char* parts[] = {VERSION, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (_program) glDeleteProgram(_program);
}

// Swapping leaves the previous program with `o`, whose destructor deletes it.
ShaderProgram& ShaderProgram::operator=(ShaderProgram&& o) noexcept {
    std::swap(_program, o._program);
    return *this;
}

std::optional<ShaderProgram> ShaderProgram::Build(const char* name, const char* vertexSource,
                                                  const char* fragmentSource, std::string& error) {
    std::string stageError;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, stageError);
    if (!vs) {
        error = fmt::format("shader {}: vertex stage: {}", name, stageError);
        return std::nullopt;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, stageError);
    if (!fs) {
        glDeleteShader(vs);
        error = fmt::format("shader {}: fragment stage: {}", name, stageError);
        return std::nullopt;
    }
    ShaderProgram p;
    p._program = glCreateProgram();
    glAttachShader(p._program, vs);
    glAttachShader(p._program, fs);
    glLinkProgram(p._program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p._program, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The log is read before the return, as leaving destroys `p` and its program.
        error = fmt::format("shader {}: link: {}", name, InfoLog(p._program, true));
        return std::nullopt;
    }
    return p;
}

}  // namespace brigade
