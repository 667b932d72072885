#pragma once
#include <optional>
#include <string>

#include "render/Gl.h"

namespace brigade {

// A linked vertex + fragment program. Sources leave out the #version line:
// it is added here, so the same text stays within what GLES 3.0 accepts.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ShaderProgram(ShaderProgram&& o) noexcept : _program(o._program) { o._program = 0; }
    ShaderProgram& operator=(ShaderProgram&& o) noexcept;

    // Empty with the compiler's or linker's message in `error` on failure.
    static std::optional<ShaderProgram> Build(const char* name, const char* vertexSource, const char* fragmentSource,
                                              std::string& error);

    void Use() const { glUseProgram(_program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint _program = 0;
};

}  // namespace brigade
