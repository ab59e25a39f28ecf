#pragma once

#include "engine/math/Mathf.h"
#include "engine/reflection/FieldVisitor.h"

namespace lf {

// What a camera sees through: the vertical field of view (perspective) or
// half the visible height (orthographic), and the clip planes.
struct LensSettings {
    float fieldOfView = 60;  // degrees, vertical
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    void Fields(FieldVisitor& f) {
        f("fieldOfView", fieldOfView, Range(1, 179));
        f("orthographicSize", orthographicSize, Min(0));
        f("nearClipPlane", nearClipPlane, Min(0));
        f("farClipPlane", farClipPlane, Min(0));
    }

    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t) {
        return {Mathf::Lerp(a.fieldOfView, b.fieldOfView, t),
                Mathf::Lerp(a.orthographicSize, b.orthographicSize, t),
                Mathf::Lerp(a.nearClipPlane, b.nearClipPlane, t),
                Mathf::Lerp(a.farClipPlane, b.farClipPlane, t)};
    }
};

}  // namespace lf
