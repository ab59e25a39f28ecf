/*
 * Pins down which callbacks a component receives, and in what order, as objects are built,
 * activated, disabled, destroyed and moved in the hierarchy. Tests attach behaviours, mainly
 * probes, step the engine with Frame() and compare the journal they share. Take() hands over what
 * was written since the last look, so consecutive comparisons list new entries. Attaching to an
 * active object wakes a component on the spot, while Start waits for a frame; many expected
 * sequences rest on that difference.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "engine/core/Event.h"

namespace lf::test {
namespace {

using J = Probe::Journal;
using CoreLifeCycle = EngineFixture;

TEST_F(CoreLifeCycle, LoadedTreeWakesComponentByComponentThenStartsBeforeAnyUpdate) {
    // Built the way the loader builds a scene: fields first, wake afterwards.
    GameObject& a = scene().CreateConstructing("A");
    AddProbe(a, "a1");
    AddProbe(a, "a2");
    GameObject& child = scene().CreateConstructing("C", &a.GetTransform());
    AddProbe(child, "c1");
    GameObject& b = scene().CreateConstructing("B");
    AddProbe(b, "b1");
    EXPECT_TRUE(journal.empty());

    // Roots alone are passed in: finishing A also wakes its child C, so c1 comes after A's own
    // components and before B. Each component gets Awake and OnEnable as a pair before the next is
    // touched.
    for (GameObject* root : scene().Roots()) scene().FinishConstruction(*root);
    EXPECT_EQ(Take(), (J{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "c1.Awake",
                         "c1.OnEnable", "b1.Awake", "b1.OnEnable"}));

    Frame();
    // Each moment is one pass over the whole scene, so b1 starts before a1 has its first update.
    EXPECT_EQ(Take(), (J{"a1.Start", "a2.Start", "c1.Start", "b1.Start", "a1.Update", "a2.Update",
                         "c1.Update", "b1.Update", "a1.LateUpdate", "a2.LateUpdate",
                         "c1.LateUpdate", "b1.LateUpdate"}));
    Frame();
    EXPECT_TRUE(Only("Start").empty());
}

TEST_F(CoreLifeCycle, EventRaisedInStartReachesSubscribersMadeLater) {
    Event<int> alarm;
    std::vector<std::string> heard;
    Probe& speaker = MakeProbe("speaker");
    // Hooking after creation works because Start waits for the Frame() below, by which time both
    // listeners have subscribed in OnEnable.
    speaker.On(Moment::Start, [&](Probe&) { alarm.Raise(7); });
    for (const char* name : {"early", "late"}) {
        // Copied into both lambdas by value: this string dies at the end of the iteration, but the
        // handler runs later, during Frame().
        const std::string who = name;
        MakeProbe(name, {{Moment::OnEnable, [&alarm, &heard, who](Probe&) {
                              alarm.Subscribe([&heard, who](int v) {
                                  heard.push_back(who + std::to_string(v));
                              });
                          }}});
    }
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"early7", "late7"}));
}

class Walker : public Behaviour {
public:
    explicit Walker(J& journal) : _journal(journal) {}
    void Update() override { _journal.push_back("Walker.Update"); }
    void LateUpdate() override { _journal.push_back("Walker.LateUpdate"); }

protected:
    J& _journal;
};

class Runner : public Walker {
public:
    using Walker::Walker;
    void Update() override { _journal.push_back("Runner.Update"); }
};

TEST_F(CoreLifeCycle, OverridingAMomentReplacesTheBaseHandler) {
    GameObject& o = scene().CreateObject("runner");
    o.AddComponent<Runner>(journal);
    Frame();
    // LateUpdate is not overridden, so the base one still runs.
    EXPECT_EQ(Take(), (J{"Runner.Update", "Walker.LateUpdate"}));
    EXPECT_NE(o.GetComponent<Walker>(), nullptr);
}

// Ways an object can be inactive when its components are attached.
struct InactiveCase {
    const char* name;
    // Builds the object holding the probe "p"; returns the object to activate.
    std::function<GameObject&(EngineFixture&, Scene&, J&)> build;
    // Found by argument-dependent lookup; googletest would otherwise print the raw bytes of the
    // case.
    friend void PrintTo(const InactiveCase& c, std::ostream* os) { *os << c.name; }
};

class CoreInactiveAtConstruction : public EngineFixture,
                                   public testing::WithParamInterface<InactiveCase> {};

TEST_P(CoreInactiveAtConstruction, WakesOnlyWhenFirstActivated) {
    GameObject& toActivate = GetParam().build(*this, scene(), journal);
    Frame();
    Frame();
    EXPECT_TRUE(journal.empty());

    toActivate.SetActive(true);
    EXPECT_EQ(Take(), (J{"p.Awake", "p.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (J{"p.Start", "p.Update", "p.LateUpdate"}));

    // Waking happens once; later activations only enable.
    toActivate.SetActive(false);
    toActivate.SetActive(true);
    EXPECT_EQ(Take(), (J{"p.OnDisable", "p.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (J{"p.Update", "p.LateUpdate"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CoreInactiveAtConstruction,
    testing::Values(InactiveCase{"DeactivatedBeforeAttach",
                                 [](EngineFixture&, Scene& s, J& j) -> GameObject& {
                                     GameObject& o = s.CreateObject("o");
                                     o.SetActive(false);
                                     o.AddComponent<Probe>(j, "p");
                                     return o;
                                 }},
                    InactiveCase{"UnderAnInactiveParent",
                                 [](EngineFixture&, Scene& s, J& j) -> GameObject& {
                                     // The child's own flag stays on; the parent is what holds it
                                     // back, so the parent is what the test must activate.
                                     GameObject& parent = s.CreateObject("parent");
                                     parent.SetActive(false);
                                     s.CreateObject("child", &parent.GetTransform())
                                         .AddComponent<Probe>(j, "p");
                                     return parent;
                                 }},
                    InactiveCase{"LoadedInactive",
                                 [](EngineFixture&, Scene& s, J& j) -> GameObject& {
                                     GameObject& o = s.CreateConstructing("o");
                                     // Switched off before construction finishes, so
                                     // FinishConstruction finds an inactive object and wakes
                                     // nothing.
                                     o.SetActive(false);
                                     o.AddComponent<Probe>(j, "p");
                                     s.FinishConstruction(o);
                                     return o;
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreLifeCycle, DisablingItselfInAwakeHoldsBackOnEnableAndStartUntilEnabled) {
    GameObject& o = scene().CreateObject("o");
    // The hook has to come in with the constructor arguments, as Awake fires inside AddProbe.
    // Disabling there cancels the OnEnable that would have followed at once.
    Probe& shy = AddProbe(o, "shy", {{Moment::Awake, [](Probe& self) { self.SetEnabled(false); }}});
    for (int i = 0; i < 3; ++i) Frame();
    // Cycling the object does not enable it either.
    o.SetActive(false);
    o.SetActive(true);
    Frame();
    // The component's flag and the object's are separate, and both must be on.
    EXPECT_EQ(Take(), (J{"shy.Awake"}));
    EXPECT_FALSE(shy.IsActiveAndEnabled());

    shy.SetEnabled(true);
    EXPECT_EQ(Take(), (J{"shy.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (J{"shy.Start", "shy.Update", "shy.LateUpdate"}));
}

TEST_F(CoreLifeCycle, DisabledBeforeItsFirstFrameStartsWhenEnabledAgain) {
    Probe& p = MakeProbe("p");
    // The probe is already awake and enabled here but not started. The start is still owed and is
    // paid in the first frame after enabling; Awake is not repeated.
    p.SetEnabled(false);
    Frame();
    EXPECT_EQ(Take(), (J{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    p.SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (J{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(CoreLifeCycle, ComponentAddedMidFrameStartsNextFrame) {
    Probe& spawner = MakeProbe("spawner");
    spawner.On(Moment::Update, [this](Probe& self) {
        // FrameCount() already reads 1 during the first frame, so this spawns once. The newcomer
        // wakes inside this call but has missed this frame's starts, and gets no LateUpdate until
        // it has started.
        if (engine.GetTime().FrameCount() == 1) AddProbe(self.GetGameObject(), "late");
    });
    Take();
    Frame();
    EXPECT_EQ(Take(), (J{"spawner.Start", "spawner.Update", "late.Awake", "late.OnEnable",
                         "spawner.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (J{"late.Start", "spawner.Update", "late.Update", "spawner.LateUpdate",
                         "late.LateUpdate"}));
}

TEST_F(CoreLifeCycle, UpdatesKeepCreationOrderThroughDisablesAndDestroys) {
    Probe* c = nullptr;
    Probe* b = nullptr;
    MakeProbe("a", {{Moment::Update, [&](Probe&) {
                         // Acts in the second frame, once b and c are assigned; they are captured
                         // by reference because they are still null when this hook is built.
                         if (engine.GetTime().FrameCount() != 2) return;
                         c->SetEnabled(false);  // later in this very pass
                         // Destruction is deferred: b still gets its update in this pass, whereas
                         // c is skipped.
                         Destroy(*b);
                     }}});
    b = &MakeProbe("b");
    c = &MakeProbe("c");
    MakeProbe("d");
    Frame();
    Take();
    Frame();
    EXPECT_EQ(Only("Update"), (J{"a.Update", "b.Update", "d.Update"}));
    Take();
    c->SetEnabled(true);
    MakeProbe("e");
    Frame();
    // Re-enabled, c returns to its old place between a and d, while the new e goes to the end.
    EXPECT_EQ(Only("Update"), (J{"a.Update", "c.Update", "d.Update", "e.Update"}));
    EXPECT_EQ(scene().BehaviourCount(), 4u);
}

TEST_F(CoreLifeCycle, DeactivatingInAwakeStopsTheRestOfTheObjectWaking) {
    GameObject& o = scene().CreateObject("o");
    // Off while attaching, so that both probes are present before either wakes.
    o.SetActive(false);
    AddProbe(o, "first",
             {{Moment::Awake, [](Probe& self) { self.GetGameObject().SetActive(false); }}});
    AddProbe(o, "second");
    o.SetActive(true);
    // Turning the object off inside first.Awake withholds first's own OnEnable and leaves second
    // asleep.
    EXPECT_EQ(Take(), (J{"first.Awake"}));
    EXPECT_FALSE(o.ActiveInHierarchy());
    o.SetActive(true);
    EXPECT_EQ(Take(), (J{"first.OnEnable", "second.Awake", "second.OnEnable"}));
}

TEST_F(CoreLifeCycle, ActiveFlagsFollowTheHierarchy) {
    GameObject& parent = scene().CreateObject("parent");
    GameObject& child = scene().CreateObject("child", &parent.GetTransform());
    AddProbe(child, "c");
    parent.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child is already inactive through its parent, so this sends nothing; it just keeps the
    // child off when the parent returns.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.SetActive(true);
    EXPECT_EQ(Take(), (J{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));

    // Moving under an inactive parent deactivates at once.
    GameObject& hidden = scene().CreateObject("hidden");
    hidden.SetActive(false);
    child.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_EQ(Take(), (J{"c.OnDisable"}));
    EXPECT_EQ(child.Path(), "hidden/child");
}

TEST_F(CoreLifeCycle, ActivationFlagsTheWholeTreeBeforeAnyMomentRuns) {
    GameObject& panel = scene().CreateObject("panel");
    GameObject& list = scene().CreateObject("list", &panel.GetTransform());
    panel.SetActive(false);
    // The panel fills its list when enabled, as a shop does with its items.
    AddProbe(panel, "panel", {{Moment::OnEnable, [&](Probe&) {
                                   // Flagged active although its own components have not woken
                                   // yet. Otherwise the item attached below would count as under
                                   // an inactive parent and stay asleep.
                                   EXPECT_TRUE(list.ActiveInHierarchy());
                                   GameObject& item = scene().CreateObject("item", &list.GetTransform());
                                   AddProbe(item, "item");
                               }}});
    AddProbe(list, "list");
    panel.SetActive(true);
    // The item wakes in full inside the panel's OnEnable, ahead of list, and the walk that then
    // reaches list does not wake it again.
    EXPECT_EQ(Take(), (J{"panel.Awake", "panel.OnEnable", "item.Awake", "item.OnEnable",
                         "list.Awake", "list.OnEnable"}));
}

}  // namespace
}  // namespace lf::test
