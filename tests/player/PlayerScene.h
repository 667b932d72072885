/*
 * Sets up a running game scene for tests, with settings kept in memory and input pushed in by the
 * test. Constructing the fixture loads the scene, adds whichever registry and boards it lacks, and
 * then picks up the player controller. Tests can then add recruits or a rival's jet and advance
 * time through Frame. Recruit serves as the follower in both teams.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameScene.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/input/InputFeed.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "player/PlayerMove.h"
#include "teams/ActorDataForChainConnect.h"
#include "teams/CharactersGameDataPool.h"
#include "teams/CommandLeader.h"
#include "teams/IFollower.h"
#include "ui/FinishLeaderBoardController.h"
#include "ui/LeaderboardController.h"
#include "ui/LeaderboardRow.h"

namespace brigade::test {

// A recruit that links and passes the speed on the way a pedestrian does.
class Recruit : public IFollower {
public:
    void OnCreated() override { _data = &gameObject().AddComponent<ActorDataForChainConnect>(); }
    ActorDataForChainConnect& ActorDataForChain() override { return *_data; }
    void SetLeader(ActorDataForChainConnect& leaderData) override {
        // Relinking drops the old subscription first, or the recruit would go on taking its speed
        // from a link it no longer trails.
        if (_ahead) _ahead->changeLeaderSpeedEvent.Unsubscribe(this, &Recruit::SpeedChanged);
        _ahead = &leaderData;
        // The present speed is copied by hand, and the subscription covers changes raised later.
        _data->SetMoveSpeedForChainFollowers(leaderData.MoveSpeedForChainFollowers());
        leaderData.changeLeaderSpeedEvent.Subscribe(this, &Recruit::SpeedChanged);
    }
    void PushInDirection(Vector3) override { flewOff = true; }
    void PushUp() override { flewOff = true; }
    void SpeedChanged(float value) { _data->SetMoveSpeedForChainFollowers(value); }
    void HitByWater() { onWaterPressureEvent.Raise(*this, Vector3{}); }

    bool flewOff = false;

private:
    ActorDataForChainConnect* _data = nullptr;
    // Null until the first SetLeader, which is how that method knows there is nothing to
    // unsubscribe from.
    ActorDataForChainConnect* _ahead = nullptr;
};

// The first shipped city started the way the game starts it, with input fed
// by hand and the registry and boards the leader reports to.
class PlayerScene : public ::testing::Test {
protected:
    PlayerScene() {
        Settings::UseMemory();
        LevelsController::SetCurrentLevel(0);
        auto feed = std::make_unique<InputFeed>();
        // The raw pointer must be taken before the move below, which leaves feed empty.
        input = feed.get();
        engine.AddSystem(std::make_unique<InputSystem>(std::move(feed)));
        GameScene::Install(engine);
        engine.LoadSceneNow(GameScene::INDEX);
        // Runs after the load, because it looks at which instances the scene has already made.
        AddReportTargets();
        player = PlayerController::instance.get();
    }

    // The boards and the registry, unless the scene has its own already.
    void AddReportTargets() {
        Scene& scene = engine.scene();
        if (!CharactersGameDataPool::instance)
            scene.CreateGameObject("Registry").AddComponent<CharactersGameDataPool>();
        if (!FinishLeaderBoardController::instance)
            scene.CreateGameObject("FinishBoard").AddComponent<FinishLeaderBoardController>();
        // This return skips everything after it, so further targets belong above this line.
        if (LeaderboardController::instance) return;
        // The row pointers are filled before EndBuild, so the board is complete when the build
        // ends.
        scene.BeginBuild();
        GameObject& root = scene.CreateGameObject("LiveBoard");
        LeaderboardController& board = root.AddComponent<LeaderboardController>();
        board.row1 = &Row(root);
        board.row2 = &Row(root);
        board.row3 = &Row(root);
        board.playerLastRow = &Row(root);
        scene.EndBuild();
    }
    // Builds Row > Container > Name and Score, with the image on the container and the row
    // component on the outer object.
    LeaderboardRow& Row(GameObject& parent) {
        Scene& scene = engine.scene();
        GameObject& go = scene.CreateGameObject("Row", &parent.transform());
        GameObject& container = scene.CreateGameObject("Container", &go.transform());
        LeaderboardRow& row = go.AddComponent<LeaderboardRow>();
        row.rowImage = &container.AddComponent<Image>();
        row.nameText = &scene.CreateGameObject("Name", &container.transform()).AddComponent<Text>();
        row.scoreText = &scene.CreateGameObject("Score", &container.transform()).AddComponent<Text>();
        return row;
    }

    void Frame(std::initializer_list<InputEvent> events = {}) {
        // All events are queued before the step, so they belong to the same frame.
        for (const InputEvent& e : events) input->Push(e);
        engine.Frame(1.0f / 60);
    }
    void Frames(float seconds) {
        // Rounds up to whole frames: 0.04 seconds runs three (t = 0, 0.017, 0.033), and zero runs
        // none.
        for (float t = 0; t < seconds; t += 1.0f / 60) Frame();
    }

    std::vector<Recruit*> AddRecruits(int count) {
        std::vector<Recruit*> added;
        for (int i = 0; i < count; ++i) {
            Recruit& r = engine.scene().CreateGameObject("Recruit").AddComponent<Recruit>();
            player->leaderController->AddTeamMember(r);
            added.push_back(&r);
        }
        return added;
    }

    // A rival team of `members` followers with a water jet, on the registry.
    BoxCollider& RivalJet(int members) {
        Scene& scene = engine.scene();
        scene.BeginBuild();
        GameObject& rival = scene.CreateGameObject("Rival");
        rival.AddComponent<ActorDataForChainConnect>();
        CommandLeader& team = rival.AddComponent<CommandLeader>();
        team.maxMemberCount = 50;
        GameObject& jet = scene.CreateGameObject("Jet", &rival.transform());
        // Placed relative to the player as it stands now: a player at (2, 0, 10) puts the jet at
        // (2, 1, 6).
        jet.transform().SetPosition(player->Transform().position() + Vector3{0, 1, -4});
        BoxCollider& box = jet.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({1.2f, 1.2f, 3});
        scene.EndBuild();
        // The team gets its own chain data before the first member joins.
        team.SetMainDataForChainConnect(rival.GetComponent<ActorDataForChainConnect>());
        for (int i = 0; i < members; ++i) team.AddTeamMember(scene.CreateGameObject("Member").AddComponent<Recruit>());
        // Registered last, with its members already in, under both the rival's object id and the
        // jet's collider id.
        CharactersGameDataPool::instance->AddLeaderToPool(ObjectId::Of(rival), ColliderId::Of(box), team);
        return box;
    }

    // The two pointers below are borrowed and must not be used once the engine is gone.
    Engine engine;
    InputFeed* input = nullptr;
    PlayerController* player = nullptr;
};

}  // namespace brigade::test
