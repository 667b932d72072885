/*
 * Writes the table of meeting layers into a physics world and names its floor layer. Apply asks
 * Meet about each pairing of the named layers and tells the world to ignore those not listed.
 */
#include "content/PhysicsLayers.h"

#include <array>
#include <utility>

#include "platform/physics/PhysicsWorld.h"
#include "teams/MobController.h"

namespace brigade {

// MobController holds its own copies of these two numbers. If either side changes alone, the build
// stops here.
static_assert(PhysicsLayers::PLAYER_TEAM == MobController::PLAYER_TEAM_LAYER);
static_assert(PhysicsLayers::RIVAL_TEAM == MobController::ENEMY_TEAM_LAYER);

namespace {

using L = PhysicsLayers;

// DEFAULT is left out, so Apply never touches layer 0's pairs. A new layer must be added here, or
// its pairs keep the world's existing setting.
constexpr std::array NAMED = {L::CITY,         L::PLAYER_LEADER,   L::RIVAL_LEADER, L::PEDESTRIAN,
                              L::PLAYER_TEAM,  L::LEADER_DETECTOR, L::RIVAL_TEAM,   L::WATER_DETECTOR,
                              L::PLAYER_WATER, L::RIVAL_WATER,     L::PICKUP,       L::SILENT,
                              L::GROUND};

// The only pairs of named layers that meet; every other pair is ignored.
constexpr std::pair<int, int> MEETING[] = {
    {L::CITY, L::CITY},
    {L::CITY, L::PLAYER_LEADER},
    {L::CITY, L::RIVAL_LEADER},
    {L::CITY, L::PEDESTRIAN},
    {L::CITY, L::PLAYER_TEAM},
    {L::CITY, L::RIVAL_TEAM},
    {L::GROUND, L::PLAYER_LEADER},
    {L::GROUND, L::RIVAL_LEADER},
    {L::GROUND, L::PEDESTRIAN},
    {L::GROUND, L::PLAYER_TEAM},
    {L::GROUND, L::RIVAL_TEAM},
    {L::LEADER_DETECTOR, L::PLAYER_LEADER},
    {L::LEADER_DETECTOR, L::RIVAL_LEADER},
    {L::WATER_DETECTOR, L::PLAYER_WATER},
    {L::WATER_DETECTOR, L::RIVAL_WATER},
    {L::PICKUP, L::PLAYER_WATER},
    {L::PICKUP, L::PLAYER_LEADER},
};

// Order does not matter, so a pair is listed once: {CITY, PEDESTRIAN} also answers (PEDESTRIAN,
// CITY).
bool Meet(int a, int b) {
    for (const auto& [x, y] : MEETING)
        if ((x == a && y == b) || (x == b && y == a)) return true;
    return false;
}

}  // namespace

void PhysicsLayers::Apply(PhysicsWorld& world) {
    // The 13 layers give 169 calls. Pairs of different layers are set twice, to the same answer.
    // SILENT is in no listed pair, so it is ignored against all 13.
    for (int a : NAMED)
        for (int b : NAMED) world.IgnoreLayerCollision(a, b, !Meet(a, b));
    world.SetFloorLayer(L::GROUND);
}

}  // namespace brigade
