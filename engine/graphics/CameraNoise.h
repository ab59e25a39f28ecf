#pragma once

#include "engine/math/Vector3.h"
#include "engine/reflection/FieldVisitor.h"

namespace lf {

// A virtual camera's shake: smooth, repeatable wobble from sums of sines
// whose phases come from the seed. `gain` scales all of it; a shake fades
// the gain, never the profile.
struct CameraNoise {
    float amplitude = 0;         // metres of position wobble at gain 1
    float angularAmplitude = 0;  // degrees of rotation wobble at gain 1
    float frequency = 1;         // wobbles per second, roughly
    float gain = 1;
    int seed = 0;

    void Fields(FieldVisitor& f) {
        f("amplitude", amplitude, Min(0));
        f("angularAmplitude", angularAmplitude, Min(0));
        f("frequency", frequency, Min(0));
        f("gain", gain);
        f("seed", seed);
    }

    // Offsets at `time` seconds of game time, in the camera's own axes.
    Vector3 PositionOffset(float time) const;
    Vector3 AngleOffset(float time) const;
};

}  // namespace lf
