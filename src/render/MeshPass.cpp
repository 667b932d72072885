#include "render/MeshPass.h"

#include <cstddef>

#include "render/PrimitiveMesh.h"
#include "render/SceneCollector.h"

namespace brigade {

namespace {

static_assert(sizeof(MeshInstance) == 24 * sizeof(float), "instances are uploaded as they lie in memory");

const char* const VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 i_model0;
layout(location = 3) in vec4 i_model1;
layout(location = 4) in vec4 i_model2;
layout(location = 5) in vec4 i_model3;
layout(location = 6) in vec4 i_color;
layout(location = 7) in vec4 i_surface;
uniform mat4 u_viewProjection;
uniform vec3 u_light;
out vec4 v_color;
out vec3 v_local;
out vec3 v_normal;
flat out vec3 v_size;
out float v_shade;
flat out int v_style;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    // Models are rotations times scales, so dividing by the squared axis
    // lengths gives the normal the inverse transpose would.
    vec3 axes = vec3(dot(i_model0.xyz, i_model0.xyz), dot(i_model1.xyz, i_model1.xyz),
                     dot(i_model2.xyz, i_model2.xyz));
    vec3 n = normalize(mat3(model) * (a_normal / max(axes, vec3(1e-8))));
    v_shade = 0.58 + 0.46 * max(dot(n, u_light), 0.0) + 0.06 * n.y;
    v_color = i_color;
    v_local = a_position * i_surface.yzw;
    v_normal = a_normal;
    v_size = i_surface.yzw;
    v_style = int(i_surface.x + 0.5);
    gl_Position = u_viewProjection * model * vec4(a_position, 1.0);
}
)";

const char* const FRAGMENT = R"(
precision highp float;
in vec4 v_color;
in vec3 v_local;
in vec3 v_normal;
flat in vec3 v_size;
in float v_shade;
flat in int v_style;
out vec4 fragColor;

// 1 inside [lo, hi] of x, softened over about a pixel.
float span(float x, float lo, float hi, float w) {
    return smoothstep(lo - w, lo + w, x) * (1.0 - smoothstep(hi - w, hi + w, x));
}

float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

vec3 building(vec3 wall) {
    if (v_normal.y > 0.5) {
        // Roof: a darker slab inside a light parapet.
        vec2 edge = v_size.xz * 0.5 - abs(v_local.xz);
        float rim = 1.0 - smoothstep(0.3, 0.45, min(edge.x, edge.y));
        return mix(wall * 0.7, wall * 1.02, rim);
    }
    if (v_normal.y < -0.5) return wall;
    float h = v_local.y + v_size.y * 0.5;
    bool facesZ = abs(v_normal.z) > abs(v_normal.x);
    float width = facesZ ? v_size.x : v_size.z;
    float u = (facesZ ? v_local.x : v_local.z) + width * 0.5;
    vec3 c = mix(wall, wall * 0.66, step(v_size.y - 0.9, h));
    // Windows fill the wall evenly between a margin and the roof band.
    float cols = max(1.0, floor((width - 0.6) / 2.6 + 0.5));
    float rows = max(1.0, floor((v_size.y - 1.6) / 2.8 + 0.5));
    float cu = (u - 0.3) / (width - 0.6) * cols;
    float cv = (h - 0.6) / (v_size.y - 1.6) * rows;
    float wu = fwidth(cu) * 0.5, wv = fwidth(cv) * 0.5;
    float inside = span(cu, 0.0, cols, wu) * span(cv, 0.0, rows, wv);
    float win = inside * span(fract(cu), 0.28, 0.72, wu) * span(fract(cv), 0.2, 0.75, wv);
    vec2 cell = floor(vec2(cu, cv)) + (facesZ ? vec2(0.0, 31.0) : vec2(17.0, 0.0)) * sign(v_normal.x + v_normal.z);
    float lit = step(0.82, hash(cell + v_size.xy));
    vec3 glass = mix(vec3(0.36, 0.5, 0.64), vec3(1.0, 0.86, 0.55), lit);
    return mix(c, glass, win);
}

vec3 road(vec3 asphalt) {
    if (v_normal.y < 0.5) return asphalt;
    bool alongX = v_size.x >= v_size.z;
    float along = (alongX ? v_local.x : v_local.z) / 4.0;
    float across = alongX ? v_local.z : v_local.x;
    float dash = span(fract(along), 0.25, 0.75, fwidth(along) * 0.5);
    float line = span(across, -0.12, 0.12, fwidth(across) * 0.5);
    return mix(asphalt, vec3(0.96, 0.96, 0.92), line * dash);
}

void main() {
    vec3 base = v_color.rgb;
    if (v_style == 1) base = building(base);
    else if (v_style == 2) base = road(base);
    fragColor = vec4(base * v_shade, v_color.a);
}
)";

}  // namespace

MeshPass::~MeshPass() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_meshBuffer) glDeleteBuffers(1, &_meshBuffer);
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
}

bool MeshPass::Init(std::string& error) {
    auto program = ShaderProgram::Build("meshes", VERTEX, FRAGMENT, error);
    if (!program) return false;
    _program = std::move(*program);
    _viewProjection = _program.Uniform("u_viewProjection");
    _light = _program.Uniform("u_light");

    std::vector<MeshVertex> all;
    for (std::size_t k = 0; k < DrawList::KINDS; ++k) {
        std::vector<MeshVertex> mesh = PrimitiveMesh::Build(static_cast<MeshKind>(k));
        _first[k] = static_cast<GLint>(all.size());
        _count[k] = static_cast<GLsizei>(mesh.size());
        all.insert(all.end(), mesh.begin(), mesh.end());
    }

    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_meshBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _meshBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(MeshVertex)), all.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    glGenBuffers(1, &_instanceBuffer);
    for (GLuint a = 2; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return true;
}

void MeshPass::Draw(const DrawList::Sets& sets, const Matrix4& viewProjection) {
    _staging.clear();
    _runs.clear();
    for (std::size_t k = 0; k < DrawList::KINDS; ++k) {
        if (sets[k].empty()) continue;
        _runs.push_back({static_cast<MeshKind>(k), _staging.size(), sets[k].size()});
        _staging.insert(_staging.end(), sets[k].begin(), sets[k].end());
    }
    DrawRuns(viewProjection);
}

void MeshPass::DrawInOrder(const std::vector<GroundPiece>& pieces, const Matrix4& viewProjection) {
    _staging.clear();
    _runs.clear();
    for (const GroundPiece& p : pieces) {
        if (_runs.empty() || _runs.back().kind != p.kind) _runs.push_back({p.kind, _staging.size(), 0});
        ++_runs.back().count;
        _staging.push_back(p.instance);
    }
    DrawRuns(viewProjection);
}

void MeshPass::DrawRuns(const Matrix4& viewProjection) {
    if (_staging.empty()) return;
    _program.Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, viewProjection.data());
    const Vector3 light = Vector3(SceneCollector::LIGHT_X, SceneCollector::LIGHT_Y, SceneCollector::LIGHT_Z).normalized();
    glUniform3f(_light, light.x, light.y, light.z);

    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const auto bytes = static_cast<GLsizeiptr>(_staging.size() * sizeof(MeshInstance));
    if (bytes > _instanceCapacity) _instanceCapacity = bytes * 2;
    // Orphaning the storage lets the driver keep the last draw's copy alive
    // instead of waiting for it.
    glBufferData(GL_ARRAY_BUFFER, _instanceCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _staging.data());

    for (const Run& run : _runs) {
        // GL 3.3 has no base instance, so the instance attributes are
        // pointed at this run's slice of the buffer.
        const std::size_t base = run.start * sizeof(MeshInstance);
        for (GLuint a = 0; a < 6; ++a)
            glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
        const auto k = static_cast<std::size_t>(run.kind);
        glDrawArraysInstanced(GL_TRIANGLES, _first[k], _count[k], static_cast<GLsizei>(run.count));
    }
    glBindVertexArray(0);
}

}  // namespace brigade
