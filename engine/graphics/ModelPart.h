#pragma once

#include <string>

#include "engine/graphics/Material.h"
#include "engine/graphics/PrimitiveType.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/AssetRef.h"

namespace lf {

class FieldVisitor;

// One primitive of a model, placed in its pivot's space. Without a material it
// takes the material of the renderer that draws the model (else plain white).
struct ModelPart {
    std::string name;
    PrimitiveType shape = PrimitiveType::Box;
    Vector3 position;
    Quaternion rotation;
    Vector3 size = Vector3::One();
    AssetRef<Material> material;

    void Fields(FieldVisitor& f);
};

}  // namespace lf
