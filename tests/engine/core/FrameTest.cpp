#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "EngineFixture.h"
#include "engine/core/Routine.h"

namespace lf::test {
namespace {

using J = Probe::Journal;

// A service that writes its hooks into the journal and can run a task at
// the start of a frame, the way a scene load is applied.
class Recorder : public EngineService {
public:
    explicit Recorder(J& journal) : _journal(journal) {}
    void OnFrameBegin() override {
        _journal.push_back("service.OnFrameBegin");
        if (onFrameBegin) std::exchange(onFrameBegin, {})();
    }
    void OnPhysicsStep() override { _journal.push_back("service.OnPhysicsStep"); }
    void OnAnimate() override { _journal.push_back("service.OnAnimate"); }
    void OnFrameEnd() override { _journal.push_back("service.OnFrameEnd"); }

    std::function<void()> onFrameBegin;

private:
    J& _journal;
};

Routine EachPhysicsStep(Probe& p) {
    for (;;) {
        co_await NextPhysicsStep();
        p.Note("physicsRoutine");
    }
}

Routine EachFrame(Probe& p) {
    for (;;) {
        co_await NextFrame();
        p.Note("frameRoutine");
    }
}

using CoreFrame = EngineFixture;

TEST_F(CoreFrame, RunsItsPhasesInOrder) {
    engine.Provide(std::make_unique<Recorder>(journal));
    MakeProbe("p", {{Moment::Awake,
                     [](Probe& self) {
                         self.StartRoutine(EachPhysicsStep(self));
                         self.StartRoutine(EachFrame(self));
                     }},
                    {Moment::LateUpdate, [](Probe& self) { Destroy(self.GetGameObject()); }}});
    Take();
    engine.Tick(0.04f);  // two fixed steps
    EXPECT_EQ(Take(),
              (J{"service.OnFrameBegin", "p.Start", "p.FixedUpdate", "service.OnPhysicsStep",
                 "p.physicsRoutine", "p.FixedUpdate", "service.OnPhysicsStep", "p.physicsRoutine",
                 "p.Update", "p.frameRoutine", "service.OnAnimate", "p.LateUpdate", "p.OnDisable",
                 "p.OnDestroy", "service.OnFrameEnd"}));
    Frame();
    EXPECT_EQ(Take(), (J{"service.OnFrameBegin", "service.OnAnimate", "service.OnFrameEnd"}));
}

TEST_F(CoreFrame, ASceneLoadedAtFrameStartWakesAndStartsBeforeItsFirstUpdate) {
    Recorder& loader = engine.Provide(std::make_unique<Recorder>(journal));
    MakeProbe("old");
    Frame();
    loader.onFrameBegin = [this] {
        Scene& next = engine.CreateScene("Next");
        for (const char* name : {"first", "second"}) {
            GameObject& o = next.CreateConstructing(name);
            AddProbe(o, name);
        }
        for (GameObject* root : next.Roots()) next.FinishConstruction(*root);
    };
    Take();
    Frame();
    EXPECT_EQ(Take(), (J{"service.OnFrameBegin", "old.OnDisable", "old.OnDestroy", "first.Awake",
                         "first.OnEnable", "second.Awake", "second.OnEnable", "first.Start",
                         "second.Start", "first.Update", "second.Update", "service.OnAnimate",
                         "first.LateUpdate", "second.LateUpdate", "service.OnFrameEnd"}));
}

Routine SwitchNextFrame(Engine& engine, Probe& p) {
    co_await NextFrame();
    engine.CreateScene("FromRoutine");
    p.Note("after switch");  // its behaviour is ended, but still there to finish the step
}

// Where in a frame a behaviour switches the scene at once.
struct SwitchCase {
    const char* name;
    std::function<void(Engine&, Probe&, J&)> arm;
    friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
};

class CoreFrameSwitch : public EngineFixture, public testing::WithParamInterface<SwitchCase> {};

TEST_P(CoreFrameSwitch, UnloadsTheOldSceneAtOnceAndFreesItAfterTheFrame) {
    Probe& switcher = MakeProbe("switcher");
    Probe& bystander = MakeProbe("bystander");
    const Ref<Probe> gone = &bystander;
    Frame();
    GetParam().arm(engine, switcher, journal);
    Take();
    engine.Tick(0.02f);  // one physics step
    const J seen = Take();
    // The old scene ended in the middle of the frame: no moments for it after that.
    const auto end = std::find(seen.begin(), seen.end(), "bystander.OnDestroy");
    ASSERT_NE(end, seen.end());
    EXPECT_TRUE(std::none_of(end + 1, seen.end(),
                             [](const std::string& e) { return e.starts_with("bystander."); }));
    EXPECT_FALSE(gone);
    EXPECT_NE(engine.ActiveScene()->Name(), "Test");
    Frame();
    EXPECT_TRUE(journal.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, CoreFrameSwitch,
    testing::Values(SwitchCase{"Start",
                               [](Engine& e, Probe& p, J& j) {
                                   // A fresh probe, so it has a Start to come.
                                   p.GetGameObject().AddComponent<Probe>(
                                       j, "late", Probe::Hooks{{Moment::Start, [&e](Probe&) {
                                                                    e.CreateScene("S");
                                                                }}});
                               }},
                    SwitchCase{"FixedUpdate",
                               [](Engine& e, Probe& p, J&) {
                                   p.On(Moment::FixedUpdate, [&e](Probe&) { e.CreateScene("F"); });
                               }},
                    SwitchCase{"Update",
                               [](Engine& e, Probe& p, J&) {
                                   p.On(Moment::Update, [&e](Probe&) { e.CreateScene("U"); });
                               }},
                    SwitchCase{"LateUpdate",
                               [](Engine& e, Probe& p, J&) {
                                   p.On(Moment::LateUpdate, [&e](Probe&) { e.CreateScene("L"); });
                               }},
                    SwitchCase{"OnDestroy",
                               [](Engine& e, Probe& p, J&) {
                                   p.On(Moment::OnDestroy, [&e](Probe&) { e.CreateScene("D"); });
                                   Destroy(p.GetGameObject());
                               }},
                    SwitchCase{"Routine", [](Engine& e, Probe& p,
                                             J&) { p.StartRoutine(SwitchNextFrame(e, p)); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct Counter {
    int value = 0;
};

struct Tuned {
    explicit Tuned(Engine& e) : engine(&e) {}
    Engine* engine;
};

using CoreEngine = EngineFixture;

TEST_F(CoreEngine, MakesAServiceOnceOnFirstUse) {
    EXPECT_EQ(engine.Find<Counter>(), nullptr);
    engine.Get<Counter>().value = 3;
    EXPECT_EQ(engine.Get<Counter>().value, 3);
    EXPECT_EQ(engine.Find<Counter>(), &engine.Get<Counter>());
    EXPECT_EQ(engine.Get<Tuned>().engine, &engine);

    // Provide replaces the one there was.
    auto replacement = std::make_unique<Counter>();
    replacement->value = 9;
    engine.Provide(std::move(replacement));
    EXPECT_EQ(engine.Get<Counter>().value, 9);

    Engine other(EngineOptions{.echoLog = false});
    EXPECT_EQ(other.Find<Counter>(), nullptr);
}

}  // namespace
}  // namespace lf::test
