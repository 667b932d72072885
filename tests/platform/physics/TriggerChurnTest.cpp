#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "PhysicsFixture.h"

namespace brigade::test {
namespace {

// Handlers that switch, deactivate, destroy and create colliders while
// contacts are being delivered must never see an impossible sequence: a
// second enter, or a stay or exit of a contact that never entered.
class TriggerChurnTest : public PhysicsTest {
protected:
    struct Checker : Component {
        TriggerChurnTest* test = nullptr;
        std::set<int> open;
        void OnTriggerEnter(Collider& other) override {
            if (!open.insert(other.GetInstanceID()).second) ++test->faults;
            ++test->enters;
            test->Meddle();
        }
        void OnTriggerStay(Collider& other) override {
            if (!open.contains(other.GetInstanceID())) ++test->faults;
            test->Meddle();
        }
        void OnTriggerExit(Collider& other) override {
            if (open.erase(other.GetInstanceID()) == 0) ++test->faults;
            test->Meddle();
        }
        // A switched-off object hears nothing more, its exits included.
        void OnDisabled() override { open.clear(); }
    };

    GameObject& Add(bool body) {
        GameObject& go = scene.CreateGameObject("Thing");
        go.transform().SetPosition({Uniform(-2, 17), 0, Uniform(-2, 2)});
        go.AddComponent<Checker>().test = this;
        if (body) {
            Rigidbody& rb = go.AddComponent<Rigidbody>();
            rb.SetUseGravity(false);
            rb.SetVelocity({Uniform(-6, 6), 0, Uniform(-2, 2)});
        }
        auto& volume = go.AddComponent<SphereCollider>();
        volume.SetIsTrigger(!body || Uniform(0, 1) < 0.3f);
        volume.SetRadius(body ? 0.5f : 1.5f);
        things.emplace_back(&go);
        return go;
    }
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }

    // Now and then, do something rude to a random thing.
    void Meddle() {
        if (Uniform(0, 1) > 0.04f) return;
        GameObject* go = things[std::uniform_int_distribution<std::size_t>(0, things.size() - 1)(random)].get();
        if (!go) return;
        ++meddles;
        switch (std::uniform_int_distribution<int>(0, 4)(random)) {
            case 0:
                go->GetComponent<SphereCollider>()->SetEnabled(!go->GetComponent<SphereCollider>()->enabled());
                break;
            case 1: go->SetActive(!go->activeSelf()); break;
            case 2: go->GetComponent<SphereCollider>()->SetRadius(Uniform(0.3f, 2.0f)); break;
            case 3: Destroy(*go); break;
            case 4:
                if (things.size() < 60) Add(true);
                break;
        }
    }

    std::minstd_rand random{7};
    std::vector<Ref<GameObject>> things;
    int faults = 0;
    int enters = 0;
    int meddles = 0;
};

TEST_F(TriggerChurnTest, ContactsStayConsistentWhileHandlersRearrangeTheWorld) {
    for (int i = 0; i < 6; ++i) Add(false);
    for (int i = 0; i < 14; ++i) Add(true);
    for (int step = 0; step < 400; ++step) {
        // Bodies run back and forth along the zones' strip.
        for (const Ref<GameObject>& ref : things)
            if (GameObject* go = ref.get()) {
                Rigidbody* rb = go->GetComponent<Rigidbody>();
                const Vector3 p = go->transform().position();
                if (rb && (p.x < -3 || p.x > 18 || std::fabs(p.z) > 3))
                    rb->SetVelocity({p.x < 8 ? Uniform(2, 8) : Uniform(-8, -2), 0, -p.z});
            }
        Step();
    }
    // The run did what it is for: plenty of contacts, and meddling among them.
    EXPECT_GT(enters, 50);
    EXPECT_GT(meddles, 30);
    EXPECT_EQ(faults, 0);

    // Switching every collider off closes every contact on both sides.
    for (const Ref<GameObject>& ref : things)
        if (GameObject* go = ref.get()) go->GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(physics.triggerContactCount(), 0);
    for (const Ref<GameObject>& ref : things) {
        if (GameObject* go = ref.get()) {
            EXPECT_TRUE(go->GetComponent<Checker>()->open.empty());
        }
    }
    EXPECT_EQ(faults, 0);
}

}  // namespace
}  // namespace brigade::test
