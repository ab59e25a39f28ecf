/*
 * Checks an effect template for a ParticleEffect on its root object.
 */
#include "game/presentation/EffectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleEffect.h"

namespace lf {

std::string CheckEffectTemplate(const char* field, const TemplateRef& effect) {
    const Template* t = effect.Get();
    // An unset template passes, so leaving the field empty is no error.
    if (!t || t->root->GetComponent<ParticleEffect>()) return {};
    return std::string("field \"") + field + "\": " + effect.Path() +
           " has no particle effect at its root";
}

}  // namespace lf
