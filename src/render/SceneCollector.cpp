#include "render/SceneCollector.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/graphics/CharacterFigure.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TextMesh.h"
#include "render/CharacterPose.h"
#include "render/DrawList.h"
#include "render/FigureAnimation.h"
#include "render/Frustum.h"
#include "render/OcclusionFade.h"
#include "render/RenderView.h"
#include "render/SightLine.h"

namespace brigade {

namespace {

// What the collector needs to know of the view: what is in it, and how
// big a thing looks at a given distance.
struct Sight {
    Frustum frustum;
    Vector3 eye;
    Vector3 forward;
    float pixelsAtUnitDistance;
    OcclusionFade* fade = nullptr;
    std::span<const Vector3> focus;

    explicit Sight(const RenderView& v)
        : frustum(Frustum::FromMatrix(v.viewProjection())),
          eye(v.position),
          forward(v.forward),
          pixelsAtUnitDistance(v.projection.at(1, 1) * static_cast<float>(v.height) * 0.5f) {}
    float Pixels(float size, const Vector3& at) const {
        return size * pixelsAtUnitDistance / std::max(Vector3::Dot(at - eye, forward), 0.01f);
    }
};

constexpr float BLOB_LIFT = 0.03f;
// Round shapes narrower than this on screen, in pixels, are drawn with the
// small meshes: their facets stay under a pixel off the true outline.
constexpr float SMALL_SHAPE_PIXELS = 16;
// Shapes lower than this that cast no shadow count as ground.
constexpr float FLAT_HEIGHT = 0.5f;

Color Darker(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The mesh with fewer facets for round kinds seen small.
MeshKind SmallKind(MeshKind kind) {
    switch (kind) {
        case MeshKind::Sphere: return MeshKind::SmallSphere;
        case MeshKind::Cylinder: return MeshKind::SmallCylinder;
        default: return kind;
    }
}

// The ground under a shape: where it stands if it is near the floor, the
// floor itself if it is up in the air.
float BlobHeight(float bottom) { return (bottom < 1.0f ? bottom : 0.0f) + BLOB_LIFT; }

Vector3 GroundAxis(const Quaternion& rotation) {
    Vector3 r = rotation * Vector3::right();
    r.y = 0;
    Vector3 n = r.normalized();
    return n == Vector3::zero() ? Vector3::right() : n;
}

void AddBlob(DrawList& out, const Sight* view, const Vector3& base, float height, const Vector3& axis, float halfW,
             float halfD, float strength, bool round) {
    // Shift the patch away from the sun so taller things throw it further.
    const float reach = std::min(height, 25.0f) * 0.35f / SceneCollector::LIGHT_Y;
    const Vector3 shift = Vector3(-SceneCollector::LIGHT_X, 0, -SceneCollector::LIGHT_Z).normalized() * reach;
    const Vector3 centre{base.x + shift.x, BlobHeight(base.y), base.z + shift.z};
    if (view && !view->frustum.SphereVisible(centre, std::max(halfW, halfD) * 1.42f)) return;
    out.blobs.push_back({centre, axis, halfW, halfD, strength, round});
}

void AddMesh(const MeshRenderer& mesh, DrawList& out, const Sight* view) {
    const Transform& t = mesh.transform();
    const Vector3 scale = t.lossyScale();
    const Matrix4 world = Matrix4::TRS(t.position(), t.rotation(), scale);
    const Vector3 size = Vector3::Scale(mesh.size, scale);
    const Color color = mesh.material.color();
    const bool translucent = color.a < 0.999f;
    const bool flat = mesh.primitive == PrimitiveType::Plane || std::fabs(size.y) < FLAT_HEIGHT;
    const bool ground = flat && !mesh.castShadow && !translucent;
    const std::array<float, 4> worldSize{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z), 0};
    const bool small =
        view && view->Pixels(std::max({worldSize[0], worldSize[1], worldSize[2]}), t.position()) < SMALL_SHAPE_PIXELS;
    // The whole shape's box decides whether it is in the leader's way, so
    // the parts of a capsule fade together.
    const Matrix4 whole = world * Matrix4::TRS(mesh.offset, {}, mesh.size);
    const bool mayCover =
        view && view->fade && !ground && !translucent && worldSize[1] >= SceneCollector::OCCLUDER_MIN_HEIGHT;
    float opacity = 1;
    if (mayCover && view->frustum.BoxVisible(whole))
        opacity = view->fade->Opacity(mesh.GetInstanceID(), SightLine::Covers(whole, view->eye, view->focus));
    const bool isWall = mesh.surface == SurfaceStyle::Building && !ground && !translucent;
    if (isWall && view && view->frustum.BoxVisible(whole)) out.walls.push_back(whole);
    auto add = [&](MeshKind kind, const Vector3& centre, const Vector3& extent) {
        MeshInstance instance{world * Matrix4::TRS(centre, {}, extent), color, worldSize};
        if (view && !view->frustum.BoxVisible(instance.model)) return;
        if (small) kind = SmallKind(kind);
        if (ground) {
            const float top = t.TransformPoint(centre + Vector3(0, kind == MeshKind::Plane ? 0 : extent.y * 0.5f, 0)).y;
            out.ground.push_back({kind, mesh.surface, top, instance});
        } else if (opacity < 1) {
            instance.color.a = opacity;
            out.faded[DrawList::Slot(kind, mesh.surface)].push_back(instance);
        } else {
            out.For(kind, mesh.surface, translucent).push_back(instance);
        }
    };

    switch (mesh.primitive) {
        case PrimitiveType::Box: add(MeshKind::Box, mesh.offset, mesh.size); break;
        case PrimitiveType::Plane:
            // Flat: any height keeps the normal well defined.
            add(MeshKind::Plane, mesh.offset, {mesh.size.x, 1, mesh.size.z});
            break;
        case PrimitiveType::Sphere: add(MeshKind::Sphere, mesh.offset, mesh.size); break;
        case PrimitiveType::Cylinder: add(MeshKind::Cylinder, mesh.offset, mesh.size); break;
        case PrimitiveType::Cone: add(MeshKind::Cone, mesh.offset, mesh.size); break;
        case PrimitiveType::Capsule: {
            const float diameter = std::min({mesh.size.x, mesh.size.z, mesh.size.y});
            const float shaft = mesh.size.y - diameter;
            const Vector3 end{mesh.size.x, diameter, mesh.size.z};
            const Vector3 tip{0, shaft * 0.5f, 0};
            add(MeshKind::Sphere, mesh.offset + tip, end);
            add(MeshKind::Sphere, mesh.offset - tip, end);
            if (shaft > 0) add(MeshKind::Cylinder, mesh.offset, {mesh.size.x, shaft, mesh.size.z});
            break;
        }
    }

    if (!mesh.castShadow || mesh.primitive == PrimitiveType::Plane || translucent) return;
    const Vector3 bottom = t.TransformPoint(mesh.offset - Vector3(0, mesh.size.y * 0.5f, 0));
    const bool round = mesh.primitive != PrimitiveType::Box;
    AddBlob(out, view, bottom, std::fabs(size.y), GroundAxis(t.rotation()), std::fabs(size.x) * 0.58f,
            std::fabs(size.z) * 0.58f, round ? 0.45f : 0.35f, round);
}

// What the collector draws a component as.
enum class Drawn { Nothing, Mesh, Figure, Effect, Line, Label, Sprite };

Drawn DrawnAs(const Component& c) {
    if (dynamic_cast<const MeshRenderer*>(&c)) return Drawn::Mesh;
    if (dynamic_cast<const CharacterFigure*>(&c)) return Drawn::Figure;
    if (dynamic_cast<const ParticleSystem*>(&c)) return Drawn::Effect;
    if (dynamic_cast<const LineRenderer*>(&c)) return Drawn::Line;
    if (dynamic_cast<const TextMesh*>(&c)) return Drawn::Label;
    if (dynamic_cast<const SpriteRenderer*>(&c)) return Drawn::Sprite;
    return Drawn::Nothing;
}

// Thousands of components are looked at every frame, most of them drawn as
// nothing, and each failed cast compares type names. A component's class
// decides its answer, so it is worked out once per class and then found by
// the address of the class's type_info among the few dozen classes seen.
Drawn DrawnAsCached(const Component& c) {
    static std::vector<std::pair<const std::type_info*, Drawn>> known;
    const std::type_info* type = &typeid(c);
    for (const auto& [seen, drawn] : known)
        if (seen == type) return drawn;
    known.emplace_back(type, DrawnAs(c));
    return known.back().second;
}

void AddFigure(const CharacterFigure& figure, float time, DrawList& out, const Sight* view) {
    const Transform& t = figure.transform();
    const float k = figure.height / CharacterPose::STANDARD_HEIGHT;
    const Vector3 scale = t.lossyScale() * k;
    // A ball around the figure in any pose, arms up included.
    const float reach =
        std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) * CharacterPose::STANDARD_HEIGHT;
    const Vector3 middle = t.TransformPoint({0, figure.height * 0.5f, 0});
    if (view && !view->frustum.SphereVisible(middle, reach)) return;
    const bool distant = view && view->Pixels(reach, middle) < CharacterPose::DISTANT_PIXELS;
    const Matrix4 world = Matrix4::TRS(t.position(), t.rotation(), scale);
    const FigurePose pose = FigureAnimation::PoseOf(figure);
    // Golden-ratio spread of the cycle start over instance ids.
    const float offset = std::fmod(static_cast<float>(figure.GetInstanceID()) * 0.618034f, 1.0f) * 10.0f;

    const Color clothes = figure.material ? figure.material.color() : Color::FromBytes(200, 200, 205);
    const Color helmet = figure.helmetMaterial ? figure.helmetMaterial.color() : clothes;
    const std::array<float, 4> size{};
    const CharacterPose::Parts parts =
        distant ? CharacterPose::BuildDistant(figure.helmet) : CharacterPose::Build(pose, time + offset, figure.helmet);
    for (const CharacterPose::Part& part : parts) {
        Color color = clothes;
        switch (part.paint) {
            case CharacterPose::Paint::Clothes: break;
            case CharacterPose::Paint::Trousers: color = Darker(clothes, 0.7f); break;
            case CharacterPose::Paint::Skin: color = figure.skinColor; break;
            case CharacterPose::Paint::Helmet: color = helmet; break;
            // A dark rim is what tells a helmet from a head seen from above.
            case CharacterPose::Paint::Brim: color = Darker(helmet, 0.55f); break;
        }
        out.For(part.mesh, SurfaceStyle::Plain, false).push_back({world * part.local, color, size});
    }
    const float r = 0.45f * std::fabs(scale.x);
    AddBlob(out, view, t.position(), 0, Vector3::right(), r, r, 0.6f, true);
}

}  // namespace

void SceneCollector::Collect(const Scene& scene, float time, DrawList& out, const RenderView* renderView,
                             OcclusionFade* fade, std::span<const Vector3> focus) {
    out.Clear();
    std::optional<Sight> sight = renderView ? std::optional<Sight>(*renderView) : std::nullopt;
    if (sight && !focus.empty()) {
        sight->fade = fade;
        sight->focus = focus;
    }
    const Sight* view = sight ? &*sight : nullptr;
    for (const Component* c : scene.components()) {
        if (!c->isActiveAndEnabled()) continue;
        switch (DrawnAsCached(*c)) {
            case Drawn::Nothing: break;
            case Drawn::Mesh: AddMesh(static_cast<const MeshRenderer&>(*c), out, view); break;
            case Drawn::Figure: AddFigure(static_cast<const CharacterFigure&>(*c), time, out, view); break;
            case Drawn::Effect: {
                const auto* effect = static_cast<const ParticleSystem*>(c);
                if (effect->particleCount() > 0) out.effects.push_back(effect);
                break;
            }
            case Drawn::Line: out.lines.push_back(static_cast<const LineRenderer*>(c)); break;
            case Drawn::Label: {
                const auto* label = static_cast<const TextMesh*>(c);
                (label->sortingOrder < 0 ? out.labelsUnder : out.labels).push_back(label);
                break;
            }
            case Drawn::Sprite: {
                const auto* sprite = static_cast<const SpriteRenderer*>(c);
                if (sprite->sprite) out.sprites.push_back(sprite);
                break;
            }
        }
    }
    std::stable_sort(out.ground.begin(), out.ground.end(),
                     [](const GroundPiece& a, const GroundPiece& b) { return a.top < b.top; });
    if (!view) return;
    // Nearest first, so what is hidden behind a building fails the depth
    // test before it is shaded.
    auto depth = [&](const MeshInstance& i) {
        return Vector3::Dot(Vector3(i.model.at(0, 3), i.model.at(1, 3), i.model.at(2, 3)) - view->eye, view->forward);
    };
    for (auto& set : out.solid)
        std::sort(set.begin(), set.end(),
                  [&](const MeshInstance& a, const MeshInstance& b) { return depth(a) < depth(b); });
}

}  // namespace brigade
