#pragma once

namespace brigade {

enum class ParticleShapeType {
    // From a disc of `radius` facing the effect's forward (local +z), each
    // particle heading up to `angle` degrees off that axis.
    Cone,
    // From inside a ball of `radius`, heading outwards.
    Sphere,
};

struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float angle = 25;
    float radius = 1;
};

}  // namespace brigade
