#pragma once

#include "engine/graphics/LightSettings.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace lf {

// Where the sun stands this frame. Its bearing is set from the viewer (so the
// garage, looking at the robot's front, and the run, looking at its back, both
// see a lit side), but it follows the camera's heading on a leash: a shaking or
// swaying camera leaves it, and so the shadows, where they are, while a real
// turn drags it along.
class SunBearing {
public:
    // Degrees the camera may turn either way before the sun moves with it.
    static constexpr float LEASH_DEGREES = 4;

    // The unit vector toward the sun.
    Vector3 Follow(Quaternion camera, const LightSettings& light);
    float HeadingDegrees() const { return _heading; }

private:
    float _heading = 0;
    bool _started = false;
};

}  // namespace lf
