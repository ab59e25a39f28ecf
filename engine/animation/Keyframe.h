#pragma once

#include "engine/reflection/FieldVisitor.h"

namespace lf {

// One key of an animation curve. Tangents are slopes (value per second) on
// the key's incoming and outgoing side.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    void Fields(FieldVisitor& f) {
        f("time", time);
        f("value", value);
        f("inTangent", inTangent);
        f("outTangent", outTangent);
    }
};

}  // namespace lf
