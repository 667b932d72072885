#pragma once
#include <optional>
#include <string>
#include <vector>

#include "content/ContentFault.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

namespace brigade {

// The authored values of the object templates (resources/Tuning.json),
// read once at start. Fields carry the names the templates' components use.
class Tuning {
public:
    static constexpr const char* RESOURCE_NAME = "Tuning.json";

    // The player's leader.
    struct Player {
        float moveSpeed = 0;
        int maxMemberCount = 0;
        float mass = 0;
        float drag = 0;
        // Leaders are drawn a little larger than their followers.
        float scale = 0;
        // The sphere around the leader that recruits pedestrians it touches.
        float detectorRadius = 0;
        // The water jet's box in front of the leader, before the team grows it.
        Vector3 waterJetSize;
    };
    // A rival captain, with its score growth while far from the player.
    struct Rival {
        float speed = 0;
        int maxMemberCount = 0;
        float firewatchRadius = 0;
        float timeForNewTarget = 0;
        float stoppingDistance = 0;
        float mass = 0;
        float drag = 0;
        float scale = 0;
        float detectorRadius = 0;
        Vector3 waterJetSize;
        float shortDiapasonMinTime = 0, shortDiapasonMaxTime = 0;
        float longDiapasonMinTime = 0, longDiapasonMaxTime = 0;
        int shortDiapasonMinScore = 0, shortDiapasonMaxScore = 0;
        int longDiapasonMinScore = 0, longDiapasonMaxScore = 0;
        float multiply = 0;
        float behindPlayerLag = 0;
    };
    // Every other character: pedestrian, follower, rescued person.
    struct Mob {
        float speed = 0;
        float timeForNewTarget = 0;
        float resqueRunTime = 0;
        float stoppingDistance = 0;
        float mass = 0;
        float drag = 0;
        float leaderDetectorRadius = 0;
        float waterDetectorRadius = 0;
    };
    struct Building {
        // The water detector is the footprint grown by this much on every side.
        float detectorGrowth = 0;
    };
    struct Hose {
        float width = 0;
        Color color;
    };
    struct Camera {
        float fieldOfView = 0;
        // The rig's offset from the leader and how far it looks down, in degrees.
        Vector3 offset;
        float pitch = 0;
        float shakeTime = 0;
        float magnitude = 0;
    };
    struct Colors {
        Color player;
        Color freeMob;
        // Candidates for rival teams; two rivals may draw the same one.
        std::vector<Color> rivals;
    };

    Player player;
    Rival rival;
    Mob mob;
    Building building;
    Hose hose;
    Camera camera;
    Colors colors;

    // The values in play, once LoadInstance has succeeded.
    static std::optional<Tuning> instance;

    // Reads resources/Tuning.json into `instance`; false with a fault naming
    // the file, the field and what is wrong (`instance` is then left as it was).
    static bool LoadInstance(ContentFault& fault);
    static std::optional<Tuning> Load(ContentFault& fault);
    // `fileName` only names the source in the fault.
    static std::optional<Tuning> Parse(const std::string& text, const std::string& fileName, ContentFault& fault);
};

}  // namespace brigade
