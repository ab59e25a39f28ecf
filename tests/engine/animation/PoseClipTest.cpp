/*
 * Pose clips are tested through the running engine: JSON clips and a controller go into a
 * temporary content folder, the asset library loads them, Engine::Tick advances the animator, and
 * the tests read the resulting transforms and log lines. The fixture supplies a small robot whose
 * children the clip paths name. A trigger takes effect at the next tick and the entered state
 * begins at 0 in that frame, so tests count one extra frame before time in a state adds up. A
 * second, parameterised suite feeds malformed clips to the loader and checks the one line it logs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/PoseClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/AssetLibrary.h"
#include "support/TempContent.h"

namespace lf {
namespace {

// Swing: the leg turns from 0 to 40 degrees about x and back over a pass,
// and lifts 0.2 m halfway. Raise: the arm holds 1 m up.
constexpr const char* SWING = R"({"type": "PoseClip", "pivots": [
  {"path": "Leg_*/Leg",
   "rotationX": {"keys": [{"time": 0, "value": 0, "outTangent": 80},
                          {"time": 0.5, "value": 40, "inTangent": 80, "outTangent": -80},
                          {"time": 1, "value": 0, "inTangent": -80}]},
   "offsetY": {"keys": [{"time": 0, "value": 0, "outTangent": 0.4},
                        {"time": 0.5, "value": 0.2, "inTangent": 0.4, "outTangent": -0.4},
                        {"time": 1, "value": 0, "inTangent": -0.4}]}}]})";
// A single key makes the curve constant, so the arm is 1 m up at whatever time the state is
// sampled. MakeRobot creates no Tail or Wing, which makes those two entries the missing pivots
// that the report test looks for.
constexpr const char* RAISE = R"({"type": "PoseClip", "pivots": [
  {"path": "Arm", "offsetY": {"keys": [{"time": 0, "value": 1}]}},
  {"path": "Tail", "offsetY": {"keys": [{"time": 0, "value": 1}]}},
  {"path": "Wing", "offsetY": {"keys": [{"time": 0, "value": 1}]}}]})";
// The loop flag sits on the clip here, while the Tap state in the controller has none. The
// difference between the two is what the looping test relies on.
constexpr const char* TAP = R"({"type": "PoseClip", "loop": true, "pivots": [
  {"path": "Arm", "offsetY": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}]})";
// Swing and Walk share one clip but advance differently: Swing by seconds, Walk by distance, with
// a stride of 2 m for each pass. Still has no clip at all, so entering it should bring the robot
// back to its authored pose. The blend lengths, 0.4 s into Raise and 0.2 s into Still, decide the
// frame counts used in the tests.
constexpr const char* CONTROLLER = R"({"type": "AnimatorController",
  "parameters": [{"name": "Raise", "kind": "Trigger"}, {"name": "Rest", "kind": "Trigger"},
                 {"name": "Walk", "kind": "Trigger"}, {"name": "Tap", "kind": "Trigger"}],
  "defaultState": "Swing",
  "states": [{"name": "Swing", "length": 1, "loop": true, "clip": {"asset": "clips/swing"}},
             {"name": "Raise", "length": 1, "loop": true, "clip": {"asset": "clips/raise"}},
             {"name": "Still", "length": 1, "loop": true},
             {"name": "Walk", "length": 1, "loop": true, "stride": 2,
              "clip": {"asset": "clips/swing"}},
             {"name": "Tap", "length": 1, "clip": {"asset": "clips/tap"}}],
  "transitions": [
    {"from": "AnyState", "to": "Raise", "conditions": [{"parameter": "Raise"}], "blend": 0.4},
    {"from": "AnyState", "to": "Still", "conditions": [{"parameter": "Rest"}], "blend": 0.2},
    {"from": "AnyState", "to": "Walk", "conditions": [{"parameter": "Walk"}]},
    {"from": "AnyState", "to": "Tap", "conditions": [{"parameter": "Tap"}]}]})";

// Owns the content folder, the engine and the scene for one test, so logs and loaded assets are
// not carried from one test to the next.
class PoseClipTest : public testing::Test {
protected:
    // The files must be on disk before MakeRobot loads the controller, because its states refer to
    // the clips by asset path: "clips/swing" is assets/clips/swing.json.
    PoseClipTest() {
        content.Write("assets/clips/swing.json", SWING);
        content.Write("assets/clips/raise.json", RAISE);
        content.Write("assets/clips/tap.json", TAP);
        content.Write("assets/animators/poser.json", CONTROLLER);
        engine.GetLog().SetEcho(false);
    }

    // A robot with two leg tiers and an arm, each placed and turned by hand.
    Animator& MakeRobot(const std::string& name = "Robot") {
        GameObject& robot = scene.CreateObject(name);
        for (const char* tier : {"Leg_1", "Leg_2"}) {
            GameObject& t = scene.CreateObject(tier, &robot.GetTransform());
            GameObject& leg = scene.CreateObject("Leg", &t.GetTransform());
            leg.GetTransform().SetLocalPosition(LEG_REST);
            leg.GetTransform().SetLocalEulerAngles({0, 90, 0});
        }
        scene.CreateObject("Arm", &robot.GetTransform()).GetTransform().SetLocalPosition(ARM_REST);
        // The children are in place by now, so the clip paths have something to match when the
        // controller is bound. The check below is an EXPECT because an ASSERT returns without a
        // value, which a function returning a reference cannot do; after a failed load the
        // animator simply gets a null controller.
        auto asset = engine.Get<AssetLibrary>().LoadAsset("animators/poser");
        EXPECT_TRUE(asset) << asset.Error();
        Animator& a = robot.AddComponent<Animator>();
        a.SetController(asset ? dynamic_cast<const AnimatorController*>(asset.Value()) : nullptr);
        return a;
    }
    // The path has to name an existing child, since the result of Find is dereferenced at once.
    Transform& Part(Animator& a, const char* path) { return *a.GetTransform().Find(path); }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    // Counts log lines, not occurrences: a line holding the fragment twice still adds one.
    long Lines(const std::string& fragment) {
        const auto& lines = engine.GetLog().Lines();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(fragment) != std::string::npos;
        });
    }

    // Both rest positions are away from zero, so adding an offset and overwriting the position
    // give different results: a lift of 0.2 puts the leg at y 0.7 when added, but at 0.2 if it
    // replaced the authored 0.5.
    static constexpr Vector3 LEG_REST{0.3f, 0.5f, 0};
    static constexpr Vector3 ARM_REST{0.8f, 1.5f, 0};
    // Declaration order matters: the engine is built from the content root and the scene from the
    // engine, and they are torn down in reverse.
    test::TempContent content;
    Engine engine{EngineOptions{content.Root(), 1, false}};
    Scene& scene = engine.CreateScene("Test");
};

// Compares each component with a small tolerance, because poses are reached by summing steps of
// 0.1, which float cannot hold exactly.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(PoseClipTest, PosesEveryMatchedPivotOnTopOfItsAuthoredPose) {
    Animator& a = MakeRobot();
    Frames(5, 0.1f);  // half a pass
    for (const char* path : {"Leg_1/Leg", "Leg_2/Leg"}) {
        const Transform& leg = Part(a, path);
        ExpectNear(leg.LocalPosition(), LEG_REST + Vector3{0, 0.2f, 0});
        // The authored turn about y stays; the swing comes after it.
        const Quaternion expected = Quaternion::Euler(0, 90, 0) * Quaternion::Euler(40, 0, 0);
        EXPECT_NEAR(Quaternion::Angle(leg.LocalRotation(), expected), 0, 0.05f);
    }
    // Pivots are counted per transform and over all the controller's clips: the arm counts
    // although Swing does not move it, the one Leg_* entry gives two, and the absent Tail and Wing
    // add nothing.
    EXPECT_EQ(a.PivotCount(), 3u);  // two legs and the arm
}

TEST_F(PoseClipTest, AStateWithoutAClipPutsEveryPivotBackAtRestWithoutDrift) {
    Animator& a = MakeRobot();
    // Stops at 3.7 passes, with the legs well away from rest. Raise then gets one frame to enter
    // and two to blend, so Rest is requested at 0.2 s of a 0.4 s blend, and the return to rest
    // starts from a mixed pose.
    Frames(37, 0.1f);
    a.SetTrigger("Raise");
    Frames(3, 0.1f);
    a.SetTrigger("Rest");
    Frames(10, 0.1f);  // past the blend
    ASSERT_EQ(a.CurrentStateName(), "Still");
    for (const char* path : {"Leg_1/Leg", "Leg_2/Leg"}) {
        EXPECT_EQ(Part(a, path).LocalPosition(), LEG_REST);
        EXPECT_NEAR(Quaternion::Angle(Part(a, path).LocalRotation(), Quaternion::Euler(0, 90, 0)),
                    0, 1e-3f);
    }
    EXPECT_EQ(Part(a, "Arm").LocalPosition(), ARM_REST);
}

TEST_F(PoseClipTest, ABlendMovesFromThePreviousPoseToTheNext) {
    Animator& a = MakeRobot();
    Frames(10, 0.1f);  // a whole pass: the legs are back at rest
    a.SetTrigger("Raise");
    Frames(1, 0.1f);  // enters the raise; its blend starts
    Frames(2, 0.1f);  // half of the 0.4 s blend
    ASSERT_TRUE(a.IsInTransition());
    EXPECT_NEAR(a.TransitionProgress(), 0.5f, 1e-4f);
    // The arm is only in the raise: half way up from rest.
    ExpectNear(Part(a, "Arm").LocalPosition(), ARM_REST + Vector3{0, 0.5f, 0});
    // The legs are only in the swing, now at its 0.3: half of that pose is left.
    const float lift = 0.12f;  // the lift rises in a straight line to 0.2 at 0.5
    // Ten frames plus three put the swing at 1.3 passes, so it kept running while it faded out.
    // Its lift there is 0.4 * 0.3 = 0.12, and half the weight leaves 0.06.
    ExpectNear(Part(a, "Leg_1/Leg").LocalPosition(), LEG_REST + Vector3{0, lift * 0.5f, 0});
    Frames(3, 0.1f);
    EXPECT_FALSE(a.IsInTransition());
    ExpectNear(Part(a, "Arm").LocalPosition(), ARM_REST + Vector3{0, 1, 0});
    EXPECT_EQ(Part(a, "Leg_1/Leg").LocalPosition(), LEG_REST);
}

TEST_F(PoseClipTest, AMissingPivotIsLeftAloneAndReportedOnce) {
    Animator& a = MakeRobot();
    a.SetTrigger("Raise");
    Frames(20, 0.1f);
    // The arm is already 1 m up at this point. The check below for rest plus 1, not plus 2, shows
    // that binding again does not take the posed position as the new rest.
    a.SetController(a.Controller());  // binds again
    a.SetTrigger("Raise");
    // One frame to enter and four of 0.1 s to finish the 0.4 s blend, so the arm is expected at
    // its full height.
    Frames(5, 0.1f);
    EXPECT_EQ(Lines("animator on \"Robot\": no pivot \"Tail\" (clip \"clips/raise\"), "
                    "\"Wing\" (clip \"clips/raise\"); left alone"),
              1);
    // The pivot that is there is posed all the same.
    ExpectNear(Part(a, "Arm").LocalPosition(), ARM_REST + Vector3{0, 1, 0});
    // Another object playing the clip says so for itself.
    Animator& other = MakeRobot("Other");
    other.SetTrigger("Raise");
    Frames(2, 0.1f);
    // One line from each object. The first robot is still ticking alongside the other and adds no
    // further line.
    EXPECT_EQ(Lines("no pivot \"Tail\""), 2);
}

TEST_F(PoseClipTest, AStrideStateRunsOnTheDistanceTheObjectWalks) {
    Animator& a = MakeRobot();
    a.SetTrigger("Walk");
    engine.Tick(0.1f);
    ASSERT_EQ(a.CurrentStateName(), "Walk");
    Transform& robot = a.GetTransform();
    Frames(10, 0.1f);  // standing: the legs hold
    // A state driven by time would have reached 1 after these ten frames.
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0);
    for (int i = 0; i < 10; ++i) {
        // The object is moved before the tick, so that the animator finds the new position when it
        // updates.
        robot.SetPosition(robot.Position() + Vector3{0, 0, 0.1f});
        engine.Tick(0.1f);
    }
    EXPECT_NEAR(a.NormalizedTime(), 0.5f, 1e-4f);  // one metre of a two-metre stride
    ExpectNear(Part(a, "Leg_1/Leg").LocalPosition(), LEG_REST + Vector3{0, 0.2f, 0});
    // A fall walks nothing; a jump across the level walks one pass at most.
    robot.SetPosition(robot.Position() + Vector3{0, -5, 0});
    engine.Tick(0.1f);
    EXPECT_NEAR(a.NormalizedTime(), 0.5f, 1e-4f);
    // At 2 m a pass, 100 m would be 50 passes; the limit turns it into one, from 0.5 to 1.5.
    robot.SetPosition(robot.Position() + Vector3{0, 0, 100});
    engine.Tick(0.1f);
    EXPECT_NEAR(a.NormalizedTime(), 1.5f, 1e-4f);
}

TEST_F(PoseClipTest, WhatNoClipMovesIsLeftToOtherComponents) {
    Animator& a = MakeRobot();
    a.SetTrigger("Raise");
    engine.Tick(0.1f);
    // The raise only lifts the arm: its turn belongs to whoever aims it.
    const Quaternion aimed = Quaternion::Euler(0, 30, 0);
    // Set after the first tick, once the animator is already posing the arm. If it wrote back a
    // rotation that no clip has a channel for, the aim would fall back to the authored one.
    Part(a, "Arm").SetLocalRotation(aimed);
    Frames(3, 0.1f);
    EXPECT_EQ(Part(a, "Arm").LocalRotation(), aimed);
    a.SetTrigger("Rest");
    // Long enough to enter Still and outlast its 0.2 s blend: the lift is gone, the aim stays.
    Frames(5, 0.1f);
    EXPECT_EQ(Part(a, "Arm").LocalRotation(), aimed);
    EXPECT_EQ(Part(a, "Arm").LocalPosition(), ARM_REST);
}

TEST_F(PoseClipTest, ALoopingClipRepeatsInAStateThatPlaysOnce) {
    Animator& a = MakeRobot();
    a.SetTrigger("Tap");
    engine.Tick(0.1f);
    ASSERT_EQ(a.CurrentStateName(), "Tap");
    Frames(25, 0.1f);  // two and a half passes of a one-second state
    // The state's time runs on past 1 although it does not loop; the clip wraps 2.5 to 0.5 and so
    // gives half its lift instead of staying at the last key.
    EXPECT_NEAR(a.NormalizedTime(), 2.5f, 1e-3f);
    ExpectNear(Part(a, "Arm").LocalPosition(), ARM_REST + Vector3{0, 0.5f, 0});
}

TEST_F(PoseClipTest, ADisabledAnimatorHoldsThePose) {
    Animator& a = MakeRobot();
    Frames(3, 0.1f);
    // A copy, taken at 0.3 of the pass with the leg 0.12 m above rest, so a pose dropped back to
    // rest on disabling would show.
    const Vector3 held = Part(a, "Leg_1/Leg").LocalPosition();
    a.SetEnabled(false);
    Frames(4, 0.1f);
    EXPECT_EQ(Part(a, "Leg_1/Leg").LocalPosition(), held);
}

// One malformed clip: the name becomes the test's suffix, clip is the file's text, and why is a
// fragment the logged line must contain.
struct BadClip {
    const char* name;
    const char* clip;
    const char* why;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const BadClip& c, std::ostream* os) { *os << c.name; }

class BadPoseClipTest : public testing::TestWithParam<BadClip> {};

// A bad clip must not take the controller down with it: the asset still loads, and just the
// state's clip is left null.
TEST_P(BadPoseClipTest, LeavesTheStateWithoutAClipAndSaysWhereInOneLine) {
    test::TempContent content;
    content.Write("assets/clips/bad.json", GetParam().clip);
    content.Write("assets/animators/a.json", R"({"type": "AnimatorController",
      "states": [{"name": "Idle", "length": 1, "clip": {"asset": "clips/bad"}}]})");
    Engine engine{EngineOptions{content.Root(), 1, false}};
    engine.GetLog().SetEcho(false);
    auto asset = engine.Get<AssetLibrary>().LoadAsset("animators/a");
    ASSERT_TRUE(asset) << asset.Error();
    const auto* c = dynamic_cast<const AnimatorController*>(asset.Value());
    EXPECT_FALSE(c->States()[0].clip);
    // Has to be an ASSERT, as front() on an empty list is undefined. The exact count also rules
    // out a second message about the same clip from the controller.
    ASSERT_EQ(engine.GetLog().Lines().size(), 1u);
    const std::string& line = engine.GetLog().Lines().front();
    EXPECT_NE(line.find(content.Root() + "/assets/clips/bad.json: "), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().why), std::string::npos) << line;
}

// Each case breaks one thing. In KeysOutOfOrder, keys[1] at 0.2 follows keys[0] at 0.6, so the
// message names the later key. The lambda turns the case name into the test name, so names must be
// unique and made of characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Files, BadPoseClipTest,
    testing::Values(
        BadClip{"NoPath", R"({"type": "PoseClip", "pivots": [{"offsetX": {"keys": []}}]})",
                "pivot 0 (\"\"): field \"path\": a pivot needs a path"},
        BadClip{"KeysOutOfOrder", R"({"type": "PoseClip", "pivots": [{"path": "Arm",
                  "rotationZ": {"keys": [{"time": 0.6, "value": 1}, {"time": 0.2, "value": 0}]}}]})",
                "pivot 0 (\"Arm\"): field \"rotationZ\": field \"keys[1]\": keys must be in time "
                "order"},
        BadClip{"CurveNotAnObject",
                R"({"type": "PoseClip", "pivots": [{"path": "Arm", "offsetY": 3}]})", "offsetY"},
        BadClip{"UnknownChannel",
                R"({"type": "PoseClip", "pivots": [{"path": "Arm", "offsetW": {"keys": []}}]})",
                "offsetW"}),
    [](const testing::TestParamInfo<BadClip>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf
