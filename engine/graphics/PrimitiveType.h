#pragma once

#include <array>
#include <string_view>

#include "engine/reflection/FieldVisitor.h"

namespace lf {

// The generated meshes a MeshRenderer or a model part can show. Each fills the
// unit cube around its origin, so a size is the shape's extent on each axis.
// A wedge slopes from its full height at the back (-z) down to nothing at the
// front; a torus is a ring lying in the xz plane, its tube as tall as the size's y.
enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Plane, RoundedBox, Cone, Wedge, Torus };

template <>
struct EnumNames<PrimitiveType> {
    static constexpr std::array<std::string_view, 9> names{
        "Box", "Sphere", "Cylinder", "Capsule", "Plane", "RoundedBox", "Cone", "Wedge", "Torus"};
};

}  // namespace lf
