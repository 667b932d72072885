// The score traffic of a crowded level: twelve teams on the live board, one
// of them scoring on every call, and a speed change running down a full
// chain of forty followers.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/animation/TweenSystem.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "teams/ActorDataForChainConnect.h"
#include "teams/CommandLeader.h"
#include "ui/LeaderboardController.h"
#include "ui/LeaderboardLayout.h"

namespace brigade::bench {
namespace {

// Times ChangeScore alone: the board is filled before the loop and no frame is stepped, so
// whatever a call leaves for later frames is not in the result.
void BM_LiveBoardScoreChange(benchmark::State& state) {
    Engine engine;
    engine.AddSystem(std::make_unique<TweenSystem>());
    Scene& scene = engine.scene();
    scene.BeginBuild();
    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    LeaderboardController& board = LeaderboardLayout::BuildLive(canvas.transform());
    scene.EndBuild();
    std::vector<std::string> teams = {"YOU"};
    for (int i = 1; i < 12; ++i) teams.push_back("Rival " + std::to_string(i));
    for (const std::string& t : teams) {
        board.AddColor(t, Color(0.3f, 0.6f, 0.9f));
        board.ChangeScore(t, 0);
    }
    std::vector<int> scores(teams.size(), 0);
    std::size_t before = g_allocations.load();
    std::int64_t calls = 0;
    for (auto _ : state) {
        // Teams take turns, and team i gains i + 1 points a turn: the first round ends at 1, 2,
        // ... 12, the second at 2, 4, ... 24. In the first round each scorer passes all the
        // others; after about twelve rounds one gain no longer overtakes anybody and the order
        // stays put.
        std::size_t i = static_cast<std::size_t>(calls) % teams.size();
        scores[i] += static_cast<int>(i) + 1;
        board.ChangeScore(teams[i], scores[i]);
        ++calls;
    }
    state.counters["allocs_per_call"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_LiveBoardScoreChange)->Unit(benchmark::kMicrosecond);

// A follower the way a recruit passes the speed on: it copies the speed of
// the character ahead into its own chain data.
struct Follower : IFollower {
    ActorDataForChainConnect* data = nullptr;
    // Null until the first SetLeader, which then has no subscription to drop.
    ActorDataForChainConnect* ahead = nullptr;
    void OnCreated() override { data = &gameObject().AddComponent<ActorDataForChainConnect>(); }
    ActorDataForChainConnect& ActorDataForChain() override { return *data; }
    // The old subscription goes first, while ahead still points at its owner; otherwise a follower
    // given a new leader would hear two characters at once.
    void SetLeader(ActorDataForChainConnect& leaderData) override {
        if (ahead) ahead->changeLeaderSpeedEvent.Unsubscribe(this, &Follower::Speed);
        ahead = &leaderData;
        leaderData.changeLeaderSpeedEvent.Subscribe(this, &Follower::Speed);
    }
    void PushInDirection(Vector3) override {}
    void PushUp() override {}
    // Goes through the setter because the next follower listens to this data's own event; that is
    // how one change at the leader runs down the chain.
    void Speed(float v) { data->SetMoveSpeedForChainFollowers(v); }
};

void BM_SpeedDownAChainOf40(benchmark::State& state) {
    Engine engine;
    GameObject& leaderObject = engine.scene().CreateGameObject("Leader");
    auto& leaderData = leaderObject.AddComponent<ActorDataForChainConnect>();
    auto& leader = leaderObject.AddComponent<CommandLeader>();
    leader.SetMainDataForChainConnect(&leaderData);
    std::vector<Follower*> chain;
    for (int i = 0; i < 40; ++i) {
        auto& f = engine.scene().CreateGameObject("Follower").AddComponent<Follower>();
        leader.AddTeamMember(f);
        chain.push_back(&f);
    }
    leaderData.SetMoveSpeedForChainFollowers(1.0f);  // every raise buffer grown
    std::size_t before = g_allocations.load();
    std::int64_t calls = 0;
    // Grows by 0.01 before each call, so the leader is given 5.01, then 5.02, and not one speed
    // repeated.
    float speed = 5.0f;
    for (auto _ : state) {
        leaderData.SetMoveSpeedForChainFollowers(speed += 0.01f);
        ++calls;
    }
    // Makes the far end of the chain an observed result, so the compiler cannot drop the work
    // behind it.
    benchmark::DoNotOptimize(chain.back()->data->MoveSpeedForChainFollowers());
    state.counters["allocs_per_call"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_SpeedDownAChainOf40)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brigade::bench

BENCHMARK_MAIN();
