/*
 * Checks that the static events of EventController reach their subscribers with the right
 * arguments and stop reaching those that left. The subscriber lists outlive any scene, so the
 * components here join in OnCreated and leave in OnDestroyed, and a scene reload must swap the old
 * subscribers for the new ones.
 */
#include <gtest/gtest.h>

#include "flow/EventController.h"
#include "platform/core/Engine.h"

namespace brigade::test {
namespace {

// A subscriber that leaves after its first LevelEnd, like the finish board.
struct OneShot : Component {
    int runs = 0;
    void OnCreated() override { EventController::LevelEnd.Subscribe(this, &OneShot::Run); }
    void OnDestroyed() override { EventController::LevelEnd.Unsubscribe(this, &OneShot::Run); }
    void Run() {
        ++runs;
        // Leaves while LevelEnd is still being raised, so the raise must cope with its list
        // shrinking under it and still reach the subscriber after this one.
        EventController::LevelEnd.Unsubscribe(this, &OneShot::Run);
    }
};
struct Always : Component {
    int runs = 0;
    void OnCreated() override { EventController::LevelEnd.Subscribe(this, &Always::Run); }
    void OnDestroyed() override { EventController::LevelEnd.Unsubscribe(this, &Always::Run); }
    void Run() { ++runs; }
};

TEST(EventControllerTest, LevelEndRaisedTwiceSkipsThoseThatLeftAndReachesOnlyTheNewLevel) {
    Engine engine;
    engine.SetSceneRecipe(0, [] {
        Scene::Current().CreateGameObject("A").AddComponent<OneShot>();
        Scene::Current().CreateGameObject("B").AddComponent<Always>();
    });
    engine.LoadSceneNow(0);
    auto* oneShot = engine.scene().objects()[0]->GetComponent<OneShot>();
    auto* always = engine.scene().objects()[1]->GetComponent<Always>();
    EventController::LevelEnd_Call();
    EventController::LevelEnd_Call();
    EXPECT_EQ(oneShot->runs, 1);
    EXPECT_EQ(always->runs, 2);

    // The reload destroys the first pair and creates a second, so the count is 2 and not 4, and
    // the new Always has seen one raise.
    engine.LoadSceneNow(0);
    EXPECT_EQ(EventController::LevelEnd.Count(), 2);
    EventController::LevelEnd_Call();
    EXPECT_EQ(engine.scene().objects()[1]->GetComponent<Always>()->runs, 1);
    // The second OneShot already left during the raise above, so its OnDestroyed unsubscribes a
    // handler that is no longer listed; that must do nothing.
    engine.scene().DestroyAll();
    EXPECT_EQ(EventController::LevelEnd.Count(), 0);
}

TEST(EventControllerTest, PayloadEventsDeliverTheirArguments) {
    Engine engine;
    struct Watcher : Component {
        int id = 0;
        Transform* where = nullptr;
        void Start(int b, Transform& t) {
            id = b;
            where = &t;
        }
        // The sign tells the stop from the start, as both events carry the same number: 12, then
        // -12.
        void Stop(int b) { id = -b; }
    };
    auto& w = engine.scene().CreateGameObject("W").AddComponent<Watcher>();
    EventController::FireOnBuildingStartEvent.Subscribe(&w, &Watcher::Start);
    EventController::FireOnBuildingStopEvent.Subscribe(&w, &Watcher::Stop);
    EventController::FireOnBuildingStartEvent_Call(12, w.transform());
    EXPECT_EQ(w.id, 12);
    EXPECT_EQ(w.where, &w.transform());
    EventController::FireOnBuildingStopEvent_Call(12);
    EXPECT_EQ(w.id, -12);
    // Watcher has no OnDestroyed to do this, and the events would keep its handlers beyond this
    // test.
    EventController::FireOnBuildingStartEvent.Unsubscribe(&w, &Watcher::Start);
    EventController::FireOnBuildingStopEvent.Unsubscribe(&w, &Watcher::Stop);
}

}  // namespace
}  // namespace brigade::test
