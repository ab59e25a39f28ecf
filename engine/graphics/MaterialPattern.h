#pragma once

#include <array>
#include <string_view>

#include "engine/reflection/FieldVisitor.h"

namespace lf {

// A second colour drawn over a material's base, in texture space (so it scrolls).
enum class MaterialPattern { Solid, Stripes, Checker };

template <>
struct EnumNames<MaterialPattern> {
    static constexpr std::array<std::string_view, 3> names{"Solid", "Stripes", "Checker"};
};

}  // namespace lf
