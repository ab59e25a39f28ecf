/*
 * Tests how an animator moves through states, fires clip events and rejects bad controllers.
 * AnimatorTest builds objects on one engine, sets parameters by name and advances time with ticks
 * of known length, so the expected clip times can be worked out by hand; AnimEventListener writes
 * the events to a shared journal. Parameters are acted on during a tick, so a test sets, ticks and
 * then reads. AnimatorLoadTest writes JSON and looks at the error text or the loaded scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneLoader.h"
#include "support/TempContent.h"

namespace lf {

// Receives clip events and writes them to a shared journal.
class AnimEventListener : public Behaviour {
public:
    // Clip events find their methods through these names. The four cover a method without an
    // argument, one with text, one with a number and one that switches off its own animator while
    // an event is being handled.
    static void Operations(OperationList<AnimEventListener>& ops) {
        ops("Step", &AnimEventListener::Step);
        ops("Say", &AnimEventListener::Say);
        ops("Add", &AnimEventListener::Add);
        ops("Freeze", &AnimEventListener::Freeze);
    }
    void Step() { Note("Step"); }
    void Say(std::string_view word) { Note("Say " + std::string(word)); }
    // std::to_string gives six decimals, so 2.5 becomes 2.500000 and the cut to three characters
    // leaves 2.5 in the journal.
    void Add(float n) { Note("Add " + std::to_string(n).substr(0, 3)); }
    void Freeze() {
        // Noted before the animator is switched off, so the journal shows how often the event
        // arrived.
        Note("Freeze");
        GetComponent<Animator>()->SetEnabled(false);
    }

    std::vector<std::string>* journal = nullptr;

private:
    void Note(const std::string& what) {
        // The object's name goes in front so that entries of several robots in one journal can be
        // told apart.
        if (journal) journal->push_back(GetGameObject().Name() + "." + what);
    }
};
LF_REGISTER_COMPONENT(AnimEventListener);

// Sets a trigger in Update and notes the state in LateUpdate.
class AnimFrameProbe : public Behaviour {
public:
    void Update() override {
        // Cleared after use, so the trigger is set in one frame only and a later change of state
        // cannot come from a repeat.
        if (!trigger.empty()) GetComponent<Animator>()->SetTrigger(trigger);
        trigger.clear();
    }
    void LateUpdate() override { seen.emplace_back(GetComponent<Animator>()->CurrentStateName()); }

    std::string trigger;
    std::vector<std::string> seen;
};

namespace {

// The default state is Idle although Run is listed first, so a test that starts in Idle also shows
// that the field is obeyed. A condition without a value waits for true. Attack can be reached from
// Run but not from Idle, and it leaves by its exit time, with no condition.
constexpr const char* LOCOMOTION = R"({"type": "AnimatorController",
  "parameters": [{"name": "Attack", "kind": "Trigger"},
                 {"name": "IsRunning", "kind": "Bool"},
                 {"name": "IsAlive", "kind": "Bool", "default": true}],
  "defaultState": "Idle",
  "states": [{"name": "Run", "length": 0.5, "loop": true},
             {"name": "Idle", "length": 1, "loop": true},
             {"name": "Attack", "length": 0.4}],
  "transitions": [
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "IsRunning"}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "IsRunning", "value": false}]},
    {"from": "Run", "to": "Attack", "conditions": [{"parameter": "Attack"}], "blend": 0.1},
    {"from": "Attack", "to": "Run", "exitTime": 1}]})";

// The order of the members matters: the content directory comes before the engine that reads from
// it, and the engine before the scene it creates.
class AnimatorTest : public testing::Test {
protected:
    test::TempContent content;
    Engine engine{EngineOptions{content.Root(), 1, false}};
    Scene& scene = engine.CreateScene("Test");
    std::vector<std::string> journal;

    // The file must be written before the load. A failed load is recorded as a test failure and
    // gives null, so the caller carries on without a controller.
    const AnimatorController* Controller(const std::string& name, const std::string& text) {
        content.Write("assets/animators/" + name + ".json", text);
        auto asset = engine.Get<AssetLibrary>().LoadAsset("animators/" + name);
        EXPECT_TRUE(asset) << asset.Error();
        return asset ? dynamic_cast<const AnimatorController*>(asset.Value()) : nullptr;
    }
    // An object with an animator playing `controller` and a listener.
    Animator& Make(const std::string& name, const AnimatorController* controller) {
        GameObject& o = scene.CreateObject(name);
        o.AddComponent<AnimEventListener>().journal = &journal;
        Animator& a = o.AddComponent<Animator>();
        a.SetController(controller);
        return a;
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
};

TEST_F(AnimatorTest, TriggerWaitsForATransitionThatUsesItAndIsConsumedByIt) {
    Animator& a = Make("Robot", Controller("loco", LOCOMOTION));
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    a.SetTrigger("Attack");
    Frames(5, 0.1f);  // no transition from Idle uses it
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_TRUE(a.IsTriggerSet("Attack"));

    a.SetBool("IsRunning", true);
    // A single tick takes one transition: Idle to Run here, although the waiting trigger would
    // already allow Run to Attack. That one follows in the next tick and uses the trigger up.
    engine.Tick(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Run");
    EXPECT_TRUE(a.IsTriggerSet("Attack"));
    engine.Tick(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Attack");
    EXPECT_FALSE(a.IsTriggerSet("Attack"));

    // The attack ends by its exit time and does not come back on its own.
    Frames(5, 0.1f);
    // Attack lasts 0.4 seconds and leaves at exit time 1, its full length, so four ticks of 0.1
    // are needed and the fifth is slack.
    EXPECT_EQ(a.CurrentStateName(), "Run");
    Frames(10, 0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Run");
}

// The trigger is withdrawn before any tick sees it. Run has a transition that would have used it
// at once, so staying in Run shows that nothing was left over.
TEST_F(AnimatorTest, ResetTriggerFiresNothing) {
    Animator& a = Make("Robot", Controller("loco", LOCOMOTION));
    a.SetBool("IsRunning", true);
    engine.Tick(0.1f);
    ASSERT_EQ(a.CurrentStateName(), "Run");
    a.SetTrigger("Attack");
    a.ResetTrigger("Attack");
    Frames(10, 0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Run");
    EXPECT_FALSE(a.IsTriggerSet("Attack"));
}

// IsAlive starts true because the controller says so, and IsRunning, which has no default there,
// starts false. The way back to Idle waits for the value false.
TEST_F(AnimatorTest, BooleansStartAtTheirDefaultsAndDriveTransitionsBothWays) {
    Animator& a = Make("Robot", Controller("loco", LOCOMOTION));
    EXPECT_TRUE(a.GetBool("IsAlive"));
    EXPECT_FALSE(a.GetBool("IsRunning"));
    a.SetBool("IsRunning", true);
    engine.Tick(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Run");
    a.SetBool("IsRunning", false);
    engine.Tick(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, BlendInfoFollowsTheTransition) {
    Animator& a = Make("Robot", Controller("loco", LOCOMOTION));
    a.SetBool("IsRunning", true);
    engine.Tick(0.1f);
    engine.Tick(0.2f);  // Run at 0.2 s
    a.SetTrigger("Attack");
    engine.Tick(0.1f);  // Run reaches 0.3 s, then the blend starts
    EXPECT_EQ(a.CurrentStateName(), "Attack");
    EXPECT_TRUE(a.IsInTransition());
    EXPECT_EQ(a.PreviousStateName(), "Run");
    // Run is 0.5 seconds long, so 0.3 seconds is 0.6 of it. The blend starts at the end of this
    // tick, hence progress 0 just below.
    EXPECT_NEAR(a.PreviousNormalizedTime(), 0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(a.TransitionProgress(), 0);
    engine.Tick(0.05f);
    // The blend takes 0.1 seconds, so 0.05 is half of it, while the new state is at 0.05 / 0.4 =
    // 0.125 of its clip. The two are measured on different scales.
    EXPECT_NEAR(a.TransitionProgress(), 0.5f, 1e-4f);
    EXPECT_NEAR(a.NormalizedTime(), 0.125f, 1e-4f);
    engine.Tick(0.05f);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_FLOAT_EQ(a.TransitionProgress(), 1);
}

// The exit point is a moment to be passed, not a threshold to be above. With the trigger set at
// 1.0, the animator waits through 1.8 and leaves at 1.9, when the loop passes 0.9 again.
TEST_F(AnimatorTest, ExitTimeOnALoopWaitsForTheNextPassOfThatPoint) {
    AnimatorController c;
    c.AddParameter({"Wave", AnimatorParameterKind::Trigger, false});
    c.AddState({"Idle", 1, true, {}, {}, 0});
    c.AddState({"Wave", 1, false, {}, {}, 0});
    // The 0.9 is the exit time, and the 0 after it is the blend, so the new state takes over
    // without a transition period.
    c.AddTransition({"Idle", "Wave", {{"Wave", true}}, 0.9f, 0, false});
    ASSERT_EQ(c.Check(), "");
    Animator& a = Make("Robot", &c);
    Frames(10, 0.1f);  // Idle at 1.0: the 0.9 point has passed
    a.SetTrigger("Wave");
    Frames(8, 0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_TRUE(a.IsTriggerSet("Wave"));
    engine.Tick(0.1f);  // 1.9
    EXPECT_EQ(a.CurrentStateName(), "Wave");
}

// One clip with one event, played for frames * dt * speed seconds of clip time; expected is how
// often the event fires in that time.
struct EventCase {
    float length;
    bool loop;
    float eventTime;
    float speed;
    float dt;
    int frames;
    int expected;
};

TEST_F(AnimatorTest, ClipEventsFireOncePerPassAtTheirTime) {
    const EventCase cases[] = {
        {1, true, 0.5f, 1, 0.1f, 20, 2},     // 0.5 and 1.5
        {1, true, 0.5f, 2, 0.1f, 20, 4},     // twice the rate at speed 2
        {1, true, 0.5f, 1, 0.3f, 10, 3},     // frames land on either side of the time
        {1, false, 0.1f, 1, 0.3f, 1, 1},     // one frame jumps past it
        {0.1f, true, 0.05f, 1, 0.3f, 1, 3},  // one frame spans three passes
        {1, true, 0, 1, 0.25f, 8, 3},        // at the start: on entry, then every wrap
        {1, false, 1, 1, 0.25f, 10, 1},      // at the end of a clip that does not loop
        {1, true, 0.5f, 0, 0.1f, 20, 0},     // speed 0 holds the clip
    };
    for (const auto& c : cases) {
        AnimatorController controller;
        controller.AddState(
            {"Clip", c.length, c.loop, {{c.eventTime, "Step", 0, "", false}}, {}, 0});
        ASSERT_EQ(controller.Check(), "");
        // Emptied before the animator is made, so an event at time 0, which fires on entry, counts
        // for the right case.
        journal.clear();
        Animator& a = Make("Robot", &controller);
        a.SetSpeed(c.speed);
        Frames(c.frames, c.dt);
        EXPECT_EQ(journal.size(), static_cast<std::size_t>(c.expected))
            << "length " << c.length << " loop " << c.loop << " at " << c.eventTime << " speed "
            << c.speed << " dt " << c.dt << " frames " << c.frames;
        // The controller is local to this pass of the loop, so its animator has to go before the
        // pass ends. The tick gives the engine a frame to do so, and its length of 0 moves no
        // clip.
        Destroy(a.GetGameObject());
        engine.Tick(0);
    }
}

TEST_F(AnimatorTest, ClipEventsPassTheArgumentTheOperationTakes) {
    // The events are written in the order 0.2, 0.1, 0.3, but the journal below expects them by
    // time. Step takes no argument, so its text is dropped without an error.
    const auto* c = Controller("talk", R"({"type": "AnimatorController",
      "states": [{"name": "Talk", "length": 1, "events": [
        {"time": 0.2, "operation": "Say", "text": "hi"},
        {"time": 0.1, "operation": "Add", "number": 2.5},
        {"time": 0.3, "operation": "Step", "text": "ignored"}]}]})");
    Animator& a = Make("Robot", c);
    Frames(4, 0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Robot.Add 2.5", "Robot.Say hi", "Robot.Step"}));
    // Play starts the clip over, so its events come again.
    a.Play("Talk");
    // From the start again, 0.15 passes the event at 0.1 but not the one at 0.2, so exactly one
    // entry joins the first three.
    engine.Tick(0.15f);
    EXPECT_EQ(journal.back(), "Robot.Add 2.5");
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(AnimatorTest, DisabledAnimatorFreezesAndFiresNothing) {
    AnimatorController c;
    c.AddState({"Clip", 1, true, {{0.5f, "Step", 0, "", false}}, {}, 0});
    Animator& a = Make("Robot", &c);
    engine.Tick(0.3f);
    a.SetEnabled(false);
    // These frames add up to 1.5 seconds, enough to pass the event at 0.5 if the clip were still
    // running.
    Frames(5, 0.3f);
    EXPECT_TRUE(journal.empty());
    EXPECT_NEAR(a.NormalizedTime(), 0.3f, 1e-5f);

    // Now the other switch is off: the animator is enabled but its object is inactive. Time must
    // stand still in this case too.
    a.GetGameObject().SetActive(false);
    a.SetEnabled(true);
    Frames(5, 0.3f);
    EXPECT_TRUE(journal.empty());

    a.GetGameObject().SetActive(true);
    // The clip goes on from 0.3 to 0.6 and passes 0.5 once. Neither the pause nor the return to
    // active starts it over or makes up the lost time.
    engine.Tick(0.3f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Robot.Step"}));
    EXPECT_NEAR(a.NormalizedTime(), 0.6f, 1e-5f);
}

TEST_F(AnimatorTest, AHandlerThatDisablesTheAnimatorStopsTheRestOfThePass) {
    AnimatorController c;
    c.AddState({"Clip", 0.1f, true, {{0.05f, "Freeze", 0, "", false}}, {}, 0});
    Make("Robot", &c);
    // The event lies at 0.05, 0.15 and 0.25 within this one frame. The first call switches the
    // animator off, and the remaining two must be dropped even though their time has already been
    // covered.
    engine.Tick(0.3f);  // would pass the event three times
    EXPECT_EQ(journal, (std::vector<std::string>{"Robot.Freeze"}));
}

// The probe sets its trigger in Update and reads the state in LateUpdate of the same frame. It
// sees Gone, so the animator must have advanced between the two. The journal shows First before
// Second, the order in which they were made.
TEST_F(AnimatorTest, AdvancesAfterUpdateBeforeLateUpdateInCreationOrder) {
    AnimatorController c;
    c.AddParameter({"Go", AnimatorParameterKind::Trigger, false});
    c.AddState({"Wait", 1, true, {{0, "Step", 0, "", false}}, {}, 0});
    c.AddState({"Gone", 1, true, {}, {}, 0});
    // A transition from AnyState needs no particular current state. The -1 stands for no exit
    // time, so the trigger alone decides.
    c.AddTransition({"AnyState", "Gone", {{"Go", true}}, -1, 0, false});
    Animator& first = Make("First", &c);
    Make("Second", &c);
    auto& probe = first.GetGameObject().AddComponent<AnimFrameProbe>();
    probe.trigger = "Go";
    engine.Tick(0.1f);
    // First fires its entry event at time 0 although it leaves Wait in the same tick.
    EXPECT_EQ(journal, (std::vector<std::string>{"First.Step", "Second.Step"}));
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"Gone"}));
}

// Idle is 1 second long, so clip time and normalized time are equal. The first tick adds 0.1 * 2 =
// 0.2, and the second, at half time scale, adds 0.1 * 0.5 * 2 = 0.1. A negative speed becomes 0,
// so clips never run backwards.
TEST_F(AnimatorTest, SpeedAndTimeScaleBothScaleClipTime) {
    Animator& a = Make("Robot", Controller("loco", LOCOMOTION));
    a.SetSpeed(2);
    engine.Tick(0.1f);
    EXPECT_NEAR(a.NormalizedTime(), 0.2f, 1e-5f);
    engine.GetTime().SetTimeScale(0.5f);
    engine.Tick(0.1f);
    EXPECT_NEAR(a.NormalizedTime(), 0.3f, 1e-5f);
    a.SetSpeed(-3);
    EXPECT_FLOAT_EQ(a.Speed(), 0);
}

// Calls the animator as a clip event or an authored action would, by name and with a text or
// number argument. Play switches the state at once; no tick comes before the check.
TEST_F(AnimatorTest, OperationsByName) {
    Animator& a = Make("Robot", Controller("loco", LOCOMOTION));
    const auto& registry = TypeRegistry::Global();
    registry.FindOperation(a, "SetTrigger")->call(a, std::string("Attack"));
    EXPECT_TRUE(a.IsTriggerSet("Attack"));
    registry.FindOperation(a, "ResetTrigger")->call(a, std::string("Attack"));
    EXPECT_FALSE(a.IsTriggerSet("Attack"));
    registry.FindOperation(a, "SetSpeed")->call(a, 1.5f);
    EXPECT_FLOAT_EQ(a.Speed(), 1.5f);
    registry.FindOperation(a, "Play")->call(a, std::string("Attack"));
    EXPECT_EQ(a.CurrentStateName(), "Attack");
}

// A name of the wrong kind is treated like an unknown one: SetBool on the trigger Attack logs a
// line and leaves the trigger unset. The tick afterwards shows that the animator still works and
// has not moved.
TEST_F(AnimatorTest, UnknownParameterIsLoggedAndIgnored) {
    Animator& a = Make("Robot", Controller("loco", LOCOMOTION));
    a.SetTrigger("Jump");
    a.SetBool("Attack", true);  // a trigger, not a boolean
    EXPECT_TRUE(engine.GetLog().Contains("no trigger named \"Jump\""));
    EXPECT_TRUE(engine.GetLog().Contains("no boolean named \"Attack\""));
    EXPECT_FALSE(a.IsTriggerSet("Attack"));
    engine.Tick(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggersSetBeforeTheObjectFirstWakesAreKept) {
    const auto* c = Controller("loco", LOCOMOTION);
    GameObject& parent = scene.CreateObject("Panel");
    parent.SetActive(false);
    GameObject& o = scene.CreateObject("Pointer", &parent.GetTransform());
    Animator& a = o.AddComponent<Animator>();
    a.SetController(c);
    // The parent is inactive, so the animator has not woken yet. The value must be kept until it
    // does, and the first tick after that then takes the transition to Run.
    a.SetBool("IsRunning", true);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    parent.SetActive(true);
    engine.Tick(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Run");
    // Waking through the parent must register the animator once, not twice.
    EXPECT_EQ(engine.Get<Animation>().AnimatorCount(), 1u);
}

// Bad controllers and bad clip events fail loading with one line.
class AnimatorLoadTest : public testing::Test {
protected:
    test::TempContent content;
    std::string Root() const { return content.Root(); }
};

TEST_F(AnimatorLoadTest, BadControllersNameTheFileAndTheEntry) {
    // This opening is left unfinished on purpose: it ends in a comma, and each case adds its own
    // last field and the closing brace. The trigger and both states are valid, so the error comes
    // from the added part.
    const std::string head = R"({"type": "AnimatorController",
      "parameters": [{"name": "Go", "kind": "Trigger"}],
      "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 1}],)";
    const struct {
        const char* rest;
        const char* why;
    } cases[] = {
        {R"("transitions": [{"from": "Idle", "to": "Rnu", "conditions": [{"parameter": "Go"}]}]})",
         R"(transition 0 ("Idle" -> "Rnu"): no state named "Rnu")"},
        {R"("transitions": [{"from": "Walk", "to": "Run", "exitTime": 1}]})",
         R"(transition 0 ("Walk" -> "Run"): no state named "Walk")"},
        {R"("transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Og"}]}]})",
         R"(no parameter named "Og")"},
        {R"("transitions": [{"from": "Idle", "to": "Run"}]})", "needs a condition or an exit time"},
        {R"("transitions": [{"from": "AnyState", "to": "Run", "exitTime": 0.5}]})",
         "a transition from any state needs a condition"},
        {R"("transitions": [{"from": "Idle", "to": "Run",
             "conditions": [{"parameter": "Go", "value": false}]}]})",
         R"(trigger "Go" can only be waited for)"},
        {R"("defaultState": "Fly"})", R"(field "defaultState": no state named "Fly")"},
    };
    for (const auto& c : cases) {
        // Each case writes to the same asset path, and an engine loads an asset once, so a shared
        // engine could not be relied on to see the new text.
        Engine engine{EngineOptions{Root(), 1, false}};
        content.Write("assets/animators/bad.json", head + c.rest);
        auto asset = engine.Get<AssetLibrary>().LoadAsset("animators/bad");
        ASSERT_FALSE(asset) << c.rest;
        // Found at position 0, the path must be the very start of the message and not just a part
        // of it.
        EXPECT_EQ(asset.Error().find(Root() + "/assets/animators/bad.json: "), 0u) << asset.Error();
        EXPECT_NE(asset.Error().find(c.why), std::string::npos) << asset.Error();
        EXPECT_EQ(asset.Error().find('\n'), std::string::npos);
    }
}

// States and events are counted from 0 in the messages, so the second A is state 1. The event at
// time 2 names no clip length, which shows that the default length is shorter than 2.
TEST_F(AnimatorLoadTest, BadStatesNameTheEntry) {
    const struct {
        const char* states;
        const char* why;
    } cases[] = {
        {R"([])", "a controller needs at least one state"},
        {R"([{"name": "A", "length": 0}])", R"(state 0 ("A"): the clip length must be above 0)"},
        {R"([{"name": "A"}, {"name": "A"}])", R"(state 1 ("A"): the name is used twice)"},
        {R"([{"name": "A", "events": [{"time": 2, "operation": "Step"}]}])",
         R"(state 0 ("A"): event 0: time 2.000000 is outside the clip)"},
        {R"([{"name": "A", "events": [{"time": 0.5}]}])", "an event needs an operation"},
    };
    for (const auto& c : cases) {
        Engine engine{EngineOptions{Root(), 1, false}};
        content.Write("assets/animators/bad.json",
                      std::string(R"({"type": "AnimatorController", "states": )") + c.states + "}");
        auto asset = engine.Get<AssetLibrary>().LoadAsset("animators/bad");
        ASSERT_FALSE(asset) << c.states;
        EXPECT_NE(asset.Error().find(c.why), std::string::npos) << asset.Error();
    }
}

// The controller is valid by itself; whether an event has a receiver depends on the components
// beside the animator, so the error comes from loading the scene. Step is found on the listener,
// while the misspelled EndAtack, event 1 counted from 0, is not.
TEST_F(AnimatorLoadTest, ClipEventWithoutAReceiverFailsTheScene) {
    content.Write("assets/animators/attack.json", R"({"type": "AnimatorController",
      "states": [{"name": "Attack", "length": 1, "events": [
        {"time": 0.5, "operation": "Step"}, {"time": 0.9, "operation": "EndAtack"}]}]})");
    content.Write("scenes/s.json", R"({"objects": [
      {"id": "robot", "name": "Robot", "components": [
        {"type": "AnimEventListener"},
        {"type": "Animator", "controller": {"asset": "animators/attack"}}]},
      {"id": "ok", "name": "Fine", "components": [
        {"type": "Animator", "controller": {"asset": "animators/attack"}, "speed": 2}]}]})");
    Engine engine{EngineOptions{Root(), 1, false}};
    auto scene = SceneLoader(engine).LoadScene("scenes/s.json");
    ASSERT_FALSE(scene);
    EXPECT_EQ(scene.Error(), Root() + "/scenes/s.json: object \"Robot\": component \"Animator\": " +
                                 "controller \"animators/attack\": state \"Attack\", event 1: no "
                                 "component of this object has the operation \"EndAtack\"");
}

TEST_F(AnimatorLoadTest, AuthoredAnimatorLoadsAndPlays) {
    content.Write("assets/animators/idle.json", R"({"type": "AnimatorController",
      "states": [{"name": "Idle", "length": 2, "loop": true}]})");
    content.Write("scenes/s.json", R"({"objects": [{"id": "r", "name": "Robot", "components": [
        {"type": "Animator", "controller": {"asset": "animators/idle"}, "speed": -1}]}]})");
    Engine engine{EngineOptions{Root(), 1, false}};
    auto scene = SceneLoader(engine).LoadScene("scenes/s.json");
    ASSERT_TRUE(scene) << scene.Error();
    // The scene is moved into the engine, so from here on it is reached through s. Its roots are
    // then finished by hand before the animator is used.
    Scene& s = engine.SetActiveScene(std::move(scene.Value()));
    for (GameObject* root : s.Roots()) s.FinishConstruction(*root);
    Animator* a = s.Find("Robot")->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->Speed(), 0);  // clamped when authored
    a->SetSpeed(1);
    engine.Tick(0.25f);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    // The clip is 2 seconds long, so 0.25 seconds at speed 1 is 0.125 of it.
    EXPECT_NEAR(a->NormalizedTime(), 0.125f, 1e-5f);
}

}  // namespace
}  // namespace lf
