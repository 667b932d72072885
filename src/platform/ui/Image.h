#pragma once
#include "platform/graphics/Sprite.h"
#include "platform/ui/FillMethod.h"
#include "platform/ui/FillOrigin.h"
#include "platform/ui/Graphic.h"

namespace brigade {

// A sprite (or a plain rectangle when the sprite is empty) tinted with the
// graphic's colour and stretched over the rect, optionally only partly filled.
class Image : public Graphic {
public:
    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Top;
    // Radial fills sweep clockwise from the origin when true.
    bool fillClockwise = true;

    float fillAmount() const { return _fillAmount; }
    // Kept within [0, 1].
    void SetFillAmount(float amount);

private:
    float _fillAmount = 1;
};

}  // namespace brigade
