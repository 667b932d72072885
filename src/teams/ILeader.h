#pragma once

namespace brigade {

class IFollower;

// A team that recruits: it links each new member behind its last one. The
// member's own chain data comes with the member, so it is not passed apart.
class ILeader {
public:
    virtual ~ILeader() = default;
    virtual void AddTeamMember(IFollower& member) = 0;
};

}  // namespace brigade
