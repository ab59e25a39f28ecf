/*
 * Hands a pivot's authored values to the visitor; the parent is a name, which Model::Check looks
 * up.
 */
#include "engine/graphics/ModelPivot.h"

#include "engine/reflection/FieldVisitor.h"

namespace lf {

void ModelPivot::Fields(FieldVisitor& f) {
    f("name", name);
    f("parent", parent);
    f("position", position);
    f("rotation", rotation);
    f("parts", parts);
}

}  // namespace lf
