#pragma once
#include <array>
#include <string>
#include <vector>

#include "render/DrawList.h"
#include "render/Gl.h"
#include "render/ShaderProgram.h"

namespace brigade {

// Draws the shapes of a draw list, lit by the sun, one instanced draw per
// shape kind: hundreds of characters cost a handful of draw calls.
class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    bool Init(std::string& error);
    // Translucent sets want blending on and depth writes off.
    void Draw(const DrawList::Sets& sets, const Matrix4& viewProjection);

private:

    ShaderProgram _program;
    GLint _viewProjection = -1;
    GLint _light = -1;
    GLuint _vao = 0;
    GLuint _meshBuffer = 0;
    GLuint _instanceBuffer = 0;
    GLsizeiptr _instanceCapacity = 0;
    std::array<GLint, DrawList::KINDS> _first{};
    std::array<GLsizei, DrawList::KINDS> _count{};
    std::vector<MeshInstance> _staging;
};

}  // namespace brigade
