#pragma once
#include <algorithm>
#include <span>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace brigade {

// A ribbon through a list of points, drawn while the component is enabled.
// Its width goes from startWidth at the first point to endWidth at the last.
// Setting the positions reuses the same storage, so redrawing a line every
// step allocates nothing once it has held its longest list.
class LineRenderer : public Component {
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color color = Color::white();
    // Points in world space; otherwise in the object's own space.
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(_positions.size()); }
    // New points start at the origin; surplus points are dropped.
    void SetPositionCount(int count);
    void SetPositions(std::span<const Vector3> positions);
    // An index outside the list is reported and ignored (reads the origin).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    const std::vector<Vector3>& positions() const { return _positions; }
    // Room for this many points from the start, so the first long lines
    // do not grow the list step after step.
    void ReservePositions(int count) { _positions.reserve(static_cast<std::size_t>(std::max(count, 0))); }

private:
    std::vector<Vector3> _positions;
};

}  // namespace brigade
