/*
 * Builds chains of followers behind a CommandLeader and checks what happens to count, links and
 * speed when members join, are hit by water or vanish. Each ChainMember has its own
 * ActorDataForChainConnect and listens to the speed event of the data ahead of it, so a speed
 * written at the leader runs from link to link. A member reports a hit through its water event,
 * and the team answers by calling PushInDirection or PushUp and by linking the survivors anew. The
 * leader needs its own chain data before the first recruit, which links to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "teams/ActorDataForChainConnect.h"
#include "teams/CommandLeader.h"
#include "teams/IFollower.h"

namespace brigade::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A chain member that links and passes speed the way a recruited pedestrian
// does, and remembers how it was knocked out.
class ChainMember : public IFollower {
public:
    enum class Fate { InTeam, Thrown, FlewUp };

    // The data must exist before the member is handed to the leader, since SetLeader writes to it
    // at once.
    void OnCreated() override { _data = &gameObject().AddComponent<ActorDataForChainConnect>(); }

    ActorDataForChainConnect& ActorDataForChain() override { return *_data; }
    void SetLeader(ActorDataForChainConnect& leaderData) override {
        // Without dropping the old subscription, a relinked member would still take its speed from
        // the one it used to follow, and relinking to the same leader would subscribe it twice.
        if (_ahead) _ahead->changeLeaderSpeedEvent.Unsubscribe(this, &ChainMember::LeaderSpeedChangeHandler);
        _ahead = &leaderData;
        ++setLeaderCalls;
        // The event reports later changes, so the speed of the moment has to be copied by hand.
        _data->SetMoveSpeedForChainFollowers(leaderData.MoveSpeedForChainFollowers());
        leaderData.changeLeaderSpeedEvent.Subscribe(this, &ChainMember::LeaderSpeedChangeHandler);
    }
    void PushInDirection(Vector3 from) override {
        fate = Fate::Thrown;
        thrownFrom = from;
    }
    void PushUp() override { fate = Fate::FlewUp; }

    // Writing the member's own data raises that data's event in turn, which is how the next member
    // in the chain gets the value.
    void LeaderSpeedChangeHandler(float value) { _data->SetMoveSpeedForChainFollowers(value); }
    void HitByWater(Vector3 from) { onWaterPressureEvent.Raise(*this, from); }

    ActorDataForChainConnect* Ahead() const { return _ahead; }

    Fate fate = Fate::InTeam;
    Vector3 thrownFrom;
    int setLeaderCalls = 0;

private:
    ActorDataForChainConnect* _data = nullptr;
    ActorDataForChainConnect* _ahead = nullptr;
};

class CommandLeaderTest : public ::testing::Test {
protected:
    // Five places, so Recruit(5) fills the team exactly.
    CommandLeaderTest() {
        GameObject& go = engine.scene().CreateGameObject("Leader");
        leaderData = &go.AddComponent<ActorDataForChainConnect>();
        leader = &go.AddComponent<CommandLeader>();
        leader->SetMainDataForChainConnect(leaderData);
        leader->maxMemberCount = 5;
        leader->changeMembersCountEvent.Subscribe(this, &CommandLeaderTest::CountChanged);
    }

    void CountChanged() { ++countEvents; }

    // The result is in chain order: index 0 follows the leader and each later one follows the
    // member before it. The scene owns the members.
    std::vector<ChainMember*> Recruit(int n) {
        std::vector<ChainMember*> added;
        for (int i = 0; i < n; ++i) {
            auto& m = engine.scene().CreateGameObject("Member").AddComponent<ChainMember>();
            leader->AddTeamMember(m);
            added.push_back(&m);
        }
        return added;
    }

    static std::vector<ChainMember::Fate> Fates(const std::vector<ChainMember*>& members) {
        std::vector<ChainMember::Fate> out;
        for (auto* m : members) out.push_back(m->fate);
        return out;
    }

    Engine engine;
    CommandLeader* leader = nullptr;
    ActorDataForChainConnect* leaderData = nullptr;
    int countEvents = 0;
};

TEST_F(CommandLeaderTest, EachRecruitFollowsTheOneAheadAndRaisesTheCount) {
    auto members = Recruit(5);
    EXPECT_EQ(countEvents, 5);
    EXPECT_EQ(members[0]->Ahead(), leaderData);
    EXPECT_EQ(members[4]->Ahead(), &members[3]->ActorDataForChain());
    EXPECT_EQ(leader->MembersCount(), 5);
    EXPECT_TRUE(leader->CheckCommandIsFull());

    // A hit on the last member costs that one alone, so four of five remain and the team has room
    // again.
    members[4]->HitByWater({});
    EXPECT_FALSE(leader->CheckCommandIsFull());
}

// One row: how long the chain is, which member is hit, how many remain, and the fate of each
// member in chain order.
struct HitCase {
    int chainLength;
    int hitIndex;
    int countAfter;
    std::vector<ChainMember::Fate> fates;
};

class ChainHitTest : public CommandLeaderTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ChainHitTest, EndsCostOneMemberMiddleCostsTheChain) {
    using F = ChainMember::Fate;
    const HitCase& c = GetParam();
    auto members = Recruit(c.chainLength);
    // Recruiting has raised the event once per member, so the count starts over before the hit.
    countEvents = 0;
    std::vector<int> linksBefore;
    for (auto* m : members) linksBefore.push_back(m->setLeaderCalls);

    members[static_cast<std::size_t>(c.hitIndex)]->HitByWater({3, 0, 4});

    EXPECT_EQ(leader->MembersCount(), c.countAfter);
    // One event per hit, however many fall: the row that loses all five members still expects 1.
    EXPECT_EQ(countEvents, 1);
    EXPECT_THAT(Fates(members), ElementsAreArray(c.fates));
    // The direction is checked just for a thrown member, as PushUp carries none.
    if (c.fates[static_cast<std::size_t>(c.hitIndex)] == F::Thrown) {
        EXPECT_EQ(members[static_cast<std::size_t>(c.hitIndex)]->thrownFrom, Vector3(3, 0, 4));
    }
    if (c.countAfter > 0) {
        // The new first member (re)links to the leader, also when it already followed it.
        ChainMember* first = members[c.hitIndex == 0 ? 1 : 0];
        // With the first member hit, index 1 moves up to the leader; otherwise index 0 is still
        // first. In the row {2, 1, 1} member 0 already followed the leader, yet SetLeader is
        // called on it once more.
        EXPECT_EQ(first->Ahead(), leaderData);
        EXPECT_EQ(first->setLeaderCalls, linksBefore[c.hitIndex == 0 ? 1 : 0] + 1);
    }
    // A knocked-out member no longer reaches the team.
    members[static_cast<std::size_t>(c.hitIndex)]->HitByWater({});
    EXPECT_EQ(countEvents, 1);
}

using F = ChainMember::Fate;
// A hit at either end throws that member and keeps the rest, while a hit in the middle sends the
// whole chain up. The last row has one member that is first and last at once: it is thrown and the
// team is empty.
INSTANTIATE_TEST_SUITE_P(HitTable, ChainHitTest,
                         ::testing::Values(HitCase{5, 0, 4, {F::Thrown, F::InTeam, F::InTeam, F::InTeam, F::InTeam}},
                                           HitCase{2, 1, 1, {F::InTeam, F::Thrown}},
                                           HitCase{5, 2, 0, {F::FlewUp, F::FlewUp, F::FlewUp, F::FlewUp, F::FlewUp}},
                                           HitCase{1, 0, 0, {F::Thrown}}));

TEST_F(CommandLeaderTest, DestroyTeamSendsEveryoneUpWithoutACountEvent) {
    auto members = Recruit(3);
    countEvents = 0;
    leader->DestroyTeam();
    EXPECT_EQ(leader->MembersCount(), 0);
    // Whoever counts members by the event does not hear of this loss and has to read MembersCount.
    EXPECT_EQ(countEvents, 0);
    EXPECT_THAT(Fates(members), ElementsAre(F::FlewUp, F::FlewUp, F::FlewUp));
}

TEST_F(CommandLeaderTest, SpeedReachesTheLastFollowerWithinTheWrite) {
    auto members = Recruit(5);
    float seenByLast = 0;
    struct Probe : Component {
        float* out = nullptr;
        void Seen(float v) { *out = v; }
    };
    auto& probe = engine.scene().CreateGameObject("Probe").AddComponent<Probe>();
    probe.out = &seenByLast;
    members[4]->ActorDataForChain().changeLeaderSpeedEvent.Subscribe(&probe, &Probe::Seen);

    // No frame runs between this write and the checks, so the value must pass through all five
    // links inside the call.
    leaderData->SetMoveSpeedForChainFollowers(7.5f);

    EXPECT_EQ(seenByLast, 7.5f);
    EXPECT_EQ(members[4]->ActorDataForChain().MoveSpeedForChainFollowers(), 7.5f);
}

TEST_F(CommandLeaderTest, MemberRemovedWithoutTheTeamKnowingIsSkipped) {
    auto members = Recruit(3);
    // This member goes without a water event, so the team still lists it when DestroyTeam runs.
    // Its pointer in members is dead after the frame and must not be used.
    Destroy(members[1]->gameObject());
    engine.Frame(0.0f);
    leader->DestroyTeam();
    EXPECT_EQ(members[0]->fate, F::FlewUp);
    EXPECT_EQ(members[2]->fate, F::FlewUp);
    EXPECT_EQ(leader->MembersCount(), 0);
}

}  // namespace
}  // namespace brigade::test
