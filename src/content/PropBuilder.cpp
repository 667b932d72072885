/*
 * Turns one prop of the city plan into a scene object with a mesh child for each of its primitive
 * shapes. Build puts the position, the turn about y and the uniform scale on the parent object,
 * then picks the shapes by kind. Shape takes sizes and base points in the prop's own space, so the
 * numbers in the switch are unscaled and the parent's transform moves the whole prop. Materials
 * come from a single shared set.
 */
#include "content/PropBuilder.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"

namespace brigade {

namespace {

struct PropLook {
    Material trunk = Material::Create("Trunk", Color::FromBytes(128, 92, 64));
    Material leaves = Material::Create("Leaves", Color::FromBytes(92, 160, 84));
    Material pine = Material::Create("Pine", Color::FromBytes(64, 128, 80));
    Material metal = Material::Create("Metal", Color::FromBytes(120, 124, 130));
    Material lampLight = Material::Create("LampLight", Color::FromBytes(255, 244, 200));
    Material wood = Material::Create("Wood", Color::FromBytes(150, 110, 72));
    // A deep crimson: the hydrant must not read as the player's vermillion.
    Material hydrant = Material::Create("Hydrant", Color::FromBytes(150, 28, 48));
};

// The set is made on the first call instead of during static initialisation, and later calls
// return the same materials.
const PropLook& Look() {
    static const PropLook look;
    return look;
}

// One shape of the prop, filling `size` above the point `base` (the middle
// of its bottom, in the prop's space).
void Shape(GameObject& prop, PrimitiveType primitive, const Vector3& size, const Vector3& base,
           const Material& material) {
    MeshRenderer& mesh = Scene::Current().CreateGameObject("Shape", &prop.transform()).AddComponent<MeshRenderer>();
    mesh.primitive = primitive;
    mesh.size = size;
    // The offset is the shape's centre, hence half the height on top of the base: a tree's crown,
    // 2.6 high from 1.3, is centred at 2.6 and ends at 3.9.
    mesh.offset = base + Vector3{0, size.y / 2, 0};
    mesh.material = material;
}

Vector3 Up(float height) { return {0, height, 0}; }

// Named as the level file names its kind.
std::string Name(CityPlan::PropKind kind) {
    // A kind that the table lacks still gets a usable object name, the fallback below.
    for (const auto& [name, k] : CityPlan::PROP_KINDS)
        if (k == kind) return std::string(name);
    return "Prop";
}

}  // namespace

void PropBuilder::Build(const CityPlan::Prop& p, Transform& parent) {
    const PropLook& look = Look();
    GameObject& prop = Scene::Current().CreateGameObject(Name(p.kind), &parent);
    prop.transform().SetLocalPosition(p.position);
    prop.transform().SetLocalEulerAngles({0, p.rotation, 0});
    prop.transform().SetLocalScale(Vector3::one() * p.scale);
    // A kind without a case here would become a named object with no shapes.
    switch (p.kind) {
        case CityPlan::PropKind::Tree:
            Shape(prop, PrimitiveType::Cylinder, {0.4f, 1.6f, 0.4f}, Up(0), look.trunk);
            // The crown starts at 1.3 while the trunk ends at 1.6, so the two overlap and no gap
            // shows.
            Shape(prop, PrimitiveType::Sphere, {2.6f, 2.6f, 2.6f}, Up(1.3f), look.leaves);
            break;
        case CityPlan::PropKind::Pine:
            Shape(prop, PrimitiveType::Cylinder, {0.35f, 1.2f, 0.35f}, Up(0), look.trunk);
            Shape(prop, PrimitiveType::Cone, {2.2f, 3.6f, 2.2f}, Up(1.0f), look.pine);
            break;
        case CityPlan::PropKind::Bush:
            Shape(prop, PrimitiveType::Sphere, {1.6f, 1.1f, 1.6f}, Up(0), look.leaves);
            break;
        case CityPlan::PropKind::Lamp:
            Shape(prop, PrimitiveType::Cylinder, {0.16f, 4.0f, 0.16f}, Up(0), look.metal);
            Shape(prop, PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}, Up(4.0f), look.lampLight);
            break;
        case CityPlan::PropKind::Bench:
            Shape(prop, PrimitiveType::Box, {2.0f, 0.45f, 0.6f}, Up(0), look.wood);
            // The backrest stands on the seat, from 0.45 to 0.95. Its depth spans z -0.30 to
            // -0.18, flush with the rear edge of the 0.6 deep seat.
            Shape(prop, PrimitiveType::Box, {2.0f, 0.5f, 0.12f}, {0, 0.45f, -0.24f}, look.wood);
            break;
        case CityPlan::PropKind::Hydrant:
            Shape(prop, PrimitiveType::Cylinder, {0.4f, 0.8f, 0.4f}, Up(0), look.hydrant);
            // The cap sinks 0.1 into the 0.8 high body and ends at 1.0.
            Shape(prop, PrimitiveType::Sphere, {0.42f, 0.3f, 0.42f}, Up(0.7f), look.hydrant);
            break;
    }
}

}  // namespace brigade
