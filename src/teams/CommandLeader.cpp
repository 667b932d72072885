/*
 * Keeps one team's followers in walking order and settles what a water hit costs them. A recruit
 * is linked to the character ahead first and stored second, and from then on its water event lands
 * here. Members that leave are unsubscribed before the chain drops them, so a knocked-out mob no
 * longer reaches its former team.
 */
#include "teams/CommandLeader.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "teams/ActorDataForChainConnect.h"

namespace brigade {

void CommandLeader::AddTeamMember(IFollower& member) {
    ActorDataForChainConnect* ahead = _mobsControllersInChain.empty()
                                          ? _mainDataForChainConnect
                                          : &_mobsControllersInChain.back()->ActorDataForChain();
    if (!ahead) {
        // The recruit is then neither linked nor stored, and no count event is raised.
        Log::Error("{} leads a team but has no chain data to link a recruit to", gameObject().name());
        return;
    }
    // While this runs, MembersCount does not yet include the recruit; the count event follows once
    // it is stored.
    member.SetLeader(*ahead);
    // Room for a full team at the first recruit, not a regrowth every few.
    if (_mobsControllersInChain.capacity() < static_cast<std::size_t>(std::max(maxMemberCount, 0)))
        _mobsControllersInChain.reserve(static_cast<std::size_t>(maxMemberCount));
    _mobsControllersInChain.emplace_back(member);
    member.onWaterPressureEvent.Subscribe(this, &CommandLeader::MemberUnderWaterPressureEvent);
    changeMembersCountEvent.Raise();
}

void CommandLeader::MemberUnderWaterPressureEvent(IFollower& mob, Vector3 waterPressurePosition) {
    std::size_t count = _mobsControllersInChain.size();
    std::size_t i = 0;
    while (i < count && _mobsControllersInChain[i].get() != &mob) ++i;
    if (i == count) return;  // no longer ours

    // In a chain of five, a hit on index 0 or 4 costs one member and a hit on 1 to 3 costs all
    // five. With one or two members every hit is at an end.
    if (i == 0 || i == count - 1) {
        mob.PushInDirection(waterPressurePosition);
        Release(mob);
        _mobsControllersInChain.erase(_mobsControllersInChain.begin() + static_cast<std::ptrdiff_t>(i));
        // Also after losing the last member: element 0 then reconnects its
        // hose to the leader anew.
        if (!_mobsControllersInChain.empty() && _mainDataForChainConnect) {
            if (IFollower* first = _mobsControllersInChain.front().get()) first->SetLeader(*_mainDataForChainConnect);
        }
    } else {
        KnockOutWholeChain();
    }
    changeMembersCountEvent.Raise();
}

void CommandLeader::DestroyTeam() { KnockOutWholeChain(); }

void CommandLeader::ChangeTeamColor(const Material& color) { changeTeamColoeEvent.Raise(color); }

void CommandLeader::OnDestroyed() {
    // Members are only unsubscribed, not pushed: they may live on and must not call a leader that
    // is gone.
    for (const Ref<IFollower>& member : _mobsControllersInChain)
        if (IFollower* m = member.get()) Release(*m);
    _mobsControllersInChain.clear();
}

void CommandLeader::Release(IFollower& member) {
    member.onWaterPressureEvent.Unsubscribe(this, &CommandLeader::MemberUnderWaterPressureEvent);
}

void CommandLeader::KnockOutWholeChain() {
    for (std::size_t i = 0; i < _mobsControllersInChain.size(); ++i) {
        if (IFollower* m = _mobsControllersInChain[i].get()) {
            m->PushUp();
            Release(*m);
        }
    }
    _mobsControllersInChain.clear();
}

}  // namespace brigade
