/*
 * Checks when a destroyed object or component really goes, which moments it gets on the way out,
 * and what goes with it. Destroy marks its target and the end of Frame() applies it, so a test
 * acts, runs a frame, then looks at the journal or at a Ref, which reads null once the target is
 * gone. Creating a new scene ends the old one's objects without waiting for a frame. Take()
 * empties the journal, which keeps setup moments out of a later comparison.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace lf::test {
namespace {

using J = Probe::Journal;
using CoreDestroy = EngineFixture;

// The killer is made last, so its Update comes after those of the victim and the child, and its
// checks run with the destroy asked for but not yet applied.
TEST_F(CoreDestroy, TakesEffectAtTheEndOfTheFrameAndTheObjectStaysReachableUntilThen) {
    Probe& victim = MakeProbe("victim");
    Probe& child = MakeProbe("child", {}, &victim.GetTransform());
    const Ref<GameObject> victimObject = &victim.GetGameObject();
    const Ref<Probe> childRef = &child;
    MakeProbe("killer", {{Moment::Update, [&](Probe&) {
                              // Holds the destroy back to the second frame, when Start is over and
                              // its entries taken, and keeps the third frame from touching the
                              // freed victim.
                              if (engine.GetTime().FrameCount() != 2) return;
                              Destroy(victim.GetGameObject());
                              // Still there for the rest of the frame.
                              EXPECT_TRUE(victimObject);
                              EXPECT_TRUE(victimObject->IsDestroyed());
                              EXPECT_EQ(victimObject->GetComponent<Probe>(), &victim);
                              EXPECT_EQ(victimObject->GetTransform().ChildCount(), 1u);
                          }}});
    Frame();
    Take();

    Frame();
    // The marked objects still get LateUpdate. Then OnDisable reaches the whole tree before the
    // first OnDestroy, parent ahead of child in both passes.
    EXPECT_EQ(Take(), (J{"victim.Update", "child.Update", "killer.Update", "victim.LateUpdate",
                         "child.LateUpdate", "killer.LateUpdate", "victim.OnDisable",
                         "child.OnDisable", "victim.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(victimObject);
    EXPECT_EQ(childRef, nullptr);
    EXPECT_EQ(scene().Find("victim"), nullptr);
    EXPECT_EQ(scene().Objects().size(), 1u);
    Frame();
    EXPECT_EQ(Take(), (J{"killer.Update", "killer.LateUpdate"}));
}

TEST_F(CoreDestroy, DestroyingAComponentLeavesItsObject) {
    Probe& keep = MakeProbe("o");
    Probe& drop = AddProbe(keep.GetGameObject(), "drop");
    const Ref<Probe> dropRef = &drop;
    Destroy(drop);
    Destroy(drop);  // twice is once
    EXPECT_TRUE(dropRef);
    Take();
    Frame();
    // Neither probe had started when Destroy was called, yet the dropped one still gets its Start
    // and a full frame. Its end appears once despite the two calls.
    EXPECT_EQ(Take(), (J{"o.Start", "drop.Start", "o.Update", "drop.Update", "o.LateUpdate",
                         "drop.LateUpdate", "drop.OnDisable", "drop.OnDestroy"}));
    EXPECT_FALSE(dropRef);
    EXPECT_EQ(keep.GetGameObject().GetComponents<Probe>(), (std::vector<Probe*>{&keep}));
    EXPECT_EQ(scene().BehaviourCount(), 1u);
}

TEST_F(CoreDestroy, DestroyingATransformDestroysTheObject) {
    Probe& p = MakeProbe("o");
    const Ref<GameObject> o = &p.GetGameObject();
    Destroy(p.GetTransform());
    Frame();
    EXPECT_FALSE(o);
}

// What an object has been through before it is destroyed decides which
// moments its end brings.
struct EndCase {
    const char* name;
    bool activeBefore;  // was ever active, so its probe woke
    bool activeAtEnd;
    J expected;
    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

class CoreDestroyEnd : public EngineFixture, public testing::WithParamInterface<EndCase> {};

TEST_P(CoreDestroyEnd, RunsOnDisableOnlyIfEnabledAndOnDestroyOnlyIfAwoken) {
    const EndCase& c = GetParam();
    GameObject& o = scene().CreateObject("o");
    // Off before the probe is added, since adding one to an active object wakes it straight away.
    o.SetActive(false);
    AddProbe(o, "p");
    if (c.activeBefore) {
        o.SetActive(true);
        Frame();
    }
    // Turning the object off here writes an OnDisable of its own, which the Take() below drops, so
    // DeactivatedEarlier is left with OnDestroy alone.
    o.SetActive(c.activeAtEnd);
    Take();
    Destroy(o);
    Frame();
    J ends;
    for (const auto& e : journal)
        if (e == "p.OnDisable" || e == "p.OnDestroy") ends.push_back(e);
    EXPECT_EQ(ends, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    States, CoreDestroyEnd,
    testing::Values(EndCase{"Active", true, true, {"p.OnDisable", "p.OnDestroy"}},
                    EndCase{"DeactivatedEarlier", true, false, {"p.OnDestroy"}},
                    EndCase{"NeverActive", false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The two targets are destroyed while the end-of-frame destroys are already being applied, so that
// work has to pick up requests made on the way. One Frame() must clear them.
TEST_F(CoreDestroy, WhatOnDestroyDestroysGoesInTheSameFrame) {
    Probe& component = MakeProbe("component");
    Probe& object = MakeProbe("object");
    const Ref<Probe> componentRef = &component;
    const Ref<GameObject> objectRef = &object.GetGameObject();
    Probe& first = MakeProbe("first", {{Moment::OnDestroy, [&](Probe&) {
                                            Destroy(component);
                                            Destroy(object.GetGameObject());
                                        }}});
    Destroy(first.GetGameObject());
    Frame();
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(objectRef);
}

TEST_F(CoreDestroy, UnloadingTheSceneEndsEveryObject) {
    MakeProbe("a");
    MakeProbe("b", {}, &MakeProbe("parent").GetTransform());
    Frame();
    Take();
    engine.CreateScene("Next");
    // Roots end one after another: a is finished before parent is disabled. Within a tree,
    // OnDisable still goes to all before the first OnDestroy.
    EXPECT_EQ(Take(), (J{"a.OnDisable", "a.OnDestroy", "parent.OnDisable", "b.OnDisable",
                         "parent.OnDestroy", "b.OnDestroy"}));
}

// Never returns by itself, so it stops when the engine drops it. A tick in the journal means it
// was resumed after its first wait.
Routine Forever(Probe& p) {
    for (;;) {
        co_await NextFrame();
        p.Note("tick");
    }
}

TEST_F(CoreDestroy, ObjectsMadeWhileTheSceneUnloadsGoWithIt) {
    // An effect spawned on death, with a routine of its own.
    MakeProbe("mortal", {{Moment::OnDestroy, [this](Probe& self) {
                              GameObject& effect = self.GetScene().CreateObject("effect");
                              AddProbe(
                                  effect, "effect",
                                  {{Moment::Awake, [](Probe& e) { e.StartRoutine(Forever(e)); }}});
                          }}});
    // The scene unloads outside a frame. The two frames after it would let a surviving routine
    // write a tick, and the expected journal has none.
    engine.CreateScene("Next");
    Frame();
    Frame();
    EXPECT_EQ(Take(),
              (J{"mortal.Awake", "mortal.OnEnable", "mortal.OnDisable", "mortal.OnDestroy",
                 "effect.Awake", "effect.OnEnable", "effect.OnDisable", "effect.OnDestroy"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(CoreDestroy, WhatOnDestroyStartsOrMakesDiesWithIt) {
    // A routine started by a dying component, whose object lives on.
    Probe& keep = MakeProbe("keep");
    AddProbe(keep.GetGameObject(), "dying",
             {{Moment::OnDestroy, [](Probe& self) { self.StartRoutine(Forever(self)); }}});
    // A child made under a dying object by its OnDestroy.
    MakeProbe("parent", {{Moment::OnDestroy, [this](Probe& self) {
                              scene().CreateObject("late child", &self.GetTransform());
                          }}});
    // Index 1 is the probe added second, the dying one; keep's own probe at index 0 stays.
    Destroy(*keep.GetGameObject().GetComponents<Probe>()[1]);
    Destroy(*scene().Find("parent"));
    Frame();
    Frame();
    EXPECT_TRUE(Only("tick").empty());
    EXPECT_EQ(engine.Routines().Count(), 0u);
    EXPECT_EQ(scene().Find("late child"), nullptr);
    EXPECT_EQ(scene().Objects().size(), 1u);
}

// Reads its transform on the way out, as a component that leaves a mark might.
class Footprint : public Behaviour {
public:
    explicit Footprint(Vector3& mark) : _mark(mark) {}
    // Runs while the object is being freed, so it needs the transform to be alive still. The mark
    // must outlive the component, because this writes through a reference.
    ~Footprint() override { _mark = GetTransform().Position(); }

private:
    Vector3& _mark;
};

TEST_F(CoreDestroy, TheTransformOutlivesTheOtherComponents) {
    Vector3 mark;
    GameObject& o = scene().CreateObject("walker");
    o.GetTransform().SetPosition({1, 2, 3});
    o.AddComponent<Footprint>(mark);
    Destroy(o);
    Frame();
    EXPECT_EQ(mark, (Vector3{1, 2, 3}));
}

struct Greeter {
    virtual ~Greeter() = default;
    virtual int Greet() = 0;
};

// Has the interface as its second base, so a Greeter pointer and a Doorman pointer to one object
// differ in value.
class Doorman : public Behaviour, public Greeter {
public:
    int Greet() override { return 42; }
};

TEST_F(CoreDestroy, RefsReadNullOnceTheTargetIsGone) {
    GameObject& o = scene().CreateObject("door");
    Doorman& d = o.AddComponent<Doorman>();
    const Ref<GameObject> object = &o;
    const Ref<Doorman> typed = &d;
    const Ref<Component> base = typed;
    // Greeter knows nothing of the engine, yet a Ref to it has to notice the end of the component
    // behind it.
    const Ref<Greeter> facet = &d;
    ASSERT_TRUE(facet);
    EXPECT_EQ(facet->Greet(), 42);
    EXPECT_EQ(base, &d);
    EXPECT_EQ(Ref<Doorman>(), nullptr);

    Destroy(o);
    Frame();
    EXPECT_FALSE(object);
    EXPECT_FALSE(typed);
    EXPECT_FALSE(base);
    EXPECT_FALSE(facet);
    EXPECT_EQ(typed.Get(), nullptr);
    // Copies made afterwards are null too.
    const Ref<Doorman> copy = typed;
    EXPECT_EQ(copy, nullptr);
}

}  // namespace
}  // namespace lf::test
