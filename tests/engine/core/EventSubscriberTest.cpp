// Events whose subscribers are engine objects: a subscriber that is gone is
// skipped, never called, even if it never unsubscribed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "EngineFixture.h"
#include "engine/core/Event.h"

namespace lf::test {
namespace {

using J = Probe::Journal;

// An interface a component implements, declared as a second base so that a
// Hearing* and the component's own pointer differ.
class Hearing {
public:
    virtual ~Hearing() = default;
    virtual void Hear(int v) = 0;
};

class Listener : public Behaviour, public Hearing {
public:
    Listener(J& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Hear(int v) override { _journal.push_back(_name + ":" + std::to_string(v)); }

private:
    J& _journal;
    std::string _name;
};

// How a subscriber names itself when it subscribes, and when it leaves
// through its own pointer.
struct NamingCase {
    const char* name;
    std::function<void(Event<int>&, Listener&)> subscribe;
    std::function<void(Event<int>&, Listener&)> unsubscribe;
    friend void PrintTo(const NamingCase& c, std::ostream* os) { *os << c.name; }
};

class CoreEventSubscriber : public EngineFixture {
protected:
    Listener& MakeListener(const std::string& name) {
        return scene().CreateObject(name).AddComponent<Listener>(journal, name);
    }
};

class CoreEventSubscriberNamed : public CoreEventSubscriber,
                                 public testing::WithParamInterface<NamingCase> {};

TEST_P(CoreEventSubscriberNamed, OneThatIsGoneIsSkippedAndDropped) {
    Event<int> e;
    Listener& gone = MakeListener("gone");
    GetParam().subscribe(e, gone);
    GetParam().subscribe(e, MakeListener("kept"));
    Destroy(gone.GetGameObject());
    e.Raise(1);  // destroying takes effect at the end of the frame
    Frame();     // which frees the object; it never unsubscribed
    e.Raise(2);
    e.Raise(3);
    EXPECT_EQ(Take(), (J{"gone:1", "kept:1", "kept:2", "kept:3"}));
    EXPECT_EQ(e.Count(), 1u);
}

TEST_P(CoreEventSubscriberNamed, UnsubscribingByThePairNeedsNoToken) {
    Event<int> e;
    Listener& l = MakeListener("l");
    GetParam().subscribe(e, l);
    GetParam().unsubscribe(e, l);
    EXPECT_TRUE(e.Empty());
}

INSTANTIATE_TEST_SUITE_P(
    Namings, CoreEventSubscriberNamed,
    testing::Values(
        NamingCase{"Itself", [](Event<int>& e, Listener& l) { e.Subscribe(&l, &Listener::Hear); },
                   [](Event<int>& e, Listener& l) { e.Unsubscribe(&l, &Listener::Hear); }},
        NamingCase{"ThroughAnInterface",
                   [](Event<int>& e, Listener& l) {
                       e.Subscribe(static_cast<Hearing*>(&l), &Hearing::Hear);
                   },
                   [](Event<int>& e, Listener& l) { e.Unsubscribe(&l, &Hearing::Hear); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The behaviour that switched scenes runs on to the end of its moment, but
// its object is gone already: it can no longer subscribe.
TEST_F(CoreEventSubscriber, AnObjectWhoseSceneHasEndedCannotSubscribe) {
    Event<int> e;
    Listener& late = MakeListener("late");
    MakeProbe("switcher", {{Moment::Update, [&](Probe&) {
                                engine.CreateScene("Next");
                                e.Subscribe(&late, &Listener::Hear);
                            }}});
    Frame();  // and the old scene's memory goes at its end
    EXPECT_TRUE(e.Empty());
    e.Raise(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late:1"), 0);
}

// A handler early in a raise ends the scene of a later subscriber: the rest
// of the snapshot must not call it. In a frame the scene's memory stays to
// the frame's end; outside one it goes at once.
class CoreEventSubscriberDuringARaise : public CoreEventSubscriber,
                                        public testing::WithParamInterface<bool> {};

TEST_P(CoreEventSubscriberDuringARaise, OneWhoseSceneEndsIsNotCalled) {
    const bool inFrame = GetParam();
    Event<int> e;
    e.Subscribe([this](int v) {
        journal.push_back("switch:" + std::to_string(v));
        engine.CreateScene("Next");
    });
    Listener& victim = MakeListener("victim");
    e.Subscribe(&victim, &Listener::Hear);
    if (inFrame) {
        MakeProbe("raiser", {{Moment::Update, [&e](Probe&) { e.Raise(1); }}});
        Frame();
    } else {
        e.Raise(1);
    }
    // What the handlers heard, without the raiser's own moments.
    J heard;
    for (const std::string& entry : journal)
        if (entry.find(':') != std::string::npos) heard.push_back(entry);
    EXPECT_EQ(heard, (J{"switch:1"}));
}

INSTANTIATE_TEST_SUITE_P(Where, CoreEventSubscriberDuringARaise, testing::Bool(),
                         [](const auto& info) {
                             return std::string(info.param ? "InAFrame" : "OutsideAFrame");
                         });

}  // namespace
}  // namespace lf::test
