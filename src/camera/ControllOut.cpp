/*
 * Destroys its object once x passes a side limit or y drops too far below the main camera; without
 * a camera only the sides count.
 */
#include "camera/ControllOut.h"

#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace brigade {

void ControllOut::OnLateFrame() {
    const Vector3 p = transform().position();
    bool gone = p.x < -SIDE_LIMIT || p.x > SIDE_LIMIT;
    // A camera at y 10 with size 6 puts the floor at 10 - 5 * 6 = -20.
    if (const Camera* camera = Camera::main())
        gone = gone || p.y < camera->transform().position().y - FALL_SIZES * camera->orthographicSize();
    if (gone) Destroy(gameObject());
}

}  // namespace brigade
