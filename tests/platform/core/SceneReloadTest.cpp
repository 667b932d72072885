#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"

namespace brigade::test {
namespace {

// Stands for the game's statics: they must survive a reload.
struct Statics {
    static inline Event<> ping;
    static inline int counter = 0;
};

struct Pinged : Component {
    int heard = 0;
    void OnCreated() override { Statics::ping.Subscribe(this, &Pinged::Hear); }
    void OnDestroyed() override { Statics::ping.Unsubscribe(this, &Pinged::Hear); }
    void Hear() { ++heard; }
};

TEST(SceneReloadTest, ReloadDropsEveryObjectAtEndOfFrameAndKeepsStatics) {
    Engine engine;
    int builds = 0;
    engine.SetSceneRecipe(0, [&] {
        ++builds;
        GameObject& root = Scene::Current().CreateGameObject("Root");
        Scene::Current().CreateGameObject("Child", &root.transform()).AddComponent<Pinged>();
    });
    engine.LoadSceneNow(0);
    Ref<GameObject> oldRoot = engine.scene().objects().front().get();
    Statics::counter = 7;
    Statics::ping.Raise();

    struct Reloader : Component {
        void OnFrame() override { SceneManager::LoadScene(0); }
    };
    engine.scene().CreateGameObject("R").AddComponent<Reloader>();
    engine.Frame(0.0f);  // the reloader asks, the reload happens at the end of the frame
    EXPECT_FALSE(oldRoot);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine.scene().objects().size(), 2u);
    EXPECT_EQ(Statics::counter, 7);
    EXPECT_EQ(Statics::ping.Count(), 1);  // only the new level's subscriber
    Statics::ping.Raise();
    EXPECT_EQ(engine.scene().objects().back()->GetComponent<Pinged>()->heard, 1);
    Statics::ping.Clear();
}

}  // namespace
}  // namespace brigade::test
