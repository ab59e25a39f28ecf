/*
 * Hands a model part's authored values to the visitor by key, with a minimum of 0 for size.
 */
#include "engine/graphics/ModelPart.h"

#include "engine/reflection/FieldVisitor.h"

namespace lf {

void ModelPart::Fields(FieldVisitor& f) {
    f("name", name);
    f("shape", shape);
    f("position", position);
    f("rotation", rotation);
    f("size", size, Min(0));
    f("material", material);
}

}  // namespace lf
