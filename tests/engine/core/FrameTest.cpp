/*
 * Checks the order of a frame and the engine's handling of services. Recorder services and probes
 * write into one journal, so a single list shows how hooks, moments and routines interleave: frame
 * begin, Start, the physics steps due, Update, frame routines, animation, LateUpdate, destroys,
 * frame end. Frame() passes no game time; tests that need physics steps call Tick with a time
 * instead. The later tests switch scenes in the middle of a frame, and look at how Get, Find and
 * Provide make, return and replace services.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "EngineFixture.h"
#include "engine/core/Routine.h"

namespace lf::test {
namespace {

using J = Probe::Journal;

// A service that writes its hooks into the journal and can run a task at
// the start of a frame, the way a scene load is applied.
template <ServiceStage Stage>
class Recorder : public EngineService {
public:
    // Sets the service's place in each pass. As a template argument it also makes recorders of
    // different stages different types, which can live side by side in one engine.
    static constexpr ServiceStage STAGE = Stage;

    explicit Recorder(J& journal, std::string name = "service")
        : _journal(journal), _name(std::move(name)) {}
    void OnFrameBegin() override {
        Note("OnFrameBegin");
        // Empties the member before the call, so the task runs once and may set another for the
        // next frame without being overwritten.
        if (onFrameBegin) std::exchange(onFrameBegin, {})();
    }
    void OnPhysicsStep() override { Note("OnPhysicsStep"); }
    void OnAnimate() override { Note("OnAnimate"); }
    void OnFrameEnd() override { Note("OnFrameEnd"); }

    std::function<void()> onFrameBegin;

private:
    void Note(const char* hook) { _journal.push_back(_name + "." + hook); }

    J& _journal;
    std::string _name;
};

using Loader = Recorder<ServiceStage::SceneLoad>;

// Holds the probe by reference, so it must not be resumed once the probe is freed.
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
    engine.Provide(std::make_unique<Loader>(journal));
    MakeProbe("p", {{Moment::Awake,
                     [](Probe& self) {
                         self.StartRoutine(EachPhysicsStep(self));
                         self.StartRoutine(EachFrame(self));
                     }},
                    {Moment::LateUpdate, [](Probe& self) { Destroy(self.GetGameObject()); }}});
    Take();
    // A step is 0.02, so 0.04 gives two, and the FixedUpdate, OnPhysicsStep, physicsRoutine group
    // appears twice before the one Update.
    engine.Tick(0.04f);  // two fixed steps
    EXPECT_EQ(Take(),
              (J{"service.OnFrameBegin", "p.Start", "p.FixedUpdate", "service.OnPhysicsStep",
                 "p.physicsRoutine", "p.FixedUpdate", "service.OnPhysicsStep", "p.physicsRoutine",
                 "p.Update", "p.frameRoutine", "service.OnAnimate", "p.LateUpdate", "p.OnDisable",
                 "p.OnDestroy", "service.OnFrameEnd"}));
    Frame();
    // The probe was destroyed in the frame before, and both its routines went with it. No time
    // passes, so OnPhysicsStep is missing too.
    EXPECT_EQ(Take(), (J{"service.OnFrameBegin", "service.OnAnimate", "service.OnFrameEnd"}));
}

TEST_F(CoreFrame, ASceneLoadedAtFrameStartWakesAndStartsBeforeItsFirstUpdate) {
    Loader& loader = engine.Provide(std::make_unique<Loader>(journal));
    MakeProbe("old");
    Frame();
    // Runs inside the frame, ahead of Start and Update, so old ends without another update and the
    // new probes get the rest of the frame.
    loader.onFrameBegin = [this] {
        Scene& next = engine.CreateScene("Next");
        for (const char* name : {"first", "second"}) {
            GameObject& o = next.CreateConstructing(name);
            AddProbe(o, name);
        }
        // Finishing is asked for root by root, after both objects are made; first gets its Awake
        // and OnEnable before second gets its Awake.
        for (GameObject* root : next.Roots()) next.FinishConstruction(*root);
    };
    Take();
    Frame();
    EXPECT_EQ(Take(), (J{"service.OnFrameBegin", "old.OnDisable", "old.OnDestroy", "first.Awake",
                         "first.OnEnable", "second.Awake", "second.OnEnable", "first.Start",
                         "second.Start", "first.Update", "second.Update", "service.OnAnimate",
                         "first.LateUpdate", "second.LateUpdate", "service.OnFrameEnd"}));
}

template <ServiceStage Stage>
Recorder<Stage>& ProvideRecorder(Engine& engine, J& journal, std::string name) {
    return engine.Provide(std::make_unique<Recorder<Stage>>(journal, std::move(name)));
}

TEST_F(CoreFrame, ServicesRunInTheDeclaredOrderNotTheOrderProvided) {
    // Backwards, with two of one stage: those keep the order they came in.
    ProvideRecorder<ServiceStage::AnalyticsCommit>(engine, journal, "analytics");
    ProvideRecorder<ServiceStage::ProgressRetry>(engine, journal, "progress");
    ProvideRecorder<ServiceStage::InputReset>(engine, journal, "input");
    ProvideRecorder<ServiceStage::Fades>(engine, journal, "fades");
    ProvideRecorder<ServiceStage::Animators>(engine, journal, "animators");
    ProvideRecorder<ServiceStage::Physics>(engine, journal, "physics");
    ProvideRecorder<ServiceStage::PointerRouting>(engine, journal, "pointer");
    ProvideRecorder<ServiceStage::SceneLoad>(engine, journal, "loadA");
    // Needs a type of its own: another plain Recorder of the SceneLoad stage would replace loadA
    // instead of joining it.
    struct Second : Recorder<ServiceStage::SceneLoad> {
        using Recorder::Recorder;
    };
    engine.Provide(std::make_unique<Second>(journal, "loadB"));
    engine.Tick(0.02f);  // one physics step
    // Nine services and four hooks give 36 entries, and each hook goes through all the services
    // before the next begins. loadA stays ahead of loadB since it was provided first.
    EXPECT_EQ(Take(), (J{"loadA.OnFrameBegin", "loadB.OnFrameBegin", "pointer.OnFrameBegin",
                         "physics.OnFrameBegin", "animators.OnFrameBegin", "fades.OnFrameBegin",
                         "input.OnFrameBegin", "progress.OnFrameBegin", "analytics.OnFrameBegin",
                         // the physics step
                         "loadA.OnPhysicsStep", "loadB.OnPhysicsStep", "pointer.OnPhysicsStep",
                         "physics.OnPhysicsStep", "animators.OnPhysicsStep", "fades.OnPhysicsStep",
                         "input.OnPhysicsStep", "progress.OnPhysicsStep", "analytics.OnPhysicsStep",
                         // after Update
                         "loadA.OnAnimate", "loadB.OnAnimate", "pointer.OnAnimate",
                         "physics.OnAnimate", "animators.OnAnimate", "fades.OnAnimate",
                         "input.OnAnimate", "progress.OnAnimate", "analytics.OnAnimate",
                         // after the destroys
                         "loadA.OnFrameEnd", "loadB.OnFrameEnd", "pointer.OnFrameEnd",
                         "physics.OnFrameEnd", "animators.OnFrameEnd", "fades.OnFrameEnd",
                         "input.OnFrameEnd", "progress.OnFrameEnd", "analytics.OnFrameEnd"}));
}

TEST_F(CoreFrame, AServiceMadeByAHookJoinsThatPassOnlyIfItsStageIsStillToCome) {
    auto& pointer = ProvideRecorder<ServiceStage::PointerRouting>(engine, journal, "pointer");
    // Runs in the first frame alone. The pass then stands at PointerRouting: SceneLoad is behind
    // it, so early has to wait for OnAnimate, while Fades is ahead, so late joins at once.
    pointer.onFrameBegin = [this] {
        ProvideRecorder<ServiceStage::SceneLoad>(engine, journal, "early");
        ProvideRecorder<ServiceStage::Fades>(engine, journal, "late");
    };
    Frame();
    EXPECT_EQ(Only("OnFrameBegin"), (J{"pointer.OnFrameBegin", "late.OnFrameBegin"}));
    EXPECT_EQ(Only("OnAnimate"), (J{"early.OnAnimate", "pointer.OnAnimate", "late.OnAnimate"}));
    Take();
    Frame();
    EXPECT_EQ(Only("OnFrameBegin"),
              (J{"early.OnFrameBegin", "pointer.OnFrameBegin", "late.OnFrameBegin"}));
}

TEST_F(CoreFrame, AReplacedServiceKeepsItsPlaceInTheOrder) {
    ProvideRecorder<ServiceStage::Fades>(engine, journal, "fades");
    ProvideRecorder<ServiceStage::SceneLoad>(engine, journal, "old");
    // Same type as old, so it takes its place: one SceneLoad recorder is left, and it runs before
    // fades though provided after it.
    ProvideRecorder<ServiceStage::SceneLoad>(engine, journal, "new");
    Frame();
    EXPECT_EQ(Only("OnFrameEnd"), (J{"new.OnFrameEnd", "fades.OnFrameEnd"}));
}

Routine SwitchNextFrame(Engine& engine, Probe& p) {
    co_await NextFrame();
    engine.CreateScene("FromRoutine");
    p.Note("after switch");  // its behaviour is ended, but still there to finish the step
}

// Where in a frame a behaviour switches the scene at once.
struct SwitchCase {
    const char* name;
    // Prepares the switch without doing it: the scene changes when the chosen moment comes in the
    // next tick.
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
    // The FixedUpdate case depends on this time, as Frame() would bring no step and so no switch.
    engine.Tick(0.02f);  // one physics step
    const J seen = Take();
    // The old scene ended in the middle of the frame: no moments for it after that.
    const auto end = std::find(seen.begin(), seen.end(), "bystander.OnDestroy");
    ASSERT_NE(end, seen.end());
    // Looks at the bystander alone, since the switcher may still write while it finishes its step,
    // as the routine case does.
    EXPECT_TRUE(std::none_of(end + 1, seen.end(),
                             [](const std::string& e) { return e.starts_with("bystander."); }));
    EXPECT_FALSE(gone);
    EXPECT_NE(engine.ActiveScene()->Name(), "Test");
    Frame();
    // The journal was emptied above and the new scene has no probes, so an entry here would come
    // from the old one.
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
                                   // Fires while the end-of-frame destroys are being applied, so
                                   // the scene is switched in the middle of that work.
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

// State the player keeps: never made up by Get.
struct Kept {
    static constexpr bool MUST_BE_PROVIDED = true;
    int value = 0;
};

using CoreEngine = EngineFixture;

TEST_F(CoreEngine, GetRefusesToMakeAServiceThatMustBeProvided) {
    // Catches by hand rather than with EXPECT_THROW, so the message can be checked: it has to name
    // the type, say who must Provide it and stay on one line.
    try {
        engine.Get<Kept>();
        ADD_FAILURE() << "Get made a Kept";
    } catch (const MissingService& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Kept"), std::string::npos) << what;
        EXPECT_NE(what.find("must Provide"), std::string::npos) << what;
        EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    }
    // The refused Get must leave nothing behind. Provide then returns the new service, and Get
    // finds it.
    EXPECT_EQ(engine.Find<Kept>(), nullptr);
    engine.Provide(std::make_unique<Kept>()).value = 4;
    EXPECT_EQ(engine.Get<Kept>().value, 4);
}

TEST_F(CoreEngine, MakesAServiceOnceOnFirstUse) {
    // Find does not make a service, so it reads null until the Get below creates the Counter. The
    // 3 read back by a second Get shows that the same one is returned.
    EXPECT_EQ(engine.Find<Counter>(), nullptr);
    engine.Get<Counter>().value = 3;
    EXPECT_EQ(engine.Get<Counter>().value, 3);
    EXPECT_EQ(engine.Find<Counter>(), &engine.Get<Counter>());
    // Unlike Counter, Tuned has a constructor that takes the engine, and Get must pass itself in.
    EXPECT_EQ(engine.Get<Tuned>().engine, &engine);

    // Provide replaces the one there was.
    auto replacement = std::make_unique<Counter>();
    replacement->value = 9;
    engine.Provide(std::move(replacement));
    EXPECT_EQ(engine.Get<Counter>().value, 9);

    // Services belong to one engine: the Counter made above is not seen from another.
    Engine other(EngineOptions{.echoLog = false});
    EXPECT_EQ(other.Find<Counter>(), nullptr);
}

}  // namespace
}  // namespace lf::test
