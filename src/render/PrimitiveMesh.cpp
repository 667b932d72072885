#include "render/PrimitiveMesh.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Vector3.h"

namespace brigade {

namespace {

struct Builder {
    std::vector<MeshVertex> v;

    void Vertex(const Vector3& p, const Vector3& n) { v.push_back({p.x, p.y, p.z, n.x, n.y, n.z}); }
    // Orders the corners so the face points along `outward`.
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 na, Vector3 nb, Vector3 nc, const Vector3& outward) {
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

Vector3 Ring(int i, float radius, float y) {
    const float a = 2 * Mathf::PI * static_cast<float>(i) / PrimitiveMesh::ROUND_SEGMENTS;
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

void Box(Builder& b) {
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n{};
            (&n.x)[axis] = sign;
            Vector3 u{}, w{};
            (&u.x)[(axis + 1) % 3] = 0.5f;
            (&w.x)[(axis + 2) % 3] = 0.5f;
            const Vector3 c = n * 0.5f;
            b.Quad(c - u - w, c + u - w, c + u + w, c - u + w, n);
        }
}

// Latitude rings from `fromRing` to SPHERE_RINGS; the dome starts at the equator.
void SphereBands(Builder& b, int fromRing) {
    const int rings = PrimitiveMesh::SPHERE_RINGS;
    auto point = [&](int ring, int seg) {
        const float lat = Mathf::PI * (static_cast<float>(ring) / rings - 0.5f);
        const float a = 2 * Mathf::PI * static_cast<float>(seg) / PrimitiveMesh::ROUND_SEGMENTS;
        return Vector3(std::cos(lat) * std::cos(a), std::sin(lat), std::cos(lat) * std::sin(a));
    };
    for (int r = fromRing; r < rings; ++r)
        for (int s = 0; s < PrimitiveMesh::ROUND_SEGMENTS; ++s) {
            const Vector3 p00 = point(r, s), p01 = point(r, s + 1), p10 = point(r + 1, s), p11 = point(r + 1, s + 1);
            const Vector3 mid = (p00 + p01 + p10 + p11).normalized();
            if (r > 0) b.Triangle(p00 * 0.5f, p01 * 0.5f, p11 * 0.5f, p00, p01, p11, mid);
            if (r < rings - 1) b.Triangle(p00 * 0.5f, p11 * 0.5f, p10 * 0.5f, p00, p11, p10, mid);
        }
}

void Disc(Builder& b, float y, float radius, const Vector3& n) {
    const Vector3 centre{0, y, 0};
    for (int s = 0; s < PrimitiveMesh::ROUND_SEGMENTS; ++s)
        b.FlatTriangle(centre, Ring(s, radius, y), Ring(s + 1, radius, y), n);
}

void Cylinder(Builder& b) {
    for (int s = 0; s < PrimitiveMesh::ROUND_SEGMENTS; ++s) {
        const Vector3 a = Ring(s, 0.5f, -0.5f), c = Ring(s + 1, 0.5f, -0.5f);
        const Vector3 a2 = Ring(s, 0.5f, 0.5f), c2 = Ring(s + 1, 0.5f, 0.5f);
        const Vector3 na = Ring(s, 1, 0), nc = Ring(s + 1, 1, 0);
        b.Triangle(a, c, c2, na, nc, nc, na + nc);
        b.Triangle(a, c2, a2, na, nc, na, na + nc);
    }
    Disc(b, 0.5f, 0.5f, Vector3::up());
    Disc(b, -0.5f, 0.5f, Vector3::down());
}

void Cone(Builder& b) {
    // Side normals lean up by the slope: radius 0.5 over height 1.
    const Vector3 apex{0, 0.5f, 0};
    for (int s = 0; s < PrimitiveMesh::ROUND_SEGMENTS; ++s) {
        const Vector3 a = Ring(s, 0.5f, -0.5f), c = Ring(s + 1, 0.5f, -0.5f);
        const Vector3 na = (Ring(s, 1, 0) + Vector3(0, 0.5f, 0)).normalized();
        const Vector3 nc = (Ring(s + 1, 1, 0) + Vector3(0, 0.5f, 0)).normalized();
        b.Triangle(a, c, apex, na, nc, (na + nc).normalized(), na + nc);
    }
    Disc(b, -0.5f, 0.5f, Vector3::down());
}

}  // namespace

std::vector<MeshVertex> PrimitiveMesh::Build(MeshKind kind) {
    Builder b;
    switch (kind) {
        case MeshKind::Box: Box(b); break;
        case MeshKind::Plane:
            b.Quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, Vector3::up());
            break;
        case MeshKind::Sphere: SphereBands(b, 0); break;
        case MeshKind::Cylinder: Cylinder(b); break;
        case MeshKind::Cone: Cone(b); break;
        case MeshKind::Dome:
            SphereBands(b, SPHERE_RINGS / 2);
            Disc(b, 0, 0.5f, Vector3::down());
            break;
        case MeshKind::Count: break;
    }
    return std::move(b.v);
}

}  // namespace brigade
