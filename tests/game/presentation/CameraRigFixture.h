#pragma once

#include "engine/graphics/CameraRegistry.h"
#include "engine/graphics/VirtualCamera.h"
#include "game/player/RobotFixture.h"
#include "game/presentation/CameraSwitcher.h"

namespace lf::test {

// A robot fixture that starts and leaves the class-level camera registry
// empty, so no test sees another's cameras.
class CameraRigFixture : public RobotFixture {
protected:
    void SetUp() override {
        CameraSwitcher::Reset();
        RobotFixture::SetUp();
    }
    void TearDown() override {
        engine.reset();
        CameraSwitcher::Reset();
    }

    // The camera the engine's brain would show now.
    VirtualCamera* Live() { return engine->Get<CameraRegistry>().Live(); }
};

}  // namespace lf::test
