#pragma once

namespace brigade {

class PhysicsWorld;

// The game's physics layers and which of them meet. Each volume meets only
// what its handlers answer, so Bullet never builds pairs nobody reads:
//
//   layer  who                                      meets
//   0      anything left unplaced                   everything (the engine's default)
//   8      city: edges, building blocks             every character body
//   9      the player's leader body                 city, leader detectors, pickups
//   10     rival captains' bodies                   city, leader detectors
//   11     pedestrians and rescued people           city
//   12     the player's followers                   city
//   13     leader detectors (on pedestrians)        leader bodies
//   14     rival followers                          city
//   15     water detectors (characters, buildings)  water jets
//   16     the player's water jet                   water detectors, pickups
//   17     rival water jets                         water detectors
//   18     keys and the finish                      the player's jet and body
//   19     volumes nothing answers                  layer 0 only
//   20     the ground                               every character body
//
// The ground is a floor to the physics world: characters walking upright
// on it are not paired with it at all, only thrown ones are (PhysicsWorld::
// ObjectsMeet says why). Character bodies pass through one another: chains pack their members
// tight, and nothing in the game reads a bump between two characters.
// Keys and the finish look for the tag "Player", which the player's jet
// carries. 12 and 14 are the layers MobController moves recruits to.
class PhysicsLayers {
public:
    static constexpr int DEFAULT = 0;
    static constexpr int CITY = 8;
    static constexpr int PLAYER_LEADER = 9;
    static constexpr int RIVAL_LEADER = 10;
    static constexpr int PEDESTRIAN = 11;
    static constexpr int PLAYER_TEAM = 12;
    static constexpr int LEADER_DETECTOR = 13;
    static constexpr int RIVAL_TEAM = 14;
    static constexpr int WATER_DETECTOR = 15;
    static constexpr int PLAYER_WATER = 16;
    static constexpr int RIVAL_WATER = 17;
    static constexpr int PICKUP = 18;
    static constexpr int SILENT = 19;
    static constexpr int GROUND = 20;

    // Sets the matrix on `world`; it is a setting of the world and outlives
    // scene reloads.
    static void Apply(PhysicsWorld& world);
};

}  // namespace brigade
