#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/graphics/FigurePose.h"
#include "platform/graphics/Material.h"

namespace brigade {

// A low-poly person (body, head, arms, legs, and a firefighter's helmet when
// `helmet` is set) standing on the object's origin and facing its forward.
// The renderer poses it every frame from the animation controller on the
// same object or a parent ("isFly", "isRun", "isWalk"); `pose` is used when
// there is none. Recolouring a recruit is a matter of swapping `material`.
class CharacterFigure : public Component {
public:
    // Clothes: light grey for a civilian, the team colour for a recruit.
    Material material;
    bool helmet = false;
    // Empty: the helmet takes a darker tone of the clothes.
    Material helmetMaterial;
    Color skinColor = Color::FromBytes(241, 194, 150);
    // Standing height in local units; the transform's scale applies on top,
    // which is how leaders are drawn a little larger.
    float height = 1.8f;
    FigurePose pose = FigurePose::Idle;
};

}  // namespace brigade
