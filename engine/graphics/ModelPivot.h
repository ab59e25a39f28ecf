#pragma once

#include <string>
#include <vector>

#include "engine/graphics/ModelPart.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace lf {

class FieldVisitor;

// A named joint of a model: placed in its parent pivot's space (the model's own
// space when it names none), holding its parts.
struct ModelPivot {
    std::string name;
    std::string parent;
    Vector3 position;
    Quaternion rotation;
    std::vector<ModelPart> parts;

    void Fields(FieldVisitor& f);
};

}  // namespace lf
