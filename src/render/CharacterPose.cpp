#include "render/CharacterPose.h"

#include <cmath>

#include "platform/core/Mathf.h"

namespace brigade {

namespace {

struct Gait {
    float cyclesPerSecond;
    float legSwing;  // degrees either way
    float armSwing;
    float lean;  // degrees forward
    float bob;   // units up and down
};

Gait GaitOf(FigurePose pose) {
    switch (pose) {
        case FigurePose::Walk: return {1.8f, 28, 24, 3, 0.03f};
        case FigurePose::Run: return {2.7f, 45, 55, 12, 0.07f};
        case FigurePose::Fly: return {5.0f, 12, 20, 0, 0};
        case FigurePose::Idle: break;
    }
    return {0.4f, 0, 3, 0, 0.01f};
}

// A box of `size` hanging from `pivot` (its top centre), turned about the pivot.
Matrix4 Limb(const Vector3& pivot, const Quaternion& turn, const Vector3& size) {
    return Matrix4::TRS(pivot, turn, Vector3::one()) * Matrix4::TRS({0, -size.y * 0.5f, 0}, {}, size);
}

}  // namespace

CharacterPose::Parts CharacterPose::Build(FigurePose pose, float cycleSeconds, bool helmet) {
    const Gait g = GaitOf(pose);
    const float phase = 2 * Mathf::PI * g.cyclesPerSecond * cycleSeconds;
    const float swing = std::sin(phase);
    // Two bobs per stride: the body rises over each foot.
    const float lift = g.bob * std::fabs(std::cos(phase));

    Parts parts;
    auto add = [&](MeshKind mesh, const Matrix4& local, Paint paint) {
        parts.items[parts.count++] = {mesh, local, paint};
    };

    const float hipY = 0.85f;
    const Vector3 legSize{0.2f, hipY, 0.24f};
    const Vector3 armSize{0.15f, 0.6f, 0.17f};
    const Vector3 torsoSize{0.48f, 0.62f, 0.3f};

    // The upper body leans from the hips; everything above them hangs off this.
    const Matrix4 upper = Matrix4::TRS({0, hipY + lift, 0}, Quaternion::Euler(g.lean, 0, 0), Vector3::one());

    if (pose == FigurePose::Fly) {
        // Knocked off the feet: limbs thrown wide and flailing.
        const float flail = swing * g.legSwing;
        add(MeshKind::Box, Limb({-0.11f, hipY, 0}, Quaternion::Euler(flail, 0, -28), legSize), Paint::Trousers);
        add(MeshKind::Box, Limb({0.11f, hipY, 0}, Quaternion::Euler(-flail, 0, 28), legSize), Paint::Trousers);
        add(MeshKind::Box, upper * Limb({-0.31f, 0.55f, 0}, Quaternion::Euler(swing * g.armSwing, 0, -145), armSize),
            Paint::Clothes);
        add(MeshKind::Box, upper * Limb({0.31f, 0.55f, 0}, Quaternion::Euler(-swing * g.armSwing, 0, 145), armSize),
            Paint::Clothes);
    } else {
        const float leg = swing * g.legSwing;
        const float arm = swing * g.armSwing;
        add(MeshKind::Box, Limb({-0.12f, hipY + lift, 0}, Quaternion::Euler(leg, 0, 0), legSize), Paint::Trousers);
        add(MeshKind::Box, Limb({0.12f, hipY + lift, 0}, Quaternion::Euler(-leg, 0, 0), legSize), Paint::Trousers);
        // Arms swing against the legs, and bend forward a little when running.
        const float carry = pose == FigurePose::Run ? -25.0f : 0.0f;
        add(MeshKind::Box, upper * Limb({-0.31f, 0.55f, 0}, Quaternion::Euler(carry - arm, 0, -6), armSize),
            Paint::Clothes);
        add(MeshKind::Box, upper * Limb({0.31f, 0.55f, 0}, Quaternion::Euler(carry + arm, 0, 6), armSize),
            Paint::Clothes);
    }
    add(MeshKind::Box, upper * Matrix4::TRS({0, torsoSize.y * 0.5f, 0}, {}, torsoSize), Paint::Clothes);
    add(MeshKind::SmallSphere, upper * Matrix4::TRS({0, 0.8f, 0.01f}, {}, {0.34f, 0.36f, 0.34f}), Paint::Skin);
    if (helmet) {
        add(MeshKind::Dome, upper * Matrix4::TRS({0, 0.86f, 0}, {}, {0.4f, 0.3f, 0.42f}), Paint::Helmet);
        // The brim sticks out further at the back, as fire helmets do.
        add(MeshKind::SmallCylinder, upper * Matrix4::TRS({0, 0.865f, -0.03f}, {}, {0.5f, 0.03f, 0.56f}), Paint::Brim);
    }
    return parts;
}

CharacterPose::Parts CharacterPose::BuildDistant(bool helmet) {
    Parts parts;
    parts.items[0] = {MeshKind::Box, Matrix4::TRS({0, 0.425f, 0}, {}, {0.44f, 0.85f, 0.26f}), Paint::Trousers};
    parts.items[1] = {MeshKind::Box, Matrix4::TRS({0, 1.16f, 0}, {}, {0.62f, 0.62f, 0.3f}), Paint::Clothes};
    parts.items[2] = {MeshKind::Box, Matrix4::TRS({0, 1.64f, 0}, {}, {0.34f, 0.34f, 0.34f}),
                      helmet ? Paint::Helmet : Paint::Skin};
    parts.count = 3;
    return parts;
}

FigurePose CharacterPose::FromFlags(bool isFly, bool isRun, bool isWalk) {
    if (isFly) return FigurePose::Fly;
    if (isRun) return FigurePose::Run;
    if (isWalk) return FigurePose::Walk;
    return FigurePose::Idle;
}

}  // namespace brigade
