#pragma once

#include <array>
#include <string_view>

#include "engine/reflection/FieldVisitor.h"

namespace lf {

// How an effect's quads meet the picture: glowing sparks and flashes add their
// light to it; dust, smoke and spray are lit by the sun like any surface.
enum class ParticleBlend { Additive, Lit };

template <>
struct EnumNames<ParticleBlend> {
    static constexpr std::array<std::string_view, 2> names{"Additive", "Lit"};
};

}  // namespace lf
