#pragma once

#include <array>
#include <string_view>

#include "engine/reflection/FieldVisitor.h"

namespace lf {

// Which kind of limb a catalogue entry is; the values are stored nowhere but
// kept as authored so files may use either the name or the number.
enum class LimbType { HEAD = 0, ARM = 1, BODY = 2, LEG = 3 };

template <>
struct EnumNames<LimbType> {
    static constexpr std::array<std::string_view, 4> names{"HEAD", "ARM", "BODY", "LEG"};
};

}  // namespace lf
