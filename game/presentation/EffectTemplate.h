#pragma once

#include <string>

#include "engine/reflection/TemplateRef.h"

namespace lf {

// The load check of an effect trigger's template: a set template must carry
// a particle effect at its root. Empty when it fits.
std::string CheckEffectTemplate(const char* field, const TemplateRef& effect);

}  // namespace lf
