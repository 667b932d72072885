/*
 * Geometry gathers in CPU memory between Begin and End, then goes to GL in one pass. Init must
 * succeed first, since it builds the shader, the vertex array and the buffer the other calls rely
 * on. Begin selects the program and matrix, adding calls append vertices and extend the current
 * run, and End uploads and draws run by run. Blending, depth testing and culling stay as the
 * caller set them.
 */
#include "render/QuadBatch.h"

#include <cstddef>

namespace brigade {

namespace {

const char* const VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

const char* const FRAGMENT = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
    fragColor = texture(u_texture, v_uv) * v_color;
    if (fragColor.a < 0.004) discard;
}
)";

}  // namespace

// Deletion needs the GL context still current; the zero checks cover a batch whose Init never got
// this far.
QuadBatch::~QuadBatch() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_buffer) glDeleteBuffers(1, &_buffer);
}

bool QuadBatch::Init(std::string& error) {
    auto program = ShaderProgram::Build("quads", VERTEX, FRAGMENT, error);
    if (!program) return false;
    _program = std::move(*program);
    _matrix = _program.Uniform("u_matrix");
    _program.Use();
    // glUniform1i writes to the program in use, so Use comes first. Unit 0 matches the unit Begin
    // makes active.
    glUniform1i(_program.Uniform("u_texture"), 0);

    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so the buffer has to be bound
    // before the pointers are set.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    return true;
}

void QuadBatch::Begin(const Matrix4& matrix) {
    _program.Use();
    glUniformMatrix4fv(_matrix, 1, GL_FALSE, matrix.data());
    glActiveTexture(GL_TEXTURE0);
    _vertices.clear();
    _runs.clear();
}

// Only the last run is compared, which keeps drawing order: textures A, B, A make three runs. A
// new run starts with count 0, and the caller adds to it after appending.
void QuadBatch::UseTexture(GLuint texture) {
    if (_runs.empty() || _runs.back().texture != texture)
        _runs.push_back({texture, static_cast<GLint>(_vertices.size()), 0});
}

void QuadBatch::Quad(GLuint texture, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                     Vector2 uv0, Vector2 uv1, const Color& color) {
    UseTexture(texture);
    const Vertex va = At(a, uv0, color), vb = At(b, {uv1.x, uv0.y}, color), vc = At(c, uv1, color),
                 vd = At(d, {uv0.x, uv1.y}, color);
    // Two triangles share the diagonal from a to c.
    _vertices.insert(_vertices.end(), {va, vb, vc, va, vc, vd});
    _runs.back().count += 6;
}

void QuadBatch::Triangle(GLuint texture, const Vertex& a, const Vertex& b, const Vertex& c) {
    UseTexture(texture);
    _vertices.insert(_vertices.end(), {a, b, c});
    _runs.back().count += 3;
}

void QuadBatch::End() {
    if (_vertices.empty()) return;
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    const auto bytes = static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex));
    // Doubling leaves room to grow: one quad is 6 vertices of 36 bytes, 216 in all, so capacity
    // becomes 432 and two quads still fit.
    if (bytes > _capacity) _capacity = bytes * 2;
    // Orphaning the storage lets the driver keep the last frame's copy alive
    // instead of waiting for it; once a batch, as each one allocates.
    glBufferData(GL_ARRAY_BUFFER, _capacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _vertices.data());
    for (const Run& run : _runs) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glBindVertexArray(0);
}

}  // namespace brigade
