/*
 * Walks the robot toward enemies, walls and crates placed ahead of it, and checks where it stops,
 * what it targets and which events it raises. Most tests place their objects, call Start to record
 * events and enter the attack state, then advance in steps of DT. The first step only finds a
 * target; walking and turning show from the second. The last test leaves Start out and switches
 * the transition by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/player/AttackMover.h"
#include "game/player/AttackTransition.h"
#include "game/player/MoverOptions.h"
#include "game/player/StateMachine.h"
#include "game/weapons/Attacker.h"
#include "game/weapons/DetectorFixture.h"

namespace lf {
namespace {

// The robot's legs walk 4 m/s, look 90 degrees a second, stop 4 m before
// something and strike from 2 m.
class AttackMoverTest : public test::DetectorFixture {
protected:
    void Start() {
        mover = &Find<AttackMover>("Robot");
        robot->Moved.Subscribe([this] { events.push_back("Moved"); });
        robot->Standed.Subscribe([this] { events.push_back("Standed"); });
        Find<Attacker>("Robot").Attacked.Subscribe([this](float speed) {
            events.push_back("Attacked");
            blowSpeed = speed;
        });
        robot->StartLevel();
        // Starting the level may raise events of its own; dropping them lets each test count from
        // zero.
        events.clear();
        // A failed assertion leaves only this helper, so the test body would still run on.
        ASSERT_EQ(Find<StateMachine>("Robot").Current(), mover);
    }
    Vector3 Where() const { return robot->GetTransform().Position(); }
    Quaternion Model() { return Object("Robot/Model").GetTransform().Rotation(); }
    // Compares text, not pointers, and each match adds 1.
    int Count(const char* event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }

    AttackMover* mover = nullptr;
    std::vector<std::string> events;
    float blowSpeed = 0;
};

TEST_F(AttackMoverTest, ItClosesInOnTheEnemyStopsAtStrikingRangeAndStrikes) {
    Enemy& soldier = Place("Soldier", {0, 0, 4});
    Start();
    Ticks(1, DT);  // sees it near, asks for it
    EXPECT_EQ(mover->Target(), &soldier);
    EXPECT_EQ(Where(), Vector3::Zero());
    // The cap of 16 ends the loop if the robot never stops. With the aim point 1 m up, 2 m of
    // range is about 1.73 m on the ground, so a soldier staying at 4 m is reached after some 2.27
    // m.
    for (int i = 0; i < 16 && Count("Standed") == 0; ++i) Ticks(1, DT);
    // Stopped within 2 m of its aim point (1 m up), no farther than one step short.
    const float d = Vector3::Distance(soldier.Position(), Where());
    EXPECT_LE(d, 2);
    // Before its last step the robot was still more than 2 m away, and one step covers 4 * DT
    // metres, so it cannot end up closer than this.
    EXPECT_GT(d, 2 - 4 * DT);
    EXPECT_EQ(Where().x, 0);
    Ticks(1, DT);
    EXPECT_EQ(Count("Attacked"), 1);
    EXPECT_FLOAT_EQ(blowSpeed, 1.15f);  // a blow of the run
    const Vector3 stopped = Where();
    Ticks(4, DT);
    EXPECT_EQ(Where(), stopped);
    EXPECT_EQ(Count("Attacked"), 2);  // one each half-second cooldown
    // Closing in on a target raises no Moved; that event belongs to the walk with nothing near.
    EXPECT_EQ(Count("Moved"), 0);
}

TEST_F(AttackMoverTest, SomethingExactlyAtStrikingRangeIsStruckNotApproached) {
    // Exactly 2 m away, so the range check has to include its limit; otherwise the robot would
    // take a step first.
    PlaceOther<test::Wall>("Wall", {0, 0, 2});  // aim point at its origin
    Start();
    Ticks(5, DT);  // the attacker's first half-second cooldown
    EXPECT_EQ(Where(), Vector3::Zero());
    EXPECT_EQ(Count("Attacked"), 1);
    EXPECT_EQ(Count("Standed"), 1);
}

TEST_F(AttackMoverTest, AnObstacleNearWithNothingToStrikeHoldsTheRobotStill) {
    GameObject& crate = engine->ActiveScene()->CreateObject("Crate");
    crate.SetLayer(*engine->Get<Layers>().NameToLayer("Obstacle"));
    // 3 m ahead is inside the 4 m stop distance, but a crate is nothing to strike.
    crate.GetTransform().SetPosition({0, 1, 3});
    crate.AddComponent<BoxCollider>();
    Start();
    Ticks(8, DT);
    EXPECT_EQ(Where(), Vector3::Zero());
    EXPECT_EQ(Model(), Quaternion::Identity());
    EXPECT_EQ(mover->Target(), nullptr);
    EXPECT_TRUE(events.empty());
    // Something to strike comes into the list: it is asked for at once.
    auto& wall = PlaceOther<test::Wall>("Wall", {0, 0, 6});
    // The wall is 6 m away, beyond the stop distance, and still becomes the target while the crate
    // holds the robot.
    Ticks(1, DT);
    EXPECT_EQ(mover->Target(), &wall);
}

TEST_F(AttackMoverTest, WithNothingNearItWalksOn) {
    Start();
    Ticks(1, DT);
    EXPECT_EQ(Count("Moved"), 1);
}

TEST_F(AttackMoverTest, ATargetThatDiesIsDroppedAndTheNextOneAskedFor) {
    // The soldier is the nearer of the two, at 3.5 m against about 4.1 m, so picking by distance
    // alone would fail here.
    Enemy& first = Place("Soldier", {0, 0, 3.5f});
    Enemy& second = Place("Vehicle", {1, 0, 4});
    Start();
    Ticks(1, DT);
    EXPECT_EQ(mover->Target(), &second);  // a vehicle before a soldier
    second.TakeDamage(20);
    Ticks(1, DT);
    EXPECT_EQ(mover->Target(), &first);
}

TEST_F(AttackMoverTest, TheModelOnlyYawsAtTheLegsLookSpeed) {
    Enemy& soldier = Place("Soldier", {0.8f, 0, 4});
    Start();
    Ticks(1, DT);
    ASSERT_EQ(mover->Target(), &soldier);
    Ticks(1, DT);
    const Quaternion model = Model();
    const Vector3 to = soldier.Position() - Where();
    // The height is left out, so this is the pure yaw to the soldier, about 11 degrees at the
    // start (0.8 across, 4 ahead). One step turns the model by that or by 90 * DT, whichever is
    // smaller.
    const float wanted = Vector3::Angle(Vector3::Forward(), {to.x, 0, to.z});
    EXPECT_NEAR(Quaternion::Angle(model, Quaternion::Identity()), std::min(wanted, 90 * DT), 1e-3f);
    EXPECT_NEAR((model * Vector3::Forward()).y, 0, 1e-6f);
}

TEST_F(AttackMoverTest, TheTransitionRisesWhileSomethingIsNearAndStaysUp) {
    auto& transition = Find<AttackTransition>("Robot");
    transition.SetEnabled(true);
    Ticks(1, DT);
    EXPECT_FALSE(transition.NeedTransit());
    Enemy& soldier = Place("Soldier", {0, 0, 4});
    Ticks(1, DT);
    EXPECT_TRUE(transition.NeedTransit());
    // With the soldier gone nothing is near, but the raised flag must hold.
    soldier.GetGameObject().SetActive(false);
    Ticks(1, DT);
    EXPECT_TRUE(transition.NeedTransit());
    // Switching off and on resets the flag; it is read before another tick could raise it again.
    transition.SetEnabled(false);
    transition.SetEnabled(true);
    EXPECT_FALSE(transition.NeedTransit());
}

}  // namespace
}  // namespace lf
