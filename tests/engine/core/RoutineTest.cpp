/*
 * Tests the coroutines that behaviours run across frames. StartRoutine executes the body at once
 * up to its first wait; the engine then resumes it after Update, or after a physics step, until it
 * returns, is stopped or loses its object. The small routines here leave notes in the probe's
 * journal or change a local by reference, and the tests step frames and compare. engine.Routines()
 * shows whether anything is still alive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/core/Routine.h"

namespace lf::test {
namespace {

using J = Probe::Journal;
using CoreRoutine = EngineFixture;

// Counts 1 on starting and one more per resumed frame, so after n frames a live counter reads n +
// 1. Later tests read from it when a routine ended.
Routine Counter(int& count) {
    for (;;) {
        ++count;
        co_await NextFrame();
    }
}

Routine Steps(Probe& p) {
    p.Note("r1");
    co_await NextFrame();
    p.Note("r2");
    co_await NextFrame();
    p.Note("r3");
}

TEST_F(CoreRoutine, RunsAtOnceUpToItsFirstWaitThenOncePerFrameAfterUpdate) {
    Probe& p = MakeProbe("p");
    // Gets Start and the first frame out of the way, so that the journal below holds the routine's
    // notes and ordinary updates.
    Frame();
    Take();
    const RoutineId id = p.StartRoutine(Steps(p));
    EXPECT_EQ(Take(), (J{"p.r1"}));
    EXPECT_TRUE(engine.Routines().IsRunning(id));
    Frame();
    EXPECT_EQ(Take(), (J{"p.Update", "p.r2", "p.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (J{"p.Update", "p.r3", "p.LateUpdate"}));
    EXPECT_FALSE(engine.Routines().IsRunning(id));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

Routine WaitThenSet(float seconds, bool& done) {
    co_await WaitSeconds(seconds);
    done = true;
}

struct WaitCase {
    const char* name;
    float dt;
    float timeScale;
    float seconds;
    int frames;
    friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class CoreRoutineWait : public EngineFixture, public testing::WithParamInterface<WaitCase> {
protected:
    // Frames until a wait started now is over.
    int FramesFor(const WaitCase& c) {
        engine.GetTime().SetTimeScale(c.timeScale);
        bool done = false;
        MakeProbe("p").StartRoutine(WaitThenSet(c.seconds, done));
        int frames = 0;
        // The cap makes a wait that does not end fail the comparison instead of hanging the test.
        while (!done && frames < 1000) {
            engine.Tick(c.dt);
            ++frames;
        }
        return frames;
    }
};

TEST_P(CoreRoutineWait, CountsScaledGameTime) {
    EXPECT_EQ(FramesFor(GetParam()), GetParam().frames);
}

// Expected frames are seconds / (dt * timeScale), rounded up, with a minimum of one: 1 / (0.1 *
// 0.5) = 20, and at 0.3 the sum passes 1 on the fourth frame (0.3, 0.6, 0.9, 1.2). Values such as
// 0.1f are not exact, yet their rounding must not cost or save a frame.
INSTANTIATE_TEST_SUITE_P(
    Waits, CoreRoutineWait,
    testing::Values(WaitCase{"TenthsForASecond", 0.1f, 1.0f, 1.0f, 10},
                    WaitCase{"HalfSpeedTakesTwice", 0.1f, 0.5f, 1.0f, 20},
                    WaitCase{"DoubleSpeedTakesHalf", 0.1f, 2.0f, 1.0f, 5},
                    WaitCase{"FiftyFramesASecond", 0.02f, 1.0f, 1.0f, 50},
                    WaitCase{"SixtyFramesHalfASecond", 1.0f / 60, 1.0f, 0.5f, 30},
                    WaitCase{"ThirtyFramesHalfSpeed", 1.0f / 30, 0.5f, 1.0f, 60},
                    WaitCase{"ZeroWaitsOneFrame", 0.1f, 1.0f, 0.0f, 1},
                    WaitCase{"PartFramesRoundUp", 0.3f, 1.0f, 1.0f, 4}),
    [](const auto& info) { return std::string(info.param.name); });

Routine PhysicsSteps(Probe& p) {
    for (;;) {
        // Waits first, so starting it writes nothing.
        co_await NextPhysicsStep();
        p.Note("step");
    }
}

TEST_F(CoreRoutine, NextPhysicsStepResumesAfterEachStepAndNotInFramesWithout) {
    Probe& p = MakeProbe("p");
    Frame();
    p.StartRoutine(PhysicsSteps(p));
    Take();
    engine.Tick(0.01f);  // no step due
    EXPECT_EQ(Take(), (J{"p.Update", "p.LateUpdate"}));
    engine.Tick(0.05f);  // 0.06 in all: three steps
    EXPECT_EQ(Take(), (J{"p.FixedUpdate", "p.step", "p.FixedUpdate", "p.step", "p.FixedUpdate",
                         "p.step", "p.Update", "p.LateUpdate"}));
}

Routine StepDeltas(Time& time, std::vector<float>& deltas) {
    for (;;) {
        co_await NextPhysicsStep();
        deltas.push_back(time.DeltaTime());
    }
}

TEST_F(CoreRoutine, AfterAPhysicsStepDeltaTimeIsTheStep) {
    // What such a routine moves by DeltaTime must add up to the steps, not the frames.
    std::vector<float> deltas;
    MakeProbe("p").StartRoutine(StepDeltas(engine.GetTime(), deltas));
    engine.Tick(0.05f);
    // 0.05 s holds two steps of 0.02 with 0.01 left over; reading the frame's delta would give
    // 0.05 instead.
    EXPECT_EQ(deltas, (std::vector<float>{0.02f, 0.02f}));
}

Routine Child(Probe& p, bool waits) {
    p.Note("c1");
    // With waits false the body runs straight through, though it is still a coroutine because
    // co_await appears in it.
    if (waits) co_await NextFrame();
    p.Note("c2");
}

Routine Parent(Probe& p, bool childWaits) {
    p.Note("p1");
    co_await Child(p, childWaits);
    p.Note("p2");
    co_await Child(p, childWaits);
    p.Note("p3");
}

TEST_F(CoreRoutine, AwaitingARoutineRunsItToItsEndFirst) {
    Probe& p = MakeProbe("p");
    Frame();
    Take();
    p.StartRoutine(Parent(p, true));
    EXPECT_EQ(Take(), (J{"p.p1", "p.c1"}));
    Frame();
    // The child's end, the parent's next lines and the second child's start all happen in one
    // resume; returning from a child costs no extra frame.
    EXPECT_EQ(Take(), (J{"p.Update", "p.c2", "p.p2", "p.c1", "p.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (J{"p.Update", "p.c2", "p.p3", "p.LateUpdate"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);

    // A child that never waits runs inline.
    p.StartRoutine(Parent(p, false));
    EXPECT_EQ(Take(), (J{"p.p1", "p.c1", "p.c2", "p.p2", "p.c1", "p.c2", "p.p3"}));
}

Routine Thrower() {
    // Waits before throwing, so the error appears while the engine resumes it and not inside
    // StartRoutine.
    co_await NextFrame();
    throw std::runtime_error("boom");
}

Routine Catcher(Probe& p) {
    try {
        co_await Thrower();
    } catch (const std::runtime_error& e) {
        p.Note(std::string("caught ") + e.what());
    }
}

TEST_F(CoreRoutine, ErrorsReachTheAwaiterOrTheLog) {
    Probe& p = MakeProbe("p");
    Take();
    p.StartRoutine(Catcher(p));
    // Nobody awaits this one, so its error goes to the log; the other is rethrown at the co_await
    // inside Catcher's try block.
    p.StartRoutine(Thrower());
    Frame();
    EXPECT_EQ(Only("caught boom"), (J{"p.caught boom"}));
    EXPECT_TRUE(engine.GetLog().Contains("a routine ended with an error: boom"));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

Routine Inner(Probe& p) {
    p.Note("i1");
    co_await NextFrame();
    p.Note("i2");
}

Routine Outer(Probe& p) {
    p.Note("o1");
    // Runs Inner up to its first wait before returning, hence i1 between o1 and o2. Unlike
    // co_await, it does not hold Outer back.
    p.StartRoutine(Inner(p));
    p.Note("o2");
    co_await NextFrame();
    p.Note("o3");
}

TEST_F(CoreRoutine, ARoutineStartedFromAnotherRunsOnItsOwn) {
    Probe& p = MakeProbe("p");
    Frame();
    Take();
    p.StartRoutine(Outer(p));
    EXPECT_EQ(Take(), (J{"p.o1", "p.i1", "p.o2"}));
    EXPECT_EQ(engine.Routines().Count(), 2u);
    Frame();
    // Resumed in the order they were started: Outer began first.
    EXPECT_EQ(Take(), (J{"p.Update", "p.o3", "p.i2", "p.LateUpdate"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

Routine HideNow(Probe& p) {
    co_await NextFrame();
    p.Note("hide");
    p.GetGameObject().SetActive(false);
    p.Note("after");
    co_await NextFrame();
    p.Note("never");
}

Routine HidesItself(Probe& p, bool nested) {
    // Both branches do the same; the nested one deactivates from an awaited child, so ending must
    // take the waiting parent down as well.
    if (nested) {
        co_await HideNow(p);
    } else {
        co_await NextFrame();
        p.Note("hide");
        p.GetGameObject().SetActive(false);
        p.Note("after");
        co_await NextFrame();
    }
    p.Note("never");
}

class CoreRoutineSelfDeactivation : public EngineFixture,
                                    public testing::WithParamInterface<bool> {};

TEST_P(CoreRoutineSelfDeactivation, EndsAtItsNextWaitAndStaysEnded) {
    Probe& p = MakeProbe("p");
    int ticks = 0;
    p.StartRoutine(Counter(ticks));
    Frame();
    p.StartRoutine(HidesItself(p, GetParam()));
    Take();
    Frame();
    // The code after SetActive runs on to the wait, as any call would.
    EXPECT_EQ(Take(), (J{"p.Update", "p.hide", "p.OnDisable", "p.after"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
    p.GetGameObject().SetActive(true);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(Only("never").empty());
    // Its other routine ended too: it last ran just before the hiding one.
    EXPECT_EQ(ticks, 3);
}

INSTANTIATE_TEST_SUITE_P(Depth, CoreRoutineSelfDeactivation, testing::Bool(),
                         [](const auto& info) { return info.param ? "Nested" : "Direct"; });

// What happens to a child object's behaviour, and whether its routine goes on.
struct EndCase {
    const char* name;
    std::function<void(Probe& parent, Probe& child)> act;
    int countAfterThreeFrames;  // 1 when it ends at once; a destroy lets the frame run out
    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

class CoreRoutineOwner : public EngineFixture, public testing::WithParamInterface<EndCase> {};

TEST_P(CoreRoutineOwner, EndsWithTheObjectNotWithTheComponent) {
    Probe& parent = MakeProbe("parent");
    Probe& child = MakeProbe("child", {}, &parent.GetTransform());
    int count = 0;
    child.StartRoutine(Counter(count));
    GetParam().act(parent, child);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(count, GetParam().countAfterThreeFrames);
    // 4 stands for a routine that survived: 1 on starting plus three frames.
    EXPECT_EQ(engine.Routines().Count(), GetParam().countAfterThreeFrames == 4 ? 1u : 0u);
}

// Disabling the component leaves its routine running, while destroying it ends the routine.
INSTANTIATE_TEST_SUITE_P(
    Ways, CoreRoutineOwner,
    testing::Values(EndCase{"ComponentDisabled", [](Probe&, Probe& c) { c.SetEnabled(false); }, 4},
                    EndCase{"OwnObjectDeactivated",
                            [](Probe&, Probe& c) { c.GetGameObject().SetActive(false); }, 1},
                    EndCase{"ParentDeactivated",
                            [](Probe& p, Probe&) { p.GetGameObject().SetActive(false); }, 1},
                    EndCase{"DeactivatedAndBack",
                            [](Probe& p, Probe&) {
                                // No frame passes between the two calls, yet the routine is gone:
                                // reactivating does not bring it back.
                                p.GetGameObject().SetActive(false);
                                p.GetGameObject().SetActive(true);
                            },
                            1},
                    EndCase{"ParentDestroyed", [](Probe& p, Probe&) { Destroy(p.GetGameObject()); },
                            2},
                    EndCase{"ComponentDestroyed", [](Probe&, Probe& c) { Destroy(c); }, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreRoutine, StopsByIdOrAllAtOnce) {
    Probe& p = MakeProbe("p");
    int a = 0;
    int b = 0;
    int c = 0;
    const RoutineId first = p.StartRoutine(Counter(a));
    p.StartRoutine(Counter(b));
    Probe& other = MakeProbe("other");
    other.StartRoutine(Counter(c));
    // Stopped before a frame passes, so a stays at the 1 it got on starting.
    p.StopRoutine(first);
    Frame();
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{1, 2, 2}));
    // Reaches p's routines alone; the one on other goes on to 3.
    p.StopAllRoutines();
    Frame();
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(engine.Routines().IsRunning(first));
}

TEST_F(CoreRoutine, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
    Probe& p = MakeProbe("idle");
    p.GetGameObject().SetActive(false);
    int count = 0;
    // Id 0 means not started. The body was not entered at all, or count would be 1.
    EXPECT_EQ(p.StartRoutine(Counter(count)), 0u);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(engine.GetLog().Contains("routine not started: object \"idle\" is inactive"));
}

TEST_F(CoreRoutine, UnloadingTheSceneMidWaitEndsItsRoutines) {
    Probe& p = MakeProbe("p");
    // Leaves the parent waiting on a child, so both have to be discarded with the scene.
    p.StartRoutine(Parent(p, true));
    engine.CreateScene("Next");
    EXPECT_EQ(engine.Routines().Count(), 0u);
    // A leftover routine would be resumed here.
    Frame();
}

}  // namespace
}  // namespace lf::test
