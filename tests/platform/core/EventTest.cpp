/*
 * Checks which handlers an event calls, in what order, and what happens when handlers change
 * subscriptions or raise again during a raise. Listeners write coded numbers into one shared list,
 * so a single comparison shows who heard which value and when. Subscriptions pair a target with a
 * method, and a raise works on the subscriptions it found at its start. Listeners are components,
 * which lets a test destroy one while it is still subscribed.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"

namespace brigade::test {
namespace {

struct Listener : Component {
    std::vector<int>* out = nullptr;
    int id = 0;
    Event<int>* event = nullptr;
    // Listener 2 hearing 3 records 203. Other records the negative, so the two methods can be told
    // apart.
    void Hear(int v) { out->push_back(id * 100 + v); }
    void Other(int v) { out->push_back(-(id * 100 + v)); }
    Event<int>* relayTo = nullptr;
    void Relay(int v) {
        Hear(v);
        // The bound ends the recursion when events relay to each other in a circle.
        if (v < 3) relayTo->Raise(v + 1);
    }
    void PassOn(int v) {
        Hear(v);
        // Has no bound on v; the chain ends at the listener whose relayTo is null.
        if (relayTo) relayTo->Raise(v + 1);
    }
    void HearAndLeave(int v) {
        Hear(v);
        // Removes the very handler that is running.
        event->Unsubscribe(this, &Listener::HearAndLeave);
    }
};

class EventTest : public ::testing::Test {
protected:
    Listener& Make(int id) {
        auto& l = engine.scene().CreateGameObject("L").AddComponent<Listener>();
        l.out = &heard;
        l.id = id;
        l.event = &event;
        return l;
    }
    Engine engine;
    Event<int> event;
    std::vector<int> heard;
};

TEST_F(EventTest, RaiseWithNoSubscribersDoesNothing) { event.Raise(1); }

TEST_F(EventTest, IdentityIsTargetAndMethodAndUnsubscribeRemovesOne) {
    Listener& a = Make(1);
    event.Subscribe(&a, &Listener::Hear);
    event.Subscribe(&a, &Listener::Hear);
    event.Subscribe(&a, &Listener::Other);
    event.Raise(5);
    EXPECT_EQ(heard, (std::vector<int>{105, 105, -105}));
    heard.clear();
    // One of the two identical entries goes, so Hear is still called once.
    event.Unsubscribe(&a, &Listener::Hear);
    event.Raise(6);
    EXPECT_EQ(heard, (std::vector<int>{106, -106}));
    Listener& b = Make(2);
    event.Unsubscribe(&b, &Listener::Hear);  // not subscribed: nothing happens
    EXPECT_EQ(event.Count(), 2);
}

TEST_F(EventTest, UnsubscribeRemovesTheMostRecentMatch) {
    Listener& a = Make(1);
    Listener& b = Make(2);
    event.Subscribe(&a, &Listener::Hear);
    event.Subscribe(&b, &Listener::Hear);
    event.Subscribe(&a, &Listener::Hear);
    // Leaves a, b. Removing the older entry instead would leave b, a and record 201 before 101.
    event.Unsubscribe(&a, &Listener::Hear);
    event.Raise(1);
    EXPECT_EQ(heard, (std::vector<int>{101, 201}));
}

TEST_F(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    Listener& a = Make(1);
    Listener& b = Make(2);
    event.Subscribe(&a, &Listener::HearAndLeave);
    event.Subscribe(&b, &Listener::Hear);
    struct Adder : Component {
        Event<int>* e;
        Listener* target;
        void Add(int) {
            e->Subscribe(target, &Listener::Other);
            // Hits the later of b's two Hear entries, which stands after this handler and has not
            // run yet in the current raise.
            e->Unsubscribe(target, &Listener::Hear);
        }
    };
    auto& adder = engine.scene().CreateGameObject("A").AddComponent<Adder>();
    adder.e = &event;
    adder.target = &b;
    event.Subscribe(&adder, &Adder::Add);
    event.Subscribe(&b, &Listener::Hear);
    event.Raise(1);  // b.Hear removed mid-raise still runs this time
    EXPECT_EQ(heard, (std::vector<int>{101, 201, 201}));
    heard.clear();
    // Without this the second raise would change the subscriptions again.
    event.Unsubscribe(&adder, &Adder::Add);
    // What remains is b's first Hear and the Other added during the last raise, giving 202 and
    // -202; a removed itself.
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<int>{202, -202}));
}

TEST_F(EventTest, DestroyedSubscribersAreSkipped) {
    Listener& a = Make(1);
    Listener& b = Make(2);
    event.Subscribe(&a, &Listener::Hear);
    event.Subscribe(&b, &Listener::Hear);
    Destroy(a.gameObject());
    // Completes the destruction; the event still holds the entry, since a never unsubscribed.
    engine.Frame(0.0f);
    event.Raise(3);
    EXPECT_EQ(heard, (std::vector<int>{203}));
}

// Raises share their snapshot buffers among events of one signature: one
// nested in a handler, of the same event or another, must leave the raise
// it interrupts whole.
TEST_F(EventTest, RaisesNestedInAHandlerEachReachAllTheirSubscribers) {
    Event<int> other;
    Listener& a = Make(1);
    Listener& b = Make(2);
    Listener& c = Make(3);
    a.relayTo = &other;
    c.relayTo = &event;
    event.Subscribe(&a, &Listener::Relay);
    event.Subscribe(&b, &Listener::Hear);
    other.Subscribe(&c, &Listener::Relay);
    // a hears 1 (101) and raises other with 2, where c (302) raises event with 3. That inner raise
    // reaches a (103, no further relay) and b (203) before the outer one gets to b (201).
    event.Raise(1);
    EXPECT_EQ(heard, (std::vector<int>{101, 302, 103, 203, 201}));
}

// A team's speed passes down its chain one raise inside the other, deeper
// than the room kept up front: the shared snapshots move while the outer
// raises are still going through theirs.
TEST_F(EventTest, AChainOfNestedRaisesDeeperThanTheRoomKeptReachesEverySubscriberInOrder) {
    constexpr int LINKS = 150;
    std::vector<Event<int>> links(LINKS);
    for (int i = 0; i < LINKS; ++i) {
        Listener& relay = Make(10);
        // The last link has no successor, which ends the chain.
        relay.relayTo = i + 1 < LINKS ? &links[static_cast<std::size_t>(i + 1)] : nullptr;
        links[static_cast<std::size_t>(i)].Subscribe(&relay, &Listener::PassOn);
        Listener& after = Make(20);
        links[static_cast<std::size_t>(i)].Subscribe(&after, &Listener::Hear);
    }
    links.front().Raise(0);
    std::vector<int> expected;
    for (int i = 0; i < LINKS; ++i) expected.push_back(1000 + i);
    // The second listeners are reached while the raises unwind, so the deepest link reports first:
    // 2149 down to 2000, after 1000 up to 1149.
    for (int i = LINKS; i-- > 0;) expected.push_back(2000 + i);
    EXPECT_EQ(heard, expected);
}

}  // namespace
}  // namespace brigade::test
