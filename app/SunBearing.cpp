/*
 * Keeps a heading that trails the camera's by at most the leash, and turns it with the light's
 * azimuth and elevation into a unit vector toward the sun.
 */
#include "app/SunBearing.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace lf {

Vector3 SunBearing::Follow(Quaternion camera, const LightSettings& light) {
    const Vector3 forward = camera * Vector3::Forward();
    // Looking straight up or down has no heading: keep the last one.
    if (forward.x * forward.x + forward.z * forward.z > 1e-6f) {
        const float heading = std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
        if (!_started) {
            _heading = heading;
            _started = true;
        }
        // The shortest way round, so crossing 180 is no jump: from 179 to -175 is 6 degrees, which
        // moves the heading by 2 to 181, stored as -179.
        float off = std::remainder(heading - _heading, 360.0f);
        if (off > LEASH_DEGREES) _heading += off - LEASH_DEGREES;
        if (off < -LEASH_DEGREES) _heading += off + LEASH_DEGREES;
        _heading = std::remainder(_heading, 360.0f);
    }
    const float bearing = (_heading + 180 - light.sunAzimuth) * Mathf::Deg2Rad;
    const float elevation = light.sunElevation * Mathf::Deg2Rad;
    const float flat = std::cos(elevation);
    return Vector3{std::sin(bearing) * flat, std::sin(elevation), std::cos(bearing) * flat}
        .Normalized();
}

}  // namespace lf
