#pragma once
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/InputSource.h"

namespace brigade {

class Camera;
class Component;
class FloatingJoystick;
class Scene;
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
    // Below this many followers a crowd on screen comes before any fire:
    // every follower adds a jet, so an early chain pays for the whole level.
    static constexpr int TEAM_FOR_GROWTH = 8;
    static constexpr float NEARBY_PEDESTRIAN = 5;
    // Blocked on its way to a fire, it first stands this long to see whether
    // its jet reaches the flames (a running leader does not spray).
    static constexpr int SPRAY_TRY_FRAMES = 30;
    // A fire countdown that has not fallen for this long is left alone for GIVE_UP_FRAMES.
    static constexpr int SPRAY_PATIENCE_FRAMES = 180;
    static constexpr int GIVE_UP_FRAMES = 600;
    // Pedestrians this close together count as one crowd worth the walk.
    static constexpr float CROWD_RADIUS = 6;
    // Frames between changes of heading while nothing worth going to is in view.
    static constexpr int WANDER_FRAMES = 180;
    // A steered leader that covered less than this in STUCK_FRAMES is stuck.
    static constexpr float STUCK_DISTANCE = 0.5f;
    static constexpr int STUCK_FRAMES = 45;
    static constexpr int SIDESTEP_FRAMES = 40;
    // How far from its starting place it wanders while nothing is in view.
    static constexpr float HOME_RADIUS = 30;

    // Walls within this are looked at when picking the way around them.
    static constexpr float WALL_LOOK = 12;
    // How near a wall it lets itself run, and how far ahead it looks.
    static constexpr float WALL_MARGIN = 0.9f;
    static constexpr float WALL_PROBE = 3;

    // Frames between two looks at the screen (a tenth of a second).
    static constexpr int LOOK_FRAMES = 6;

    // How far, in stick reaches, the finger may wander from where it pressed.
    static constexpr float MAX_FINGER_DRIFT = 3;

    void Poll(std::vector<InputEvent>& out) override;

    // Where it wants to run on the ground (x, z), or nullopt to stand still.
    std::optional<Vector2> ChooseHeading(const PlayerController& player, const Camera& camera);

private:
    void Steer(std::optional<Vector2> heading, std::vector<InputEvent>& out);
    // The floating stick on screen, whose handle it watches; null while none shows.
    const FloatingJoystick* Stick();
    Vector2 Unstick(const Vector3& position, Vector2 heading);
    Vector2 Wander(const Vector3& position);
    // Turns `heading` the least it takes to miss the walls on screen, as a
    // person steers round a corner they can see on the way to a fire; a
    // wall around `goal` (the burning building itself) is no obstacle.
    Vector2 AroundWalls(Vector2 heading, std::optional<Vector2> goal);
    bool Blocked(Vector2 heading, std::optional<Vector2> goal) const;
    // Whether to stand on: the jet is on a fire and its countdown still falls.
    bool KeepSpraying(const PlayerController& player);
    // The way to the pedestrian with the most others around it, against the
    // walk there, among `pedestrians` (offsets from the leader on the ground).
    static std::optional<Vector2> Crowd(const std::vector<Vector2>& pedestrians);
    // What a component shows on screen, by its class.
    enum class Sight { Nothing, Rival, Character, Box, Building, Count };
    Sight SightOf(const Component& c);
    // Brings the lists of what it looks at up to the scene: components made
    // since the last look join their class's list, in creation order.
    void CatchUp(const Scene& scene);

    int _frame = 0;
    int _nextLook = 0;
    // What the last look decided: a heading, or none to stand.
    std::optional<Vector2> _wish;
    bool _down = false;
    Vector2 _fingerAt;
    Vector3 _checkPosition;
    int _checkFrame = 0;
    int _sidestepUntil = 0;
    int _turns = 0;
    int _sprayUntil = 0;
    bool _triedSpray = false;
    int _sprayingSince = -1;
    int _lowestCountdown = 0;
    int _ignoreFiresUntil = 0;
    // Pedestrians on screen this frame, kept to spare an allocation a frame.
    std::vector<Vector2> _pedestrians;
    // Static walls near the leader this frame, as ground boxes relative to it.
    struct Wall {
        Vector2 min, max;
    };
    std::vector<Wall> _walls;
    // The side it last turned to round a wall; it keeps to it so as not to dither.
    int _turnSide = 1;
    // The burning building it is heading for, relative to the leader.
    std::optional<Vector2> _goal;
    // Whether that building's flames are on screen: water works only on those.
    bool _goalInView = false;
    // Where the leader stood at the start: the middle of its wandering.
    std::optional<Vector2> _home;
    std::unordered_map<const std::type_info*, Sight> _sights;
    // Per class it looks at, the components in creation order; destroyed
    // ones drop out as they are met. Most of the scene is none of these.
    std::vector<Ref<const Component>> _seen[static_cast<int>(Sight::Count)];
    int _newestSeen = 0;  // instance identifier of the last component sorted
    Ref<const FloatingJoystick> _stick;
};

}  // namespace brigade
