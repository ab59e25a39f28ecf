#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/player/DownMover.h"
#include "game/player/RobotFixture.h"
#include "game/weapons/Aim.h"
#include "game/weapons/AimShooting.h"
#include "game/weapons/Machinegun.h"

namespace lf {
namespace {

// A camera at the origin looking along +z at a box, the crosshair in the
// middle of a 1080 x 1920 screen, and a robot with one limb gun.
std::string AimScene(bool isAiming, bool isHold) {
    return std::string(R"({"objects": [
  {"id": "camera", "name": "Camera", "components": [
     {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 500}]},
  {"id": "box", "name": "Box", "layer": "Enemy", "position": [0, 0, 10],
   "components": [{"type": "BoxCollider", "size": [4, 4, 1]}]},
  {"id": "canvas", "name": "Canvas", "components": [
     {"type": "Canvas"},
     {"type": "Aim", "_aimImage": {"object": "cross", "component": "Image"}, "_moveSpeedHold": 400,
      "_moveSpeed": 2, "_border": 50, "_isHold": )") +
           (isHold ? "true" : "false") + R"(}],
   "children": [{"id": "cross", "name": "Crosshair", "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
      "anchoredPosition": [540, 960], "sizeDelta": [80, 80]},
     {"type": "Image", "sprite": "crosshair", "raycastTarget": false}]}]},
  {"id": "robot", "name": "Robot", "position": [0, 0, -2], "components": [
     {"type": "Player", "_isAiming": )" +
           (isAiming ? "true" : "false") + R"(},
     {"type": "DownMover"},
     {"type": "PlayerWeaponsHolder", "_automaticWeapons": [{"object": "gun", "component": "Machinegun"}]},
     {"type": "AimShooting", "_camera": {"object": "camera", "component": "Camera"},
      "_aim": {"object": "canvas", "component": "Aim"}, "_layerMask": {"layers": ["Enemy"]}}],
   "children": [{"id": "gun", "name": "Gun", "position": [1, 0, 0], "components": [
     {"type": "Machinegun", "_cooldownTime": 10}]}]}
]})";
}

class AimTest : public test::RobotFixture {
protected:
    static constexpr float DT = 0.125f;

    void Load(bool isAiming, bool isHold = true) {
        Open(AimScene(isAiming, isHold));
        Ticks(1, DT);  // first frame: the crosshair hides; DeltaTime is DT from now on
        aim = &Find<Aim>("Canvas");
        shooting = &Find<AimShooting>("Robot");
        shooting->Shooted.Subscribe([this] { ++steps; });
    }
    GameObject& Crosshair() { return Object("Canvas/Crosshair"); }
    void PlaceCrosshair(Vector2 p) {
        Crosshair().GetComponent<RectTransform>()->SetScreenPosition(p);
    }

    Aim* aim = nullptr;
    AimShooting* shooting = nullptr;
    int steps = 0;
};

TEST_F(AimTest, OneHoldStepInsideTheBordersMovesTwiceTheStep) {
    Load(true);
    EXPECT_FALSE(Crosshair().ActiveSelf());
    aim->MoveAim({0.6f, 0.8f}, {999, 999});
    // step = (0.6, 0.8) x 400 x 0.125 = (30, 40), moved by both checks.
    EXPECT_TRUE(Approximately(aim->Position(), Vector2{600, 1040}, 1e-3f));
}

TEST_F(AimTest, FollowModeFollowsThePointersOwnMovement) {
    Load(true, false);
    aim->MoveAim({1, 0}, {8, -4});  // step = (8, -4) x 2 x 0.125 = (2, -1)
    EXPECT_TRUE(Approximately(aim->Position(), Vector2{544, 958}, 1e-3f));
}

struct BorderCase {
    std::string name;
    Vector2 start;
    Vector2 direction;
    Vector2 expected;
};
void PrintTo(const BorderCase& c, std::ostream* os) { *os << c.name; }

class AimBorder : public AimTest, public ::testing::WithParamInterface<BorderCase> {};

// The step is direction x 400 x 0.125 = 50 px per unit; the border is 50 px
// on a 1080 x 1920 screen.
TEST_P(AimBorder, ClampsOnOneAxisAndTheOtherCheckStillMovesTheWholeStep) {
    Load(true);
    PlaceCrosshair(GetParam().start);
    aim->MoveAim(GetParam().direction, {});
    EXPECT_TRUE(Approximately(aim->Position(), GetParam().expected, 1e-3f)) << aim->Position();
}

INSTANTIATE_TEST_SUITE_P(
    Edges, AimBorder,
    ::testing::Values(
        // Placed on the border, then the vertical check moves it a step beyond.
        BorderCase{"Left", {40, 500}, {-1, 0}, {0, 500}},
        BorderCase{"Right", {1050, 500}, {1, 0}, {1080, 500}},
        // The horizontal check moves it first; the vertical one then places it.
        BorderCase{"Bottom", {500, 30}, {0, -1}, {500, 50}},
        BorderCase{"Top", {500, 1900}, {0, 1}, {500, 1870}},
        // Inside the border by one pixel: not clamped yet, so both checks move it.
        BorderCase{"LeftStillInside", {51, 500}, {-1, 0}, {-49, 500}},
        // Moving away from the border is never clamped.
        BorderCase{"AwayFromLeft", {20, 500}, {1, 0}, {120, 500}}),
    [](const auto& info) { return info.param.name; });

TEST_F(AimTest, BeforeTheLandingAStepDoesNothing) {
    Load(true);
    shooting->Shoot({1, 0, 0}, {});
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(Approximately(aim->Position(), Vector2{540, 960}));
    EXPECT_FALSE(Find<Machinegun>("Robot/Gun").IsShooting());
}

TEST_F(AimTest, ALandingShowsTheCrosshairOnlyInAnAimingLevel) {
    for (bool isAiming : {false, true}) {
        Load(isAiming);
        Find<DownMover>("Robot").Landed.Raise();
        EXPECT_EQ(Crosshair().ActiveSelf(), isAiming) << isAiming;
        EXPECT_EQ(shooting->CanShoot(), isAiming) << isAiming;
        shooting->Shoot({}, {});
        EXPECT_EQ(steps, isAiming ? 1 : 0) << isAiming;
    }
}

TEST_F(AimTest, EveryGunGetsThePointUnderTheCrosshairAndEveryStepIsAnnounced) {
    Load(true);
    Find<DownMover>("Robot").Landed.Raise();
    Find<DownMover>("Robot").Landed.Raise();  // several steps may report it
    shooting->Shoot({}, {});
    auto& gun = Find<Machinegun>("Robot/Gun");
    EXPECT_TRUE(gun.IsAiming());
    EXPECT_TRUE(gun.IsShooting());
    EXPECT_TRUE(Approximately(gun.TargetPosition(), Vector3{0, 0, 9.5f}, 1e-3f));

    // Off the box the ray hits nothing: the point stays, the step is still announced.
    PlaceCrosshair({1000, 100});
    shooting->Shoot({}, {});
    EXPECT_TRUE(Approximately(gun.TargetPosition(), Vector3{0, 0, 9.5f}, 1e-3f));
    EXPECT_EQ(steps, 2);
    Ticks(1, DT);
    EXPECT_TRUE(Approximately(gun.GetTransform().Forward(),
                              (Vector3{0, 0, 9.5f} - Vector3{1, 0, -2}).Normalized(), 1e-3f));
}

}  // namespace
}  // namespace lf
