#pragma once

#include <array>
#include <string_view>

#include "engine/reflection/FieldVisitor.h"

namespace lf {

// A trigger is set until a transition uses it; a boolean holds its value.
enum class AnimatorParameterKind { Trigger, Bool };

template <>
struct EnumNames<AnimatorParameterKind> {
    static constexpr std::array<std::string_view, 2> names{"Trigger", "Bool"};
};

}  // namespace lf
