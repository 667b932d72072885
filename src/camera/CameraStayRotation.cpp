/*
 * Stores the world rotation at start and writes it back each frame, undoing any turn inherited
 * since.
 */
#include "camera/CameraStayRotation.h"

#include "platform/core/Transform.h"

namespace brigade {

void CameraStayRotation::OnStart() { _originRotation = transform().rotation(); }

void CameraStayRotation::OnFrame() { transform().SetRotation(_originRotation); }

}  // namespace brigade
