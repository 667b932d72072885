/*
 * Places the leader through PlayerTemplate when created; without a camera rig it does nothing.
 */
#include "content/PlayerPlacement.h"

#include "content/PlayerTemplate.h"
#include "platform/core/GameObject.h"

namespace brigade {

void PlayerPlacement::OnCreated() {
    if (cameraRig) PlayerTemplate::PlaceInLevel(*cameraRig);
}

}  // namespace brigade
