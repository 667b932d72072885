#pragma once

namespace brigade {

class GameObject;

// The authored look of the widgets over a leader, in world units: flag,
// name, team size and the pointer triangle facing the camera above the head,
// the fire bar beside them and a ring in the team colour at the feet. Adds
// NameController, MembersCounter, RadialBarController and CrownController to
// the leader. Call it while the leader's template is being built.
class OverheadWidgetsLayout {
public:
    // headHeight: how far above the leader's origin its head ends.
    static void Build(GameObject& leader, bool isPlayer, float headHeight);
};

}  // namespace brigade
