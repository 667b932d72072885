#pragma once
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace brigade {

class CommandLeader;

// Turns the collider of a water jet that hit a character back into the team
// it belongs to. Every leader registers under two keys: its object's
// identifier and its water jet collider's, each in a map of its own kind.
class CharactersGameDataPool : public Component {
public:
    static inline Ref<CharactersGameDataPool> instance;

    void OnCreated() override;

    // An existing entry is never replaced.
    void AddLeaderToPool(ObjectId mainId, ColliderId idCollider, CommandLeader& leaderController);
    void RemoveFromLeaderPool(ObjectId mainId, ColliderId colliderId);
    // Null when the identifier is not known (or the leader is gone), and the
    // hit is ignored.
    CommandLeader* GetLeaderController(ObjectId id) const;
    CommandLeader* GetLeaderController(ColliderId id) const;

    void AddEnemyTransform(int enemyId, Transform& transform);
    void RemoveEnemyTransform(int enemyId);
    Transform* GetEnemieTransform(int id) const;

private:
    template <class Id>
    static CommandLeader* Find(const std::unordered_map<Id, Ref<CommandLeader>>& map, Id id);

    std::unordered_map<ObjectId, Ref<CommandLeader>> _leaderDictionaryMain;
    std::unordered_map<ColliderId, Ref<CommandLeader>> _leaderDictionaryCollider;
    std::unordered_map<int, Ref<Transform>> _enemyTransformDictionary;
    std::vector<Ref<Transform>> _enemyTransformList;
};

}  // namespace brigade
