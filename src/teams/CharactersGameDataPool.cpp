/*
 * Keeps two lookups of team leaders, by object and by water jet collider, and a separate register
 * of rival transforms. A mob hit by water asks the collider lookup whose team the jet belongs to.
 * The two leader keys are erased independently, so a removal must name both keys used at
 * registration.
 */
#include "teams/CharactersGameDataPool.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "teams/CommandLeader.h"

namespace brigade {

void CharactersGameDataPool::OnCreated() { instance = this; }

void CharactersGameDataPool::AddLeaderToPool(ObjectId mainId, ColliderId idCollider, CommandLeader& leaderController) {
    // Each map decides for itself: a known object identifier with a new collider still adds the
    // collider entry.
    _leaderDictionaryMain.try_emplace(mainId, leaderController);
    _leaderDictionaryCollider.try_emplace(idCollider, leaderController);
}

void CharactersGameDataPool::RemoveFromLeaderPool(ObjectId mainId, ColliderId colliderId) {
    _leaderDictionaryMain.erase(mainId);
    _leaderDictionaryCollider.erase(colliderId);
}

CommandLeader* CharactersGameDataPool::GetLeaderController(ObjectId id) const {
    return Find(_leaderDictionaryMain, id);
}

CommandLeader* CharactersGameDataPool::GetLeaderController(ColliderId id) const {
    return Find(_leaderDictionaryCollider, id);
}

template <class Id>
CommandLeader* CharactersGameDataPool::Find(const std::unordered_map<Id, Ref<CommandLeader>>& map, Id id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.get();
}

void CharactersGameDataPool::AddEnemyTransform(int enemyId, Transform& transform) {
    // The list grows only when the map took the key, so a repeated identifier adds nothing to
    // either.
    if (_enemyTransformDictionary.try_emplace(enemyId, transform).second) _enemyTransformList.emplace_back(transform);
}

void CharactersGameDataPool::RemoveEnemyTransform(int enemyId) {
    auto it = _enemyTransformDictionary.find(enemyId);
    if (it == _enemyTransformDictionary.end()) return;
    Transform* stored = it->second.get();
    // The list holds no identifiers, so the map entry supplies the transform to look for and is
    // erased last.
    auto inList = std::find_if(_enemyTransformList.begin(), _enemyTransformList.end(),
                               [&](const Ref<Transform>& t) { return t.get() == stored; });
    if (inList != _enemyTransformList.end()) _enemyTransformList.erase(inList);
    _enemyTransformDictionary.erase(it);
}

Transform* CharactersGameDataPool::GetEnemieTransform(int id) const {
    auto it = _enemyTransformDictionary.find(id);
    return it == _enemyTransformDictionary.end() ? nullptr : it->second.get();
}

}  // namespace brigade
