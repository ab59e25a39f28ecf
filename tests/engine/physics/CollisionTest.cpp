/*
 * Steps small scenes through the engine and checks what rigid bodies do: which contacts are
 * reported, with what data, and how forces, gravity and drag change the motion. A test builds its
 * objects with the fixture's helpers, advances them with Step at 0.02 s a tick, and reads the
 * callbacks back through Take. Take also empties the shared journal, so a second Take shows just
 * what happened since the first.
 */
#include "PhysicsFixture.h"

namespace lf::test {
namespace {

using Journal = std::vector<std::string>;

TEST_F(PhysicsFixture, ABallLandingReportsOneContactWithPointAndNormalToEachSide) {
    // The top face lies at y = 0 (-0.5 plus half of 1), so contact points are expected there and a
    // ball of radius 0.5 rests with its centre at 0.5.
    GameObject& ground = Make("Ground", {0, -0.5f, 0});
    Box(ground, {10, 1, 10});
    ContactLog& groundLog = Log(ground);
    GameObject& ball = Make("Ball", {0, 1, 0});
    Sphere(ball, 0.5f);
    Body(ball, false);
    ContactLog& ballLog = Log(ball);

    int steps = 0;
    // Stops at the first step that logs something. The cap of 100 steps, 2 s, turns a missing
    // contact into a failed check instead of an endless loop.
    while (journal.empty() && steps < 100) {
        Step();
        ++steps;
    }
    EXPECT_EQ(Take(), (Journal{"Ground.CollisionEnter(Ball)", "Ball.CollisionEnter(Ground)"}));
    ASSERT_FALSE(ballLog.last.contacts.empty());
    const ContactPoint& onGround = ballLog.last.contacts[0];
    // Each side gets the normal that points towards itself: up for the ball, down for the ground.
    EXPECT_TRUE(Approximately(onGround.normal, Vector3::Up(), 1e-3f)) << onGround.normal;
    EXPECT_NEAR(onGround.point.y, 0, 0.02f);
    EXPECT_NEAR(onGround.point.x, 0, 0.02f);
    EXPECT_EQ(ballLog.last.gameObject, &ground);
    EXPECT_EQ(ballLog.last.rigidbody, nullptr);
    ASSERT_FALSE(groundLog.last.contacts.empty());
    EXPECT_TRUE(Approximately(groundLog.last.contacts[0].normal, Vector3::Down(), 1e-3f));
    EXPECT_EQ(groundLog.last.rigidbody, ball.GetComponent<Rigidbody>());

    Step(30);
    EXPECT_EQ(Take(), Journal{}) << "resting on the ground is not a new contact";
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.03f) << "the pose is written back";
}

TEST_F(PhysicsFixture, CollisionNeedsLayersThatCollide) {
    world->SetGravity({0, 0, 0});
    // The fixture switches off Bullet against Bullet and leaves Bullet against Player on. The
    // boxes are 1 wide and 0.5 apart, so they overlap from the start, and only A logs, which makes
    // one entry per contact.
    for (int layer : {BULLET, PLAYER}) {
        GameObject& a = Make("A", {0, 0, 0}, BULLET);
        GameObject& b = Make("B", {0.5f, 0, 0}, layer);
        Box(a, {1, 1, 1});
        Body(a, true);
        Box(b, {1, 1, 1});
        Body(b, true);
        Log(a);
        Step();
        EXPECT_EQ(Take().size(), layer == BULLET ? 0u : 1u);
        Destroy(a);
        Destroy(b);
        Step();
    }
}

TEST_F(PhysicsFixture, TwoMovingBodiesMeet) {
    world->SetGravity({0, 0, 0});
    GameObject& left = Make("Left", {-3, 0, 0});
    Sphere(left, 0.5f);
    Body(left, false).SetVelocity({5, 0, 0});
    GameObject& right = Make("Right", {3, 0, 0});
    Sphere(right, 0.5f);
    Body(right, false).SetVelocity({-5, 0, 0});
    Log(left);
    Log(right);
    // The surfaces start 5 m apart and close at 10 m/s, so they meet after 25 steps. Unhindered,
    // 40 steps would put Left at x = 1 and Right at x = -1.
    Step(40);
    EXPECT_EQ(Take(), (Journal{"Left.CollisionEnter(Right)", "Right.CollisionEnter(Left)"}));
    EXPECT_LT(left.GetTransform().Position().x, right.GetTransform().Position().x)
        << "they do not pass through each other";
}

TEST_F(PhysicsFixture, ASmallFastBodyDoesNotPassThroughAThinWall) {
    world->SetGravity({0, 0, 0});
    GameObject& wall = Make("Wall", {0, 0, 5});
    Box(wall, {4, 4, 0.02f});
    GameObject& shot = Make("Shot", {0, 0, 0});
    Sphere(shot, 0.05f);
    Rigidbody& rb = Body(shot, false);
    rb.SetCollisionDetection(CollisionDetectionMode::Continuous);
    rb.SetVelocity({0, 0, 150});  // 3 m a step, far more than the wall is thick
    Log(shot);
    // Checked only at the end of each step, the shot would be at z = 3 and then z = 6, never
    // touching the wall between.
    Step(10);
    EXPECT_LT(shot.GetTransform().Position().z, 5.0f);
    EXPECT_EQ(Take(), (Journal{"Shot.CollisionEnter(Wall)"}));
}

TEST_F(PhysicsFixture, ForceModesChangeTheVelocityAsDocumented) {
    // Force and Acceleration wait for the step and give 0.1 and 0.2; Impulse and VelocityChange
    // act inside AddForce and give 5 and 10. Mass divides only Force and Impulse.
    struct Case {
        ForceMode mode;
        float atOnce;     // velocity right after AddForce
        float afterStep;  // and after one step
    };
    // Mass 2, force 10 along x, steps of 0.02 s.
    const std::vector<Case> cases = {
        {ForceMode::Force, 0, 10 * 0.02f / 2},
        {ForceMode::Acceleration, 0, 10 * 0.02f},
        {ForceMode::Impulse, 10.0f / 2, 10.0f / 2},
        {ForceMode::VelocityChange, 10, 10},
    };
    world->SetGravity({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject& o = Make("Body", {0, 0, 0});
        Sphere(o, 0.5f);
        Rigidbody& rb = Body(o, false);
        rb.SetMass(2);
        rb.AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(rb.Velocity().x, c.atOnce, 1e-5f);
        Step();
        EXPECT_NEAR(rb.Velocity().x, c.afterStep, 1e-5f);
        Step();
        EXPECT_NEAR(rb.Velocity().x, c.afterStep, 1e-5f) << "a force acts for one step only";
        Destroy(o);
        Step();
    }
}

TEST_F(PhysicsFixture, KinematicBodiesFollowTheirTransformAndIgnoreForces) {
    world->SetGravity({0, -10, 0});
    GameObject& o = Make("Platform", {0, 0, 0});
    Box(o, {1, 1, 1});
    Rigidbody& rb = Body(o, true);
    rb.AddForce({0, 100, 0}, ForceMode::VelocityChange);
    Step(5);
    EXPECT_EQ(o.GetTransform().Position(), Vector3::Zero());
    o.GetTransform().SetPosition({3, 0, 0});
    Step();
    // At x = 3 the ray would miss the box in its old place, so a hit on the top face at y = 0.5
    // proves that the step moved the shape.
    auto hit = world->Raycast({3, 5, 0}, Vector3::Down(), 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
}

TEST_F(PhysicsFixture, GravityAndDragShapeTheFall) {
    world->SetGravity({0, -10, 0});
    GameObject& o = Make("Stone", {0, 100, 0});
    Sphere(o, 0.5f);
    Rigidbody& rb = Body(o, false);
    Step(50);  // one second
    EXPECT_NEAR(rb.Velocity().y, -10, 1e-3f);
    // Each step changes the velocity before the position, so the fall is 10 * 0.02 * 0.02 * (1 + 2
    // + ... + 50) = 5.1, not the exact 5.
    EXPECT_NEAR(o.GetTransform().Position().y, 100 - 5.1f, 0.05f);
    rb.SetUseGravity(false);
    rb.SetDrag(5);
    Step(50);
    // Decay at a rate of 5 for one second leaves about 0.07 of the 10 m/s, inside the 0.2 limit
    // and still pointing down.
    EXPECT_GT(rb.Velocity().y, -10 * 0.02f) << "drag takes the speed away";
    EXPECT_LT(rb.Velocity().y, 0);
}

}  // namespace
}  // namespace lf::test
