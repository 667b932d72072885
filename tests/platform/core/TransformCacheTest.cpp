#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

// A transform keeps its world pose between changes. These tests drive a
// small hierarchy through every kind of change, in long seeded sequences,
// reading some transforms between changes and leaving the others stale, and
// compare every reading bit for bit with a walk of the local values up the
// hierarchy done here, the way the readings were always computed.
namespace brigade::test {
namespace {

using Bits = std::array<std::uint32_t, 4>;
Bits BitsOf(const Vector3& v) {
    return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y), std::bit_cast<std::uint32_t>(v.z), 0};
}
Bits BitsOf(const Quaternion& q) {
    return {std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y), std::bit_cast<std::uint32_t>(q.z),
            std::bit_cast<std::uint32_t>(q.w)};
}

// The uncached readings, from the local values alone.
Vector3 WalkedPosition(const Transform& t) {
    Vector3 p = t.localPosition();
    for (const Transform* a = t.parent(); a; a = a->parent())
        p = a->localPosition() + a->localRotation() * Vector3::Scale(a->localScale(), p);
    return p;
}
Quaternion WalkedRotation(const Transform& t) {
    Quaternion q = t.localRotation();
    for (const Transform* a = t.parent(); a; a = a->parent()) q = a->localRotation() * q;
    return q;
}
Vector3 WalkedScale(const Transform& t) {
    Vector3 s = t.localScale();
    for (const Transform* a = t.parent(); a; a = a->parent()) s = Vector3::Scale(a->localScale(), s);
    return s;
}

class TransformCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two roots; the first carries a chain three deep and a side branch.
        Transform& root = Make(nullptr);
        Transform& a = Make(&root);
        Make(&Make(&a));
        Make(&root);
        Make(nullptr);
    }

    Transform& Make(Transform* parent) {
        GameObject& go = scene.CreateGameObject("T" + std::to_string(_made++), parent);
        _live.push_back(go);
        return go.transform();
    }

    std::vector<Transform*> Live() {
        std::vector<Transform*> out;
        for (const Ref<GameObject>& r : _live)
            if (GameObject* go = r.get(); go && !go->IsDestroyed()) out.push_back(&go->transform());
        return out;
    }

    void ExpectWalked(const Transform& t, const std::string& after) {
        const std::string what = t.gameObject().name() + " after " + after;
        const Transform::WorldPose pose = t.worldPose();
        EXPECT_EQ(BitsOf(t.position()), BitsOf(WalkedPosition(t))) << what;
        EXPECT_EQ(BitsOf(t.rotation()), BitsOf(WalkedRotation(t))) << what;
        EXPECT_EQ(BitsOf(t.lossyScale()), BitsOf(WalkedScale(t))) << what;
        EXPECT_EQ(BitsOf(pose.position), BitsOf(WalkedPosition(t))) << what;
        EXPECT_EQ(BitsOf(pose.rotation), BitsOf(WalkedRotation(t))) << what;
        EXPECT_EQ(BitsOf(pose.scale), BitsOf(WalkedScale(t))) << what;
    }

    Engine engine;
    Scene& scene = engine.scene();
    std::vector<Ref<GameObject>> _live;
    int _made = 0;
};

struct Change {
    const char* name;
    // The transform changed, another live one (may be the same), and a source of floats.
    std::function<void(Transform&, Transform&, const std::function<float()>&)> apply;
};

Vector3 V(const std::function<float()>& f) { return {f(), f(), f()}; }

const std::vector<Change>& Changes() {
    static const std::vector<Change> table = {
        {"SetLocalPosition", [](Transform& t, Transform&, auto& f) { t.SetLocalPosition(V(f)); }},
        {"SetLocalRotation",
         [](Transform& t, Transform&, auto& f) { t.SetLocalRotation(Quaternion::Euler(V(f) * 40)); }},
        {"SetLocalScale", [](Transform& t, Transform&, auto& f) { t.SetLocalScale(V(f) * 0.5f); }},
        // The same value again keeps the kept pose; a zero of the other sign is another value.
        {"SetLocalPosition unchanged", [](Transform& t, Transform&, auto&) { t.SetLocalPosition(t.localPosition()); }},
        {"SetLocalPosition to a signed zero",
         [](Transform& t, Transform&, auto& f) {
             const Vector3 zero{f() > 0 ? 0.0f : -0.0f, -0.0f, 0.0f};
             t.SetLocalPosition(zero);
             EXPECT_EQ(BitsOf(t.localPosition()), BitsOf(zero));
         }},
        {"SetLocalEulerAngles", [](Transform& t, Transform&, auto& f) { t.SetLocalEulerAngles(V(f) * 30); }},
        {"SetPosition", [](Transform& t, Transform&, auto& f) { t.SetPosition(V(f) * 3); }},
        {"SetRotation", [](Transform& t, Transform&, auto& f) { t.SetRotation(Quaternion::Euler(V(f) * 50)); }},
        {"SetEulerAngles", [](Transform& t, Transform&, auto& f) { t.SetEulerAngles(V(f) * 50); }},
        {"SetPositionAndRotation",
         [](Transform& t, Transform&, auto& f) { t.SetPositionAndRotation(V(f), Quaternion::Euler(V(f) * 20)); }},
        {"Translate", [](Transform& t, Transform&, auto& f) { t.Translate(V(f)); }},
        {"Rotate", [](Transform& t, Transform&, auto& f) { t.Rotate(V(f) * 25); }},
        {"SetForward", [](Transform& t, Transform&, auto& f) { t.SetForward(V(f)); }},
        {"LookAt point", [](Transform& t, Transform&, auto& f) { t.LookAt(V(f) * 10); }},
        {"LookAt other", [](Transform& t, Transform& o, auto&) { t.LookAt(o); }},
        {"SetParent keeping the world pose", [](Transform& t, Transform& o, auto&) { t.SetParent(&o); }},
        {"SetParent keeping the local values", [](Transform& t, Transform& o, auto&) { t.SetParent(&o, false); }},
        {"SetParent to the root", [](Transform& t, Transform&, auto& f) { t.SetParent(nullptr, f() > 0); }},
    };
    return table;
}

TEST_F(TransformCacheTest, EveryReadingIsTheWalkAfterAnySequenceOfChanges) {
    std::mt19937 rng(20261225);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const std::function<float()> f = [&] { return unit(rng); };
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    for (int step = 0; step < 4000; ++step) {
        std::vector<Transform*> live = Live();
        std::string after;
        const std::size_t kind = pick(Changes().size() + 3);
        if (kind < Changes().size()) {
            Transform& t = *live[pick(live.size())];
            Transform& other = *live[pick(live.size())];
            Changes()[kind].apply(t, other, f);
            after = Changes()[kind].name;
        } else if (kind == Changes().size() && live.size() > 3) {
            // A subtree goes at the end of the frame; the rest reads on.
            Destroy(live[pick(live.size())]->gameObject());
            scene.ProcessDestroyed();
            after = "Destroy";
        } else if (kind == Changes().size() + 1 && live.size() < 12) {
            ObjectTemplate made{"Made",
                                [&](GameObject& root) { root.transform().SetLocalScale(V(f) + Vector3::one()); }};
            GameObject& go = scene.Instantiate(made, V(f), Quaternion::Euler(V(f) * 90), f() > 0 ? live[0] : nullptr);
            _live.push_back(go);
            after = "Instantiate";
        } else {
            Make(live[pick(live.size())]).SetLocalPosition(V(f));
            after = "CreateGameObject";
        }
        after += " (step " + std::to_string(step) + ")";
        // A destroyed root may have held them all.
        if (Live().empty()) Make(nullptr);
        // Read a few, so that fresh and stale transforms mix in the hierarchy.
        live = Live();
        for (int reads = static_cast<int>(pick(4)); reads > 0; --reads) ExpectWalked(*live[pick(live.size())], after);
        if (::testing::Test::HasFailure()) return;
    }
    for (Transform* t : Live()) ExpectWalked(*t, "the last step");
}

TEST_F(TransformCacheTest, ChangeAboveAFreshChildOfAStaleParentReachesTheChild) {
    // The order that breaks a mark which stops at the first stale transform:
    // the child is read (fresh) while its parent was never read (stale), then
    // the grandparent moves.
    std::vector<Transform*> live = Live();
    Transform& root = *live[0];
    Transform& child = *live[1];
    Transform& grandchild = *live[2];
    root.SetLocalPosition({1, 2, 3});
    child.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    ExpectWalked(grandchild, "reading only the grandchild");
    root.SetLocalPosition({-4, 0, 7});
    ExpectWalked(grandchild, "moving the root");
    root.SetLocalScale({2, 2, 2});
    ExpectWalked(child, "scaling the root");
    ExpectWalked(grandchild, "scaling the root");
}

}  // namespace
}  // namespace brigade::test
