#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/PrimitiveType.h"
#include "platform/graphics/SurfaceStyle.h"

namespace brigade {

// Shows one primitive shape in its material's colour. The shape fills a box
// of `size` centred on `offset`, both in the object's local space, so a
// building's object can sit on the ground with its mesh raised by half its
// height. Only the renderer reads these; nothing in the game depends on them.
class MeshRenderer : public Component {
public:
    PrimitiveType primitive = PrimitiveType::Box;
    Vector3 size = Vector3::one();
    Vector3 offset = Vector3::zero();
    Material material;
    SurfaceStyle surface = SurfaceStyle::Plain;
    // A soft blob on the ground under the shape. Ground, streets and other
    // flat pieces turn it off.
    bool castShadow = true;
};

}  // namespace brigade
