/*
 * Draws instanced shapes from one shared vertex and index buffer, with a shader program picked by
 * surface style or by fading. Init builds the programs and packs the meshes, and must succeed
 * before anything is drawn. Each draw call then gathers its instances in _staging, describes them
 * as runs of one slot, uploads them together and issues one instanced draw per run. _staging and
 * _runs are scratch space shared by the draw methods and refilled on each call.
 */
#include "render/MeshPass.h"

#include <cstddef>

#include "render/PrimitiveMesh.h"
#include "render/SceneCollector.h"

namespace brigade {

namespace {

// Six groups of four floats: the model's four columns, the colour and the size. DrawRun computes
// attribute offsets from this layout, so a new field or padding has to be matched there and in the
// vertex shader.
static_assert(sizeof(MeshInstance) == 24 * sizeof(float), "instances are uploaded as they lie in memory");

// The macros tested here are put in front by ForProgram. Both stages of a program need the same
// values, or the outputs here would not match the inputs of the fragment stage. With a unit
// u_light the shade stays between 0.52 and 1.10, so a bright colour can go past 1.
const char* const VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 i_model0;
layout(location = 3) in vec4 i_model1;
layout(location = 4) in vec4 i_model2;
layout(location = 5) in vec4 i_model3;
layout(location = 6) in vec4 i_color;
layout(location = 7) in vec4 i_size;
uniform mat4 u_viewProjection;
uniform vec3 u_light;
// Plain shapes take their colour already lit, one value to interpolate
// instead of two (the rasteriser pays for each one on every triangle);
// patterned ones, and faded ones, which draw their outline, are lit in the
// fragment stage.
#if LIT_IN_VERTEX
out vec4 v_color;
#else
flat out vec4 v_color;
flat out vec3 v_normal;
flat out vec3 v_size;
out vec3 v_local;
out float v_shade;
#endif
#if FADE
out vec3 v_world;
out vec3 v_worldNormal;
#endif
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    // Models are rotations times scales, so dividing by the squared axis
    // lengths gives the normal the inverse transpose would.
    vec3 axes = vec3(dot(i_model0.xyz, i_model0.xyz), dot(i_model1.xyz, i_model1.xyz),
                     dot(i_model2.xyz, i_model2.xyz));
    vec3 n = normalize(mat3(model) * (a_normal / max(axes, vec3(1e-8))));
    float shade = 0.58 + 0.46 * max(dot(n, u_light), 0.0) + 0.06 * n.y;
#if LIT_IN_VERTEX
    v_color = vec4(i_color.rgb * shade, i_color.a);
#else
    v_color = i_color;
    v_normal = a_normal;
    v_size = i_size.xyz;
    v_local = a_position * i_size.xyz;
    v_shade = shade;
#endif
    vec4 world = model * vec4(a_position, 1.0);
#if FADE
    v_world = world.xyz;
    v_worldNormal = n;
#endif
    gl_Position = u_viewProjection * world;
}
)";

// Patterns are measured in v_local, the position scaled by the instance's size, so windows and
// dashes keep their size when a shape is stretched. A wall 10 wide and 10 high gets floor(9.4 /
// 2.6 + 0.5) = 4 windows across and floor(8.4 / 2.8 + 0.5) = 3 up. Road dashes repeat every 4
// units and are painted for the middle 2. fwidth widens the soft edges with distance, which keeps
// the patterns from shimmering.
const char* const FRAGMENT = R"(
precision highp float;
out vec4 fragColor;
#if LIT_IN_VERTEX
in vec4 v_color;
void main() { fragColor = v_color; }
#else
flat in vec4 v_color;
flat in vec3 v_normal;
flat in vec3 v_size;
in vec3 v_local;
in float v_shade;

// 1 inside [lo, hi] of x, softened over about a pixel (w).
vec2 span(vec2 x, vec2 lo, vec2 hi, vec2 w) {
    return smoothstep(lo - w, lo + w, x) * (1.0 - smoothstep(hi - w, hi + w, x));
}

vec3 building(vec3 wall) {
    if (v_normal.y > 0.5) {
        // Roof: a darker slab inside a light parapet.
        vec2 edge = v_size.xz * 0.5 - abs(v_local.xz);
        float rim = 1.0 - smoothstep(0.3, 0.45, min(edge.x, edge.y));
        return mix(wall * 0.7, wall * 1.02, rim);
    }
    if (v_normal.y < -0.5) return wall;
    bool facesZ = abs(v_normal.z) > abs(v_normal.x);
    float width = facesZ ? v_size.x : v_size.z;
    // Across the wall and up from its foot, in window cells: windows fill
    // the wall evenly between a margin and the darker band under the roof.
    vec2 wall2 = vec2((facesZ ? v_local.x : v_local.z) + width * 0.5, v_local.y + v_size.y * 0.5);
    vec2 cells = max(vec2(1.0), floor((vec2(width, v_size.y) - vec2(0.6, 1.6)) / vec2(2.6, 2.8) + 0.5));
    vec2 c = (wall2 - vec2(0.3, 0.6)) / (vec2(width, v_size.y) - vec2(0.6, 1.6)) * cells;
    vec2 w = fwidth(c) * 0.5;
    vec2 inside = span(c, vec2(0.0), cells, w) * span(fract(c), vec2(0.28, 0.2), vec2(0.72, 0.75), w);
    // A few windows are lit; which ones is fixed by the cell and the wall.
    vec2 cell = floor(c) + (facesZ ? vec2(0.0, 31.0) : vec2(17.0, 0.0)) * sign(v_normal.x + v_normal.z);
    float lit = step(0.82, fract(dot(cell + v_size.xy, vec2(0.7548777, 0.5698403))));
    vec3 glass = mix(vec3(0.36, 0.5, 0.64), vec3(1.0, 0.86, 0.55), lit);
    vec3 c0 = mix(wall, wall * 0.66, step(v_size.y - 0.9, wall2.y));
    return mix(c0, glass, inside.x * inside.y);
}

vec3 road(vec3 asphalt) {
    if (v_normal.y < 0.5) return asphalt;
    bool alongX = v_size.x >= v_size.z;
    // Along the road in dashes, and across it from the centre line.
    vec2 p = vec2((alongX ? v_local.x : v_local.z) / 4.0, alongX ? v_local.z : v_local.x);
    vec2 mark = span(vec2(fract(p.x), p.y), vec2(0.25, -0.12), vec2(0.75, 0.12), fwidth(p) * 0.5);
    return mix(asphalt, vec3(0.96, 0.96, 0.92), mark.x * mark.y);
}

#if FADE
in vec3 v_world;
in vec3 v_worldNormal;
uniform vec3 u_eye;
uniform float u_boxEdges;

// 1 on the outline of a see-through shape, so the player still sees where
// the wall is: a box's edges, a round shape's silhouette, three pixels wide.
float outline() {
    vec3 inside = v_size * 0.5 - abs(v_local);
    // On a face one coordinate is at its limit; the next nearest one is the
    // distance to the face's nearest edge.
    float lo = min(inside.x, min(inside.y, inside.z)), hi = max(inside.x, max(inside.y, inside.z));
    float edge = inside.x + inside.y + inside.z - lo - hi;
    if (u_boxEdges > 0.5) return 1.0 - smoothstep(2.5, 4.5, edge / max(fwidth(edge), 1e-5));
    float facing = abs(dot(normalize(v_worldNormal), normalize(u_eye - v_world)));
    return 1.0 - smoothstep(0.18, 0.32, facing);
}
#endif

void main() {
#if SURFACE == 1
    vec3 base = building(v_color.rgb);
#elif SURFACE == 2
    vec3 base = road(v_color.rgb);
#else
    vec3 base = v_color.rgb;
#endif
    float alpha = v_color.a;
#if FADE
    float line = outline();
    base = mix(base, base * 0.4, line);
    alpha = mix(alpha, 0.95, line);
#endif
    fragColor = vec4(base * v_shade, alpha);
}
#endif
)";

// Ground pieces closer in height than this are one level.
constexpr float LEVEL_STEP = 1e-4f;

// The stages for each surface style, so plain shapes skip the patterns,
// and for faded shapes. Those skip the patterns too: a see-through wall
// can fill the screen, llvmpipe pays for every pixel of it, and at 30%
// its windows would hardly show.
std::string ForProgram(std::size_t program, const char* source) {
    // Program 0 gets SURFACE 0 and LIT_IN_VERTEX 1. The faded program also gets SURFACE 0, but has
    // FADE 1 and LIT_IN_VERTEX 0, because its outline needs the local position in the fragment
    // stage.
    const bool faded = program == MeshPass::FADED_PROGRAM;
    const std::size_t style = faded ? 0 : program;
    return "#define SURFACE " + std::to_string(style) + "\n#define FADE " + (faded ? "1" : "0") +
           "\n#define LIT_IN_VERTEX " + (style == 0 && !faded ? "1" : "0") + "\n" + source;
}

}  // namespace

// Names still at zero were never created, so a pass whose Init was not run or failed in a shader
// has nothing to delete here. The GL context must still be current.
MeshPass::~MeshPass() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    for (GLuint b : {_vertexBuffer, _indexBuffer, _instanceBuffer})
        if (b) glDeleteBuffers(1, &b);
}

// Needs a current GL context. Programs are built before any buffer is made, so a shader that fails
// leaves no vertex array or buffers behind.
bool MeshPass::Init(std::string& error) {
    for (std::size_t p = 0; p < PROGRAMS; ++p) {
        const std::string vertex = ForProgram(p, VERTEX), fragment = ForProgram(p, FRAGMENT);
        auto program = ShaderProgram::Build(p == FADED_PROGRAM ? "faded meshes" : "meshes", vertex.c_str(),
                                            fragment.c_str(), error);
        if (!program) return false;
        _programs[p] = std::move(*program);
        _viewProjection[p] = _programs[p].Uniform("u_viewProjection");
        _light[p] = _programs[p].Uniform("u_light");
        // Only the faded program declares u_eye and u_boxEdges, and DrawRun sets them for that
        // program alone.
        _eye[p] = _programs[p].Uniform("u_eye");
        _boxEdges[p] = _programs[p].Uniform("u_boxEdges");
    }

    std::vector<MeshVertex> vertices;
    std::vector<GLuint> indices;
    // The kind's number is the index into _firstIndex and _indexCount, so this order is the one
    // DrawRun looks up.
    for (std::size_t k = 0; k < DrawList::KINDS; ++k) {
        const PrimitiveMesh mesh = PrimitiveMesh::Build(static_cast<MeshKind>(k));
        _firstIndex[k] = indices.size();
        _indexCount[k] = static_cast<GLsizei>(mesh.indices.size());
        // Mesh indices count from zero within their own mesh and are shifted to where its vertices
        // start here. With 24 vertices already packed, index 2 is stored as 26. They are widened
        // to 32 bits, the type DrawRun passes to GL.
        const auto base = static_cast<GLuint>(vertices.size());
        for (std::uint16_t i : mesh.indices) indices.push_back(base + i);
        vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    }

    glGenVertexArrays(1, &_vao);
    // Bound before the buffers, because the vertex array records the attribute pointers and the
    // index buffer binding made from here on.
    glBindVertexArray(_vao);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &_instanceBuffer);
    // A divisor of 1 moves these attributes on once per instance instead of once per vertex. Their
    // pointers are left to DrawRun, since they depend on where a run starts.
    for (GLuint a = 2; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // Unbinding the vertex array first keeps later index buffer bindings elsewhere from replacing
    // the one it recorded.
    glBindVertexArray(0);
    return true;
}

void MeshPass::Draw(const DrawList::Sets& sets, const Matrix4& viewProjection) {
    DrawSets(sets, viewProjection, nullptr);
}

void MeshPass::DrawFaded(const DrawList::Sets& sets, const Matrix4& viewProjection, const Vector3& eye) {
    DrawSets(sets, viewProjection, &eye);
}

// A null `fadedFrom` draws each slot with the program of its style; otherwise it is the eye
// position and the faded program draws them all. Sets go out in slot order and are not sorted by
// distance.
void MeshPass::DrawSets(const DrawList::Sets& sets, const Matrix4& viewProjection, const Vector3* fadedFrom) {
    _staging.clear();
    _runs.clear();
    for (std::size_t slot = 0; slot < sets.size(); ++slot) {
        if (sets[slot].empty()) continue;
        // The start is taken before the instances are appended. Slots holding 3, 0 and 5 instances
        // give two runs, one of 3 from 0 and one of 5 from 3.
        _runs.push_back({slot, _staging.size(), sets[slot].size(), 0});
        _staging.insert(_staging.end(), sets[slot].begin(), sets[slot].end());
    }
    Upload();
    for (const Run& run : _runs) DrawRun(run, viewProjection, fadedFrom);
    glBindVertexArray(0);
}

// Relies on the caller for depth testing and depth writes, as only the comparison is set here. The
// pieces must already be sorted by height, because levels are found by comparing neighbours.
void MeshPass::DrawGround(const std::vector<GroundPiece>& pieces, const Matrix4& viewProjection) {
    // Highest first: what lies under a piece already drawn fails the depth
    // test and is never shaded. Among pieces of one height the last made
    // comes first and so stays on top, as if painted last.
    _staging.clear();
    _runs.clear();
    // Counts the steps in height first, so the walk down can start at the top level. Tops of 0, 0,
    // 0.1 and 0.2 give level 2 for the last piece, and the same steps taken back bring the first
    // ones to 0.
    int level = 0;
    for (std::size_t i = 1; i < pieces.size(); ++i)
        if (pieces[i].top > pieces[i - 1].top + LEVEL_STEP) ++level;
    for (std::size_t i = pieces.size(); i-- > 0;) {
        const GroundPiece& p = pieces[i];
        if (i + 1 < pieces.size() && pieces[i + 1].top > p.top + LEVEL_STEP) --level;
        const std::size_t slot = DrawList::Slot(p.kind, p.style);
        // A run ends whenever the slot or level changes, even if the same slot comes back later.
        // Gathering equal slots together would save draws but lose the drawing order that decides
        // which piece stays on top.
        if (_runs.empty() || _runs.back().slot != slot || _runs.back().level != level)
            _runs.push_back({slot, _staging.size(), 0, level});
        ++_runs.back().count;
        _staging.push_back(p.instance);
    }
    Upload();
    // Each height is nudged towards the camera by its level, so pieces a
    // hair apart never flicker through each other far away.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // With a strict comparison a later piece at equal depth loses, so the first one drawn stays
    // visible.
    glDepthFunc(GL_LESS);
    for (const Run& run : _runs) {
        // Negative offsets pull towards the camera: level 3 gets -3 and -12, level 0 gets none.
        // The offset is fixed for a whole draw call, which is why runs are split by level.
        glPolygonOffset(-1.0f * static_cast<float>(run.level), -4.0f * static_cast<float>(run.level));
        DrawRun(run, viewProjection, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Sets a fixed comparison rather than restoring a saved one, so a caller that used another has
    // to set it again.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(0);
}

// Leaves the vertex array and the instance buffer bound, and DrawRun depends on both. With nothing
// staged there are no runs either, so returning early is enough.
void MeshPass::Upload() {
    if (_staging.empty()) return;
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const auto bytes = static_cast<GLsizeiptr>(_staging.size() * sizeof(MeshInstance));
    // Growing to twice the need spares a resize for each small increase: 100 instances take 9600
    // bytes and reserve 19200. The capacity never shrinks.
    if (bytes > _instanceCapacity) _instanceCapacity = bytes * 2;
    // Orphaning the storage lets the driver keep the last draw's copy alive
    // instead of waiting for it.
    glBufferData(GL_ARRAY_BUFFER, _instanceCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _staging.data());
}

// Upload must have run for the current _staging, since the run's start is a position in that
// buffer.
void MeshPass::DrawRun(const Run& run, const Matrix4& viewProjection, const Vector3* fadedFrom) {
    const auto kind = static_cast<std::size_t>(DrawList::KindOf(run.slot));
    const std::size_t p = fadedFrom ? FADED_PROGRAM : static_cast<std::size_t>(DrawList::StyleOf(run.slot));
    // glUniform calls act on the program in use, so this comes before them.
    _programs[p].Use();
    glUniformMatrix4fv(_viewProjection[p], 1, GL_FALSE, viewProjection.data());
    // The shader takes a plain dot product with the normal, so the light has to be of unit length.
    const Vector3 light =
        Vector3(SceneCollector::LIGHT_X, SceneCollector::LIGHT_Y, SceneCollector::LIGHT_Z).normalized();
    glUniform3f(_light[p], light.x, light.y, light.z);
    if (fadedFrom) {
        glUniform3f(_eye[p], fadedFrom->x, fadedFrom->y, fadedFrom->z);
        const MeshKind shape = static_cast<MeshKind>(kind);
        // Only boxes are outlined along their edges; other kinds, the plane included, use the
        // angle to the eye.
        glUniform1f(_boxEdges[p], shape == MeshKind::Box ? 1.0f : 0.0f);
    }
    // GL 3.3 has no base instance, so the instance attributes are pointed at
    // this run's slice of the buffer.
    const std::size_t base = run.start * sizeof(MeshInstance);
    // Offsets are in bytes. For a run starting at instance 3 the base is 288, and the colour, the
    // fifth group, is read from 288 + 64 = 352.
    for (GLuint a = 0; a < 6; ++a)
        glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
    // _firstIndex counts indices, while GL wants a byte offset into the bound index buffer.
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount[kind], GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(_firstIndex[kind] * sizeof(GLuint)),
                            static_cast<GLsizei>(run.count));
}

}  // namespace brigade
