#pragma once
#include <vector>

#include "flow/MobTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/graphics/Material.h"
#include "platform/physics/Collider.h"
#include "teams/IFollower.h"
#include "teams/ILeader.h"

namespace brigade {

class ActorDataForChainConnect;

// A team: a leader and the ordered chain of followers behind it. Element 0
// follows the leader, every later element the one before it. A water hit at
// either end of the chain costs one follower; a hit between them costs the
// whole chain.
class CommandLeader : public Component, public ILeader {
public:
    // Authored: most followers the team may hold, the leader not counted.
    int maxMemberCount = 0;

    // After the chain gained or lost members through a recruit or a water hit.
    Event<> changeMembersCountEvent;
    // Every member in the team wears the team colour it carries.
    Event<const Material&> changeTeamColoeEvent;

    // The leader's own chain data; set by the owner when created.
    ActorDataForChainConnect* MainDataForChainConnect() const { return _mainDataForChainConnect; }
    void SetMainDataForChainConnect(ActorDataForChainConnect* data) { _mainDataForChainConnect = data; }
    // The role a recruit takes.
    MobTypes LeaderType() const { return _leaderType; }
    void SetLeaderType(MobTypes type) { _leaderType = type; }
    // Instance identifier of the team's water jet collider.
    ColliderId LeaderId() const { return _leaderId; }
    void SetLeaderId(ColliderId id) { _leaderId = id; }
    // Whether the leader accepts recruits; false once it is defeated.
    bool Enableb() const { return _enableb; }
    void SetEnableb(bool value) { _enableb = value; }
    int MembersCount() const { return static_cast<int>(_mobsControllersInChain.size()); }
    // The member at `index` of the chain (0 walks right behind the leader),
    // or null when there is none or it is gone.
    const IFollower* Member(int index) const {
        return index >= 0 && index < MembersCount() ? _mobsControllersInChain[static_cast<std::size_t>(index)].get()
                                                    : nullptr;
    }

    // Tested by a pedestrian before it joins; AddTeamMember does not test it.
    bool CheckCommandIsFull() const { return MembersCount() >= maxMemberCount; }
    void AddTeamMember(IFollower& member) override;
    // Handler of every member's onWaterPressureEvent.
    void MemberUnderWaterPressureEvent(IFollower& mob, Vector3 waterPressurePosition);
    // The leader fell: the whole chain is knocked out, with no count event.
    void DestroyTeam();
    void ChangeTeamColor(const Material& color);

    void OnDestroyed() override;

private:
    void Release(IFollower& member);
    void KnockOutWholeChain();

    ActorDataForChainConnect* _mainDataForChainConnect = nullptr;
    MobTypes _leaderType = MobTypes::None;
    ColliderId _leaderId;
    bool _enableb = false;
    std::vector<Ref<IFollower>> _mobsControllersInChain;
};

}  // namespace brigade
