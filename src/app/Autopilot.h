#pragma once
#include <optional>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/InputSource.h"

namespace brigade {

class Camera;
class PlayerController;

// Plays the player's side as a fair person would: it sees only what is on
// screen (characters, captains with their team sizes, burning buildings,
// the bar that shows its own jet is on a fire, the edge
// arrow towards the nearest fire) and answers with one finger
// on the floating stick: press, drag the way to run, lift to stand and
// spray. It recruits pedestrians until the team can fight, then heads for
// fires, backs off from bigger teams and runs down smaller captains. It
// reads no random numbers, so a seeded game with it plays the same every time.
class Autopilot : public InputSource {
public:
    // Past this distance a captain neither frightens nor tempts it.
    static constexpr float THREAT_RADIUS = 14;
    static constexpr float CHASE_RADIUS = 18;
    // Followers it wants before it goes for a fire it can see.
    static constexpr int TEAM_FOR_FIRES = 3;
    static constexpr float NEARBY_PEDESTRIAN = 5;
    // Frames between changes of heading while nothing worth going to is in view.
    static constexpr int WANDER_FRAMES = 180;
    // A steered leader that covered less than this in STUCK_FRAMES is stuck.
    static constexpr float STUCK_DISTANCE = 0.5f;
    static constexpr int STUCK_FRAMES = 45;
    static constexpr int SIDESTEP_FRAMES = 40;
    // How far from its starting place it wanders while nothing is in view.
    static constexpr float HOME_RADIUS = 30;

    void Poll(std::vector<InputEvent>& out) override;

    // Where it wants to run on the ground (x, z), or nullopt to stand still.
    std::optional<Vector2> ChooseHeading(const PlayerController& player, const Camera& camera);

private:
    void Steer(std::optional<Vector2> heading, std::vector<InputEvent>& out);
    Vector2 Unstick(const Vector3& position, Vector2 heading);
    Vector2 Wander(const Vector3& position);

    int _frame = 0;
    bool _down = false;
    Vector2 _fingerAt;
    Vector3 _checkPosition;
    int _checkFrame = 0;
    int _sidestepUntil = 0;
    int _turns = 0;
    // Where the leader stood at the start: the middle of its wandering.
    std::optional<Vector2> _home;
};

}  // namespace brigade
