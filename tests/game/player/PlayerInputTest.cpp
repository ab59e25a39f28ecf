/*
 * Feeds mouse or finger movements into the engine and checks what PlayerInput makes of them: a
 * steering direction, and in aiming levels a stop of the guns on release. Load opens the scene for
 * one kind of device and creates a matching Pointer, whose calls each run one frame. The steering
 * cases go through both devices, while separate tests cover where the devices differ, the screen
 * area under a widget and the release.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/input/Input.h"
#include "game/player/PlayerInput.h"
#include "game/player/RobotFixture.h"
#include "game/weapons/Machinegun.h"

namespace lf {
namespace {

// The robot's input with the mouse or a finger; a panel widget covers the
// screen's bottom 200 pixels.
std::string InputScene(bool isMobile, bool isAiming) {
    // The panel fills y from 0 to 200, so the points at 900 and 300 used below are free and the
    // one at 100 is covered.
    return std::string(R"({"objects": [
  {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
     {"id": "panel", "name": "Panel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
         "sizeDelta": [0, 200]},
        {"type": "Image"}]}]},
  {"id": "robot", "name": "Robot", "components": [
     {"type": "Player", "_isAiming": )") +
           (isAiming ? "true" : "false") + R"(},
     {"type": "Attacker"},
     {"type": "PlayerWeaponsHolder", "_automaticWeapons": [{"object": "gun", "component": "Machinegun"}]},
     {"type": "PlayerInput", "_attacker": {"object": "robot", "component": "Attacker"},
      "_playerWeaponsHolder": {"object": "robot", "component": "PlayerWeaponsHolder"},
      "_sensitivity": 5, "_isMobileInput": )" +
           (isMobile ? "true" : "false") + R"(}],
   "children": [{"id": "gun", "name": "Gun", "components": [{"type": "Machinegun"}]}]}
]})";
}

// One finger or the mouse's primary button, a frame per call.
class Pointer {
public:
    Pointer(Engine& engine, bool isTouch) : _engine(engine), _isTouch(isTouch) {}

    void Press(Vector2 at) {
        if (_isTouch)
            Get().BeginTouch(0, at);
        else {
            // The position is set before the button, so the press is seen at the new place and not
            // at the previous one.
            Get().SetPointerPosition(at);
            Get().PressPointer();
        }
        // PlayerInput compares one frame with the next. Without a tick per action, a press and a
        // move would merge into a single frame.
        Frame();
    }
    void MoveTo(Vector2 at) {
        if (_isTouch)
            Get().MoveTouch(0, at);
        else
            Get().SetPointerPosition(at);
        Frame();
    }
    void Release() {
        if (_isTouch)
            Get().EndTouch(0);
        else
            Get().ReleasePointer();
        Frame();
    }

private:
    Input& Get() { return _engine.Get<Input>(); }
    void Frame() { _engine.Tick(1.0f / 60); }

    // Only a reference, so the engine has to outlive the pointer.
    Engine& _engine;
    bool _isTouch;
};

class PlayerInputTest : public test::RobotFixture {
protected:
    void Load(bool isTouch, bool isAiming = false) {
        // The same flag picks the device in the scene and in the Pointer; if they differed, the
        // input would listen to a device nobody moves.
        Open(InputScene(isTouch, isAiming));
        input = &Find<PlayerInput>("Robot");
        pointer = std::make_unique<Pointer>(*engine, isTouch);
    }
    // Clamping leaves the direction and drops the size of larger values, so expectations can be
    // written as -1, 0 and 1.
    float Factor() const { return Mathf::Clamp(input->MoveFactorX(), -1.0f, 1.0f); }

    PlayerInput* input = nullptr;
    std::unique_ptr<Pointer> pointer;
};

struct SteerCase {
    std::string name;
    // Pixels moved along x in each frame after the press.
    std::vector<float> moves;
    // The clamped steering factor after each of those frames.
    std::vector<float> factors;
};

void PrintTo(const SteerCase& c, std::ostream* out) { *out << c.name; }

class Steering : public PlayerInputTest,
                 public ::testing::WithParamInterface<std::tuple<SteerCase, bool>> {};

TEST_P(Steering, FollowsTheFilter) {
    const auto& [c, isTouch] = GetParam();
    Load(isTouch);
    // A first swipe that ends where the tested one begins, so that a finger
    // measures its first move from the same place as the mouse.
    pointer->Press({500, 900});
    pointer->MoveTo({500, 900});
    pointer->Release();

    float x = 500;
    pointer->Press({x, 900});
    std::vector<float> factors;
    for (float move : c.moves) {
        // Moves add up: {5, -3} visits 505 and then 502, and the filter sees the step of each
        // frame.
        x += move;
        pointer->MoveTo({x, 900});
        factors.push_back(Factor());
    }
    EXPECT_EQ(factors, c.factors);
    pointer->Release();
    // Release sets the raw factor to zero, whatever drift was held before.
    EXPECT_EQ(input->MoveFactorX(), 0);
}

// A step needs three pixels within one frame to set a direction; smaller ones keep the present
// one. In {5, -1, -2, -2} the pointer ends where it was pressed and still steers right, and {1, 2,
// 1, 2} covers six pixels without steering. Eight cases with two devices give sixteen tests.
INSTANTIATE_TEST_SUITE_P(
    SmallAndLargeMoves, Steering,
    ::testing::Combine(
        ::testing::Values(SteerCase{"TwoPixelsDoNotSteer", {2}, {0}},
                          SteerCase{"ThreePixelsSteer", {3}, {1}},
                          SteerCase{"ThreeLeftSteerLeft", {-3}, {-1}},
                          SteerCase{"HoldingStillKeepsTheDrift", {5, 0, 0}, {1, 1, 1}},
                          SteerCase{"SmallMovesBackKeepTheOldWay", {5, -1, -2, -2}, {1, 1, 1, 1}},
                          SteerCase{"ThreeBackReverses", {5, -3}, {1, -1}},
                          SteerCase{"SmallMovesOnKeepTheWay", {-4, -1, -2}, {-1, -1, -1}},
                          SteerCase{"ASlowCreepNeverSteers", {1, 2, 1, 2}, {0, 0, 0, 0}}),
        ::testing::Bool()),
    [](const auto& info) {
        // Test names have to be unique within the suite, so the device is appended to the case
        // name.
        return std::get<0>(info.param).name + (std::get<1>(info.param) ? "Touch" : "Mouse");
    });

TEST_F(PlayerInputTest, AMouseSwipeStartsAtThePressAFingerWhereTheLastSwipeLastMoved) {
    for (bool isTouch : {false, true}) {
        Load(isTouch);
        pointer->Press({300, 900});
        pointer->MoveTo({300, 900});
        pointer->Release();
        pointer->Press({800, 900});
        // One pixel from the press at 800 is too little for the mouse. The finger is still
        // measured from 300, where the last swipe moved, and 501 pixels steer right.
        pointer->MoveTo({801, 900});
        EXPECT_EQ(Factor(), isTouch ? 1 : 0) << (isTouch ? "touch" : "mouse");
        pointer->Release();
    }
}

TEST_F(PlayerInputTest, AFingerMovingOverAWidgetNeitherSteersNorMovesItsReference) {
    Load(true);
    pointer->Press({500, 900});
    pointer->MoveTo({510, 900});
    EXPECT_EQ(Factor(), 1);
    pointer->MoveTo({400, 100});  // over the panel: ignored
    EXPECT_EQ(Factor(), 1);
    // From 510 to 506 is four pixels left, hence -1. Had the point over the panel become the
    // reference, 400 to 506 would steer right.
    pointer->MoveTo({506, 300});  // measured from 510, not from 400
    EXPECT_EQ(Factor(), -1);
}

TEST_F(PlayerInputTest, InAnAimingLevelEveryReleaseStopsTheGuns) {
    for (bool isTouch : {false, true}) {
        Load(isTouch, true);
        int lost = 0;
        Find<Machinegun>("Robot/Gun").LostTarget.Subscribe([&] { ++lost; });
        pointer->Press({500, 900});
        pointer->MoveTo({520, 900});
        pointer->Release();
        pointer->Press({500, 900});
        pointer->Release();
        // Two releases, one after a drag and one after a plain press, give one LostTarget each.
        EXPECT_EQ(lost, 2) << isTouch;
    }
}

TEST_F(PlayerInputTest, OutsideAnAimingLevelAReleaseLeavesTheGunsAlone) {
    Load(false);
    int lost = 0;
    Find<Machinegun>("Robot/Gun").LostTarget.Subscribe([&] { ++lost; });
    pointer->Press({500, 900});
    pointer->Release();
    EXPECT_EQ(lost, 0);
}

}  // namespace
}  // namespace lf
