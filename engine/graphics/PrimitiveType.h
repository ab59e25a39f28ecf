#pragma once

#include <array>
#include <string_view>

#include "engine/reflection/FieldVisitor.h"

namespace lf {

// The generated meshes a MeshRenderer can show.
enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Plane };

template <>
struct EnumNames<PrimitiveType> {
    static constexpr std::array<std::string_view, 5> names{"Box", "Sphere", "Cylinder", "Capsule",
                                                           "Plane"};
};

}  // namespace lf
