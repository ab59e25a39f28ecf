#pragma once

#include "engine/graphics/LensSettings.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace lf {

// A pose and a lens: what a virtual camera asks of the real one.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    LensSettings lens;

    static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
        return {Vector3::Lerp(a.position, b.position, t),
                Quaternion::Slerp(a.rotation, b.rotation, t),
                LensSettings::Lerp(a.lens, b.lens, t)};
    }
};

}  // namespace lf
