/*
 * Keeps enabled Lighting components in order without duplicates, so removing the front one makes
 * the next active.
 */
#include "engine/graphics/LightingRegistry.h"

#include <algorithm>

namespace lf {

void LightingRegistry::Add(Lighting& lighting) {
    if (std::find(_enabled.begin(), _enabled.end(), &lighting) == _enabled.end())
        _enabled.push_back(&lighting);
}

void LightingRegistry::Remove(Lighting& lighting) { std::erase(_enabled, &lighting); }

}  // namespace lf
