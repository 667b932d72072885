#pragma once
#include <array>
#include <cstdint>

#include "platform/animation/ClipProperty.h"

namespace brigade {

class Transform;

// The values a clip gives its properties at one moment; only the properties
// the clip animates are set, the rest of the object is left alone.
class ClipPose {
public:
    void Set(ClipProperty property, float value);
    bool Has(ClipProperty property) const { return (_mask & Bit(property)) != 0; }
    float Get(ClipProperty property) const { return _values[static_cast<int>(property)]; }
    bool empty() const { return _mask == 0; }

    // Moves towards `other` by weight; a property only `other` sets is taken as it is.
    void BlendTowards(const ClipPose& other, float weight);
    void ApplyTo(Transform& transform) const;

private:
    static std::uint32_t Bit(ClipProperty p) { return 1u << static_cast<int>(p); }
    bool HasAny(ClipProperty first) const;
    std::array<float, kClipPropertyCount> _values{};
    std::uint32_t _mask = 0;
};

}  // namespace brigade
