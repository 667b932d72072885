#pragma once

namespace brigade {

// What a curve of a clip drives on the object it plays on: one axis of the
// local position, local Euler angles (degrees) or local scale, or the alpha
// of the object's fade target (a text, image or sprite on the same object).
enum class ClipProperty {
    PositionX,
    PositionY,
    PositionZ,
    EulerX,
    EulerY,
    EulerZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Alpha,
};

inline constexpr int kClipPropertyCount = 10;

}  // namespace brigade
