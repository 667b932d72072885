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
    // In the given order, each piece over the ones before it.
    void DrawInOrder(const std::vector<GroundPiece>& pieces, const Matrix4& viewProjection);

private:
    struct Run {
        MeshKind kind;
        std::size_t start;
        std::size_t count;
    };
    void DrawRuns(const Matrix4& viewProjection);

    std::vector<Run> _runs;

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
