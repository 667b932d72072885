/*
 * Generates the unit-sized shapes as loose triangles and then welds equal vertices into an indexed
 * mesh. Build picks the generator and its level of detail, the generators add triangles to a
 * shared Builder, and Weld turns that list into vertices and indices. Shapes are centred on the
 * origin and reach 0.5 along the axes they fill, so a model matrix's scale is the final size; the
 * dome keeps the full ball's place and fills only its upper half.
 */
#include "render/PrimitiveMesh.h"

#include <cmath>
#include <cstring>

#include "platform/core/Mathf.h"
#include "platform/core/Vector3.h"

namespace brigade {

namespace {

struct Builder {
    std::vector<MeshVertex> v;

    void Vertex(const Vector3& p, const Vector3& n) { v.push_back({p.x, p.y, p.z, n.x, n.y, n.z}); }
    // Orders the corners so the face points along `outward`.
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 na, Vector3 nb, Vector3 nc, const Vector3& outward) {
        // Callers may give corners in either turning order. Swapping two of them flips the face,
        // and their normals have to move with them.
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0) {
            std::swap(b, c);
            std::swap(nb, nc);
        }
        Vertex(a, na);
        Vertex(b, nb);
        Vertex(c, nc);
    }
    void FlatTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& n) {
        Triangle(a, b, c, n, n, n, n);
    }
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& n) {
        FlatTriangle(a, b, c, n);
        FlatTriangle(a, c, d, n);
    }
};

using Detail = PrimitiveMesh::Detail;

// Passing i equal to the segment count closes the circle. With radius 1 and y 0 the result doubles
// as the outward normal of a cylinder's side.
Vector3 Ring(const Detail& d, int i, float radius, float y) {
    const float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(d.segments);
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

void Box(Builder& b) {
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            // For axis 0 and sign 1 the normal is (1, 0, 0), u is half of y and w is half of z, so
            // the four corners lie at x = 0.5 with y and z at plus or minus 0.5.
            Vector3 n{};
            (&n.x)[axis] = sign;
            Vector3 u{}, w{};
            (&u.x)[(axis + 1) % 3] = 0.5f;
            (&w.x)[(axis + 2) % 3] = 0.5f;
            const Vector3 c = n * 0.5f;
            b.Quad(c - u - w, c + u - w, c + u + w, c - u + w, n);
        }
}

// Latitude bands from ring `fromRing` to the north pole; a dome starts at the equator.
void SphereBands(Builder& b, const Detail& d, int fromRing) {
    const int rings = d.rings;
    // Ring 0 is the south pole and ring `rings` the north pole. Points lie on a ball of radius 1,
    // so they serve as normals unchanged and are halved for positions.
    auto point = [&](int ring, int seg) {
        const float lat = Mathf::PI * (static_cast<float>(ring) / static_cast<float>(rings) - 0.5f);
        const float a = 2 * Mathf::PI * static_cast<float>(seg) / static_cast<float>(d.segments);
        return Vector3(std::cos(lat) * std::cos(a), std::sin(lat), std::cos(lat) * std::sin(a));
    };
    for (int r = fromRing; r < rings; ++r)
        for (int s = 0; s < d.segments; ++s) {
            const Vector3 p00 = point(r, s), p01 = point(r, s + 1), p10 = point(r + 1, s), p11 = point(r + 1, s + 1);
            const Vector3 mid = (p00 + p01 + p10 + p11).normalized();
            // At a pole two corners of the patch coincide, so one of its two triangles would have
            // no area. The first is skipped at the south pole and the second at the north.
            if (r > 0) b.Triangle(p00 * 0.5f, p01 * 0.5f, p11 * 0.5f, p00, p01, p11, mid);
            if (r < rings - 1) b.Triangle(p00 * 0.5f, p11 * 0.5f, p10 * 0.5f, p00, p11, p10, mid);
        }
}

void Disc(Builder& b, const Detail& d, float y, float radius, const Vector3& n) {
    const Vector3 centre{0, y, 0};
    for (int s = 0; s < d.segments; ++s) b.FlatTriangle(centre, Ring(d, s, radius, y), Ring(d, s + 1, radius, y), n);
}

void Cylinder(Builder& b, const Detail& d) {
    for (int s = 0; s < d.segments; ++s) {
        const Vector3 a = Ring(d, s, 0.5f, -0.5f), c = Ring(d, s + 1, 0.5f, -0.5f);
        const Vector3 a2 = Ring(d, s, 0.5f, 0.5f), c2 = Ring(d, s + 1, 0.5f, 0.5f);
        const Vector3 na = Ring(d, s, 1, 0), nc = Ring(d, s + 1, 1, 0);
        // Side corners carry radial normals, so light runs smoothly around the facets. The discs
        // below bring their own vertices with flat normals, which keeps the rims sharp.
        b.Triangle(a, c, c2, na, nc, nc, na + nc);
        b.Triangle(a, c2, a2, na, nc, na, na + nc);
    }
    Disc(b, d, 0.5f, 0.5f, Vector3::up());
    Disc(b, d, -0.5f, 0.5f, Vector3::down());
}

void Cone(Builder& b, const Detail& d) {
    // Side normals lean up by the slope: radius 0.5 over height 1.
    const Vector3 apex{0, 0.5f, 0};
    for (int s = 0; s < d.segments; ++s) {
        const Vector3 a = Ring(d, s, 0.5f, -0.5f), c = Ring(d, s + 1, 0.5f, -0.5f);
        const Vector3 na = (Ring(d, s, 1, 0) + Vector3(0, 0.5f, 0)).normalized();
        const Vector3 nc = (Ring(d, s + 1, 1, 0) + Vector3(0, 0.5f, 0)).normalized();
        // The tip has no single normal, so each segment's copy takes the average of its two base
        // normals.
        b.Triangle(a, c, apex, na, nc, (na + nc).normalized(), na + nc);
    }
    Disc(b, d, -0.5f, 0.5f, Vector3::down());
}

// One vertex for each distinct position and normal.
PrimitiveMesh Weld(const std::vector<MeshVertex>& soup) {
    PrimitiveMesh mesh;
    for (const MeshVertex& v : soup) {
        // Compares bytes, so values that differ only by rounding, or 0 and -0, stay separate
        // vertices. Each vertex searches all those kept so far, which suits small meshes only.
        std::size_t i = 0;
        while (i < mesh.vertices.size() && std::memcmp(&mesh.vertices[i], &v, sizeof v) != 0) ++i;
        if (i == mesh.vertices.size()) mesh.vertices.push_back(v);
        // Indices are 16 bits wide, so a shape may have at most 65536 distinct vertices.
        mesh.indices.push_back(static_cast<std::uint16_t>(i));
    }
    return mesh;
}

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(MeshKind kind) {
    Builder b;
    switch (kind) {
        case MeshKind::Box: Box(b); break;
        case MeshKind::Plane:
            b.Quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, Vector3::up());
            break;
        case MeshKind::Sphere: SphereBands(b, SHAPE_DETAIL, 0); break;
        case MeshKind::Cylinder: Cylinder(b, SHAPE_DETAIL); break;
        case MeshKind::Cone: Cone(b, SHAPE_DETAIL); break;
        case MeshKind::SmallSphere: SphereBands(b, SMALL_DETAIL, 0); break;
        case MeshKind::Dome:
            // The ring count has to be even for the middle ring to lie on the equator, where the
            // disc closes the dome from below.
            SphereBands(b, SMALL_DETAIL, SMALL_DETAIL.rings / 2);
            Disc(b, SMALL_DETAIL, 0, 0.5f, Vector3::down());
            break;
        case MeshKind::SmallCylinder: Cylinder(b, SMALL_DETAIL); break;
        // Not a shape: it leaves the builder empty and gives an empty mesh.
        case MeshKind::Count: break;
    }
    return Weld(b.v);
}

}  // namespace brigade
