#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

namespace brigade {

class LineRenderer;

// The hose a follower drags to the character ahead of it. The mob tells it
// where to attach, whether to show, and when to let go; this component
// draws it as a smooth arc through three markers: the start on this
// character, a middle that eases towards a fixed height above the midpoint
// (so the sag lags softly behind fast moves) and the end on the one ahead.
class FirehoseController : public Component {
public:
    // Local height of the arc's middle in the markers' parent.
    static constexpr float MIDDLE_HEIGHT = 1.29f;
    // The middle closes this fraction of its gap per second of step time.
    static constexpr float MIDDLE_FOLLOW = 8;

    // Authored.
    float lineSegmentSize = 0.15f;
    float lineWidth = 0.1f;
    LineRenderer* line = nullptr;
    // [0] the start on this character, [1] the middle, [2] the end; all
    // three share one parent.
    std::array<Transform*, 3> linePoints{};

    // Room for a hose of this many points (19 units at the authored segment
    // size) is kept from the start, so that a member's first hoses do not
    // grow the line step after step.
    static constexpr std::size_t kUsualHosePoints = 128;

    FirehoseController() {
        linePositions.reserve(linePoints.size());
        _smoothed.reserve(kUsualHosePoints);
    }

    // World positions of the markers, gathered every drawn step.
    std::vector<Vector3> linePositions;

    // Drawing wanted; a rival follower rewrites it every step with its
    // on-screen test.
    bool LineActive() const { return _lineActive; }
    void SetLineActive(bool value) { _lineActive = value; }

    void SetEndConnectTarget(Transform& targetTransform) {
        _connectTargetTransform = &targetTransform;
        _lineActive = true;
    }
    // The hose was cut: nothing is drawn from now on, whatever LineActive says.
    void DisableLine() { _connectTargetTransform = nullptr; }

    // The attachment point on the character ahead, while there is a hose.
    Transform* ConnectTarget() const { return _connectTargetTransform.get(); }

    void OnPhysicsStep() override;

    void HoseConnectTargetWrap();
    void GetPoints();
    void SetPointsToLine();

private:
    bool HasMarkers() const;

    Ref<Transform> _connectTargetTransform;
    bool _lineActive = false;
    // The smoothed line, kept so redrawing every step allocates nothing.
    std::vector<Vector3> _smoothed;
};

}  // namespace brigade
