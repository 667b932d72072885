#include "content/CrownTemplate.h"

#include "platform/core/Scene.h"
#include "platform/graphics/MeshRenderer.h"

namespace brigade {

namespace {
// Leaders are 1.8 units tall drawn 1.2 times larger; the crown sits on the
// head, below the widgets that float over it.
constexpr float HEAD_TOP = 2.2f;
const Color GOLD = Color::FromBytes(255, 196, 40);

void BuildCrown(GameObject& root) {
    const Material gold = Material::Create("Crown", GOLD);
    MeshRenderer& band = root.AddComponent<MeshRenderer>();
    band.primitive = PrimitiveType::Cylinder;
    band.size = {0.5f, 0.16f, 0.5f};
    band.offset = {0, HEAD_TOP, 0};
    band.material = gold;
    band.castShadow = false;
    for (float x : {-0.17f, 0.0f, 0.17f}) {
        GameObject& spike = Scene::Current().CreateGameObject("Spike", &root.transform());
        MeshRenderer& cone = spike.AddComponent<MeshRenderer>();
        cone.primitive = PrimitiveType::Cone;
        cone.size = {0.16f, 0.22f, 0.16f};
        cone.offset = {x, HEAD_TOP + 0.19f, 0};
        cone.material = gold;
        cone.castShadow = false;
    }
}
}  // namespace

ObjectTemplate CrownTemplate::Crown() { return {"Crown", &BuildCrown}; }

}  // namespace brigade
