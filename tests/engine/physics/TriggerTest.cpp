/*
 * Drives overlaps between box colliders one physics step at a time and compares the callbacks the
 * objects received, as text in the order they arrived. A test places or changes objects, calls
 * Step, then calls Take, which hands over the lines gathered so far and leaves the log empty for
 * the next check. An object reports what it hears once Log has been called on it. TriggerTest
 * supplies a ready zone and mover, while the tests on PhysicsFixture build their own objects.
 */
#include <algorithm>
#include <functional>
#include <tuple>

#include "PhysicsFixture.h"

namespace lf::test {
namespace {

using Journal = std::vector<std::string>;

// The mover starts at x = -3, where its right face at -2.5 is short of the zone's left face at -1,
// so a test begins with no overlap.
class TriggerTest : public PhysicsFixture {
protected:
    // A static trigger box of size 2 at the origin and a kinematic box of
    // size 1 that the test walks along x.
    TriggerTest() {
        zone = &Make("Zone", {0, 0, 0});
        Box(*zone, {2, 2, 2}, true);
        Log(*zone);
        mover = &Make("Mover", {-3, 0, 0}, PLAYER);
        moverBox = &Box(*mover, {1, 1, 1});
        Body(*mover, true);
        Log(*mover);
    }
    // Writes the transform without stepping, so callbacks for the new place come with the next
    // Step.
    void MoveTo(float x) { mover->GetTransform().SetPosition({x, 0, 0}); }

    GameObject* zone;
    GameObject* mover;
    BoxCollider* moverBox;
};

TEST_F(TriggerTest, EnterThenStayEachStepThenExitWhenTheOverlapEnds) {
    std::vector<Journal> steps;
    // The boxes meet at a distance of 1 + 0.5 = 1.5, so -1, 0 and 1 overlap while -2 and 2 do not.
    // The entering step reports enter and stay together; the leaving step reports exit without a
    // stay.
    for (float x : {-3.0f, -2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f}) {
        MoveTo(x);
        Step();
        steps.push_back(Take());
    }
    const std::vector<Journal> expected = {
        {},
        {},
        {"Zone.TriggerEnter(Mover)", "Mover.TriggerEnter(Zone)", "Zone.TriggerStay(Mover)",
         "Mover.TriggerStay(Zone)"},
        {"Zone.TriggerStay(Mover)", "Mover.TriggerStay(Zone)"},
        {"Zone.TriggerStay(Mover)", "Mover.TriggerStay(Zone)"},
        {"Zone.TriggerExit(Mover)", "Mover.TriggerExit(Zone)"},
        {},
    };
    EXPECT_EQ(steps, expected);
}

TEST_F(TriggerTest, LeavingTheWorldWhileInsideEndsTheOverlapOnce) {
    // A null comeBack means the row is not undone by a callback; restoresTrigger then tells the
    // loop to make the zone a trigger again. A row with neither ends the loop, so it has to come
    // last.
    struct Case {
        const char* name;
        std::function<void()> leave;
        std::function<void()> comeBack;
        Journal exits;
        bool restoresTrigger = false;
    };
    // A deactivated or destroyed mover does not hear its own exit, while a disabled collider
    // leaves its object active and both sides hear it. Turning the zone solid ends the trigger
    // overlap and begins a collision within one step.
    const std::vector<Case> cases = {
        {"collider disabled",
         [this] { moverBox->SetEnabled(false); },
         [this] { moverBox->SetEnabled(true); },
         {"Mover.TriggerExit(Zone)", "Zone.TriggerExit(Mover)"}},
        {"object deactivated",
         [this] { mover->SetActive(false); },
         [this] { mover->SetActive(true); },
         {"Zone.TriggerExit(Mover)"}},
        {"made solid",
         [this] { zone->GetComponent<BoxCollider>()->SetIsTrigger(false); },
         nullptr,
         {"Zone.TriggerExit(Mover)", "Mover.TriggerExit(Zone)", "Zone.CollisionEnter(Mover)",
          "Mover.CollisionEnter(Zone)"},
         true},
        // The destroy waits for the end of the frame: this step still stays.
        {"destroyed",
         [this] { Destroy(*mover); },
         nullptr,
         {"Zone.TriggerStay(Mover)", "Mover.TriggerStay(Zone)", "Zone.TriggerExit(Mover)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveTo(0);
        Step();
        // Drops the enter and stay lines so that the row's exits are compared alone.
        Take();
        c.leave();
        Step();
        EXPECT_EQ(Take(), c.exits);
        Step(3);
        EXPECT_EQ(Take(), Journal{}) << "nothing more while it is gone";
        if (!c.comeBack && !c.restoresTrigger) break;  // the mover is gone for good
        if (c.comeBack) {
            c.comeBack();
            Step();
            EXPECT_EQ(Take(), (Journal{"Zone.TriggerEnter(Mover)", "Mover.TriggerEnter(Zone)",
                                       "Zone.TriggerStay(Mover)", "Mover.TriggerStay(Zone)"}));
        } else {
            zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        }
        // Ends the overlap and discards its lines, so the next row's move to 0 is a fresh enter.
        MoveTo(-3);
        Step();
        Take();
    }
}

TEST_F(TriggerTest, ExitReachesBehavioursThatAreDisabled) {
    zone->GetComponent<ContactLog>()->SetEnabled(false);
    MoveTo(0);
    Step();
    // Four lines are an enter and a stay for both objects, including the zone whose log is
    // disabled.
    EXPECT_EQ(Take().size(), 4u) << "disabled behaviours still hear enter and stay";
    MoveTo(5);
    Step();
    EXPECT_EQ(Take(), (Journal{"Zone.TriggerExit(Mover)", "Mover.TriggerExit(Zone)"}));
}

TEST_F(PhysicsFixture, ABodyHearsAboutTheTriggersOfItsChildren) {
    GameObject& robot = Make("Robot", {0, 0, 0});
    Body(robot, true);
    Log(robot);
    GameObject& sense = scene().CreateObject("Sense", &robot.GetTransform());
    // The volume spans z 4 to 6 and the target 7.5 to 8.5. Moving the robot to z = 2 carries its
    // child to 6 to 8, an overlap of 0.5.
    sense.GetTransform().SetLocalPosition({0, 0, 5});
    Box(sense, {2, 2, 2}, true);
    GameObject& target = Make("Target", {0, 0, 8});
    Box(target, {1, 1, 1});
    Log(target);
    Step();
    EXPECT_EQ(Take(), Journal{});
    robot.GetTransform().SetPosition({0, 0, 2});  // the volume now reaches the target
    Step();
    // The body's object is told on behalf of its child, yet the target is told the child's name,
    // the object that holds the collider.
    EXPECT_EQ(Take(), (Journal{"Robot.TriggerEnter(Target)", "Target.TriggerEnter(Sense)",
                               "Robot.TriggerStay(Target)", "Target.TriggerStay(Sense)"}));
}

TEST_F(TriggerTest, LayersThatDoNotCollideGetNoCallbacks) {
    zone->SetLayer(TRIGGER);
    mover->SetLayer(ENEMY);
    MoveTo(0);
    Step(2);
    EXPECT_EQ(Take(), Journal{});
    mover->SetLayer(PLAYER);
    Step();
    EXPECT_EQ(Take().size(), 4u) << "a layer change applies at the next step";
}

// Bullet leaves pairs of static and kinematic objects alone by default;
// every kind of pair here must still be noticed.
TEST_F(PhysicsFixture, OverlapsAreFoundBetweenEveryKindOfCollider) {
    enum Kind { STATIC, KINEMATIC, DYNAMIC };
    struct Case {
        Kind first;
        bool firstTrigger;
        Kind second;
        bool secondTrigger;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {STATIC, true, STATIC, false, "A.TriggerEnter(B)"},
        {STATIC, true, KINEMATIC, false, "A.TriggerEnter(B)"},
        {KINEMATIC, true, STATIC, false, "A.TriggerEnter(B)"},
        {KINEMATIC, true, KINEMATIC, true, "A.TriggerEnter(B)"},
        {KINEMATIC, false, KINEMATIC, false, "A.CollisionEnter(B)"},
        {KINEMATIC, false, STATIC, false, "A.CollisionEnter(B)"},
        {DYNAMIC, false, STATIC, false, "A.CollisionEnter(B)"},
        {DYNAMIC, false, KINEMATIC, true, "A.TriggerEnter(B)"},
    };
    // Keeps the dynamic boxes from falling, so the placed overlap is what gets tested.
    world->SetGravity({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.first << c.firstTrigger << c.second << c.secondTrigger);
        GameObject& a = Make("A", {0, 0, 0});
        GameObject& b = Make("B", {0.5f, 0, 0});
        for (auto [o, kind, trigger] :
             {std::tuple{&a, c.first, c.firstTrigger}, std::tuple{&b, c.second, c.secondTrigger}}) {
            Box(*o, {1, 1, 1}, trigger);
            if (kind != STATIC) Body(*o, kind == KINEMATIC);
            Log(*o);
        }
        Step();
        const Journal got = Take();
        // Looks for A's line alone, because the log also holds what B heard and any stay lines.
        EXPECT_NE(std::find(got.begin(), got.end(), c.expected), got.end())
            << testing::PrintToString(got);
        Destroy(a);
        Destroy(b);
        // The destroys take effect during this step; without it the old pair would still overlap
        // the next row's boxes.
        Step();
        Take();
    }
}

// With neither collider a trigger and no body on either, the overlap goes unreported, unlike the
// static trigger row above.
TEST_F(PhysicsFixture, TwoStaticSolidsAreNeverReported) {
    GameObject& a = Make("A", {0, 0, 0});
    GameObject& b = Make("B", {0.5f, 0, 0});
    Box(a, {1, 1, 1});
    Box(b, {1, 1, 1});
    Log(a);
    Log(b);
    Step(2);
    EXPECT_EQ(Take(), Journal{});
}

}  // namespace
}  // namespace lf::test
