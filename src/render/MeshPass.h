#pragma once
#include <array>
#include <string>
#include <vector>

#include "render/DrawList.h"
#include "render/Gl.h"
#include "render/ShaderProgram.h"

namespace brigade {

// Draws the shapes of a draw list, lit by the sun, one instanced draw per
// shape kind and surface style: hundreds of characters cost a handful of
// draw calls, and only walls pay for the window pattern.
class MeshPass {
public:
    // One program per surface style, then one for faded shapes of any style.
    static constexpr std::size_t FADED_PROGRAM = DrawList::STYLES;
    static constexpr std::size_t PROGRAMS = DrawList::STYLES + 1;

    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    bool Init(std::string& error);
    // Translucent sets want blending on and depth writes off.
    void Draw(const DrawList::Sets& sets, const Matrix4& viewProjection);
    // Solid shapes made see-through, each with its outline drawn darker and
    // nearly opaque; as translucent sets, seen from `eye`.
    void DrawFaded(const DrawList::Sets& sets, const Matrix4& viewProjection, const Vector3& eye);
    // Pieces sorted from the lowest up; each covers the ones below it.
    void DrawGround(const std::vector<GroundPiece>& pieces, const Matrix4& viewProjection);

private:
    struct Run {
        std::size_t slot;
        std::size_t start;
        std::size_t count;
        int level;  // ground only: how many heights lie below this one
    };

    void Upload();
    void DrawSets(const DrawList::Sets& sets, const Matrix4& viewProjection, const Vector3* fadedFrom);
    void DrawRun(const Run& run, const Matrix4& viewProjection, const Vector3* fadedFrom);

    std::array<ShaderProgram, PROGRAMS> _programs;
    std::array<GLint, PROGRAMS> _viewProjection{};
    std::array<GLint, PROGRAMS> _light{};
    std::array<GLint, PROGRAMS> _eye{};
    std::array<GLint, PROGRAMS> _boxEdges{};
    GLuint _vao = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _instanceBuffer = 0;
    GLsizeiptr _instanceCapacity = 0;
    std::array<std::size_t, DrawList::KINDS> _firstIndex{};
    std::array<GLsizei, DrawList::KINDS> _indexCount{};
    std::vector<MeshInstance> _staging;
    std::vector<Run> _runs;
};

}  // namespace brigade
