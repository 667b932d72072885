#pragma once

namespace brigade {

class GameObject;
class Scene;

// The key pickups of a city: a glowing golden key that bobs and turns over
// its spot, collected by the player's leader.
namespace KeyPickup {
// Makes a pickup of a key spot that carries its trigger volume.
void Equip(GameObject& key);
// Every key spot of the built level: the children of its "Keys" group.
void EquipLevel(Scene& scene);
}  // namespace KeyPickup

}  // namespace brigade
