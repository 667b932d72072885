#pragma once

namespace brigade {

class GameObject;

// The key pickups of a city: a glowing golden key that bobs and turns over
// its spot, collected by the player's leader.
namespace KeyPickup {
// Makes a pickup of a key spot that carries its trigger volume.
void Equip(GameObject& key);
}  // namespace KeyPickup

}  // namespace brigade
