#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "render/Gl.h"
#include "render/Matrix4.h"
#include "render/ShaderProgram.h"

namespace brigade {

// Textured, coloured triangles drawn in the order they were added: the UI,
// text, sprites, particles, ribbons and ground shadows all go through it.
// The whole batch is uploaded once, at End; a draw call is cut only where
// the texture changes.
class QuadBatch {
public:
    struct Vertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
    };

    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    bool Init(std::string& error);
    void Begin(const Matrix4& matrix);
    // Corners in order round the quad; uv0 goes with the first corner and
    // uv1 with the third.
    void Quad(GLuint texture, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, Vector2 uv0,
              Vector2 uv1, const Color& color);
    void Triangle(GLuint texture, const Vertex& a, const Vertex& b, const Vertex& c);
    void End();

    static Vertex At(const Vector3& p, Vector2 uv, const Color& c) {
        return {p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
    }

private:
    // Consecutive triangles with one texture: one draw call.
    struct Run {
        GLuint texture;
        GLint first;
        GLsizei count;
    };
    void UseTexture(GLuint texture);

    ShaderProgram _program;
    GLint _matrix = -1;
    GLuint _vao = 0;
    GLuint _buffer = 0;
    GLsizeiptr _capacity = 0;
    std::vector<Vertex> _vertices;
    std::vector<Run> _runs;
};

}  // namespace brigade
