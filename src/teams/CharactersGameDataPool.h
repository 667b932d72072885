#pragma once
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace brigade {

class CommandLeader;

// Turns the collider of a water jet that hit a character back into the team
// it belongs to. Every leader registers under two keys: its object's instance
// identifier and its water jet collider's. Identifiers are unique among live
// objects, so the two maps never compete for a key.
class CharactersGameDataPool : public Component {
public:
    static inline Ref<CharactersGameDataPool> instance;

    void OnCreated() override;

    // An existing entry is never replaced.
    void AddLeaderToPool(int mainId, int idCollider, CommandLeader& leaderController);
    void RemoveFromLeaderPool(int mainId, int colliderId);
    // By object identifier first, then by water collider identifier; null
    // when neither is known (or the leader is gone), and the hit is ignored.
    CommandLeader* GetLeaderController(int id) const;

    void AddEnemyTransform(int enemyId, Transform& transform);
    void RemoveEnemyTransform(int enemyId);
    Transform* GetEnemieTransform(int id) const;

private:
    static CommandLeader* Find(const std::unordered_map<int, Ref<CommandLeader>>& map, int id);

    std::unordered_map<int, Ref<CommandLeader>> _leaderDictionaryMain;
    std::unordered_map<int, Ref<CommandLeader>> _leaderDictionaryCollider;
    std::unordered_map<int, Ref<Transform>> _enemyTransformDictionary;
    std::vector<Ref<Transform>> _enemyTransformList;
};

}  // namespace brigade
