/*
 * Stores the points of a line and checks the index whenever a single point is read or written.
 */
#include "platform/effects/LineRenderer.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace brigade {

// A negative count becomes 0, as the cast would turn it into a huge size.
void LineRenderer::SetPositionCount(int count) { _positions.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    // The span must not view this line's own points, which assign overwrites.
    _positions.assign(positions.begin(), positions.end());
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("line renderer: point {} is outside its {} points", index, positionCount());
        return;
    }
    _positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return _positions[static_cast<std::size_t>(index)];
}

}  // namespace brigade
