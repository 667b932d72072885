/*
 * Checks that two teams' water jets keep their reports apart. Each jet has events for fire health,
 * score and cancelling; a JetOwner subscribes to those of its own jet and writes what it hears
 * into a list. The test calls the jets as a burning building would and compares the two lists.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "teams/WaterColliderController.h"

namespace brigade::test {
namespace {

using ::testing::ElementsAre;

// A team's leader listening to its own water jet.
class JetOwner : public Component {
public:
    std::vector<std::string> heard;
    // Ties this owner to one jet only; whatever reaches its list came through that jet's three
    // events.
    void Watch(WaterColliderController& jet) {
        jet.waterExtinguishFireEvent.Subscribe(this, &JetOwner::SetFireHealthBar);
        jet.waterExtinguishFireFinishScorehEvent.Subscribe(this, &JetOwner::ScoreFromFire);
        jet.waterExtinguishFireCancelEvent.Subscribe(this, &JetOwner::FireHealthBarHide);
    }
    // fmt writes 100.0f as 100 and a bool as true or false, which gives the strings the test
    // compares.
    void SetFireHealthBar(float cur, float max) { heard.push_back(fmt::format("bar {} of {}", cur, max)); }
    void ScoreFromFire(int score, bool finish) { heard.push_back(fmt::format("score {} {}", score, finish)); }
    void FireHealthBarHide() { heard.push_back("hide"); }
};

struct Team {
    JetOwner* leader;
    WaterColliderController* jet;
};

Team MakeTeam(Scene& scene, const char* name) {
    GameObject& leader = scene.CreateGameObject(name);
    GameObject& water = scene.CreateGameObject("Water", &leader.transform());
    auto& jet = water.AddComponent<WaterColliderController>();
    jet.collider = &water.AddComponent<BoxCollider>();
    return {&leader.AddComponent<JetOwner>(), &jet};
}

TEST(WaterColliderControllerTest, BuildingReportingToTwoJetsReachesEachTeamSeparately) {
    Engine engine;
    Team player = MakeTeam(engine.scene(), "Player");
    Team rival = MakeTeam(engine.scene(), "Rival");
    player.leader->Watch(*player.jet);
    rival.leader->Watch(*rival.jet);

    // What a building does each step for every jet in contact.
    for (const Team& t : {player, rival}) {
        t.jet->OnWaterExtinguishFire(37.5f, 100.0f);
        t.jet->OnWaterExtinguishFireFinishScore(1, false);
    }
    // From here the teams are treated differently, so a report that crossed over would show up in
    // the wrong list.
    rival.jet->OnWaterExtinguishFireFinishScore(25, true);
    player.jet->OnWaterExtinguishFireCancel();

    // ElementsAre demands this order and nothing more, so a doubled report fails too.
    EXPECT_THAT(player.leader->heard, ElementsAre("bar 37.5 of 100", "score 1 false", "hide"));
    EXPECT_THAT(rival.leader->heard, ElementsAre("bar 37.5 of 100", "score 1 false", "score 25 true"));
    // The jets are told apart by their colliders.
    EXPECT_NE(player.jet->Collider()->GetInstanceID(), rival.jet->Collider()->GetInstanceID());
}

}  // namespace
}  // namespace brigade::test
