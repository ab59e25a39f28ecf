/*
 * Supplies the light settings for an engine's scene from the first enabled Lighting, which lists
 * itself in the LightingRegistry while enabled.
 */
#include "engine/graphics/Lighting.h"

#include "engine/core/Engine.h"
#include "engine/graphics/LightingRegistry.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(Lighting);

LightSettings Lighting::Current(Engine& engine) {
    // The lookup may yield null, which is handled like an empty registry: both return default
    // settings.
    const LightingRegistry* registry = engine.Find<LightingRegistry>();
    const Lighting* active = registry ? registry->Active() : nullptr;
    return active ? active->Settings() : LightSettings{};
}

std::string Lighting::Check() const {
    // Equal distances are refused as well, and the negated form also rejects NaN.
    if (!(_settings.fogEnd > _settings.fogStart))
        return "field \"fogEnd\": must be beyond \"fogStart\" (" +
               std::to_string(_settings.fogStart) + ")";
    return {};
}

void Lighting::OnEnable() { GetEngine().Get<LightingRegistry>().Add(*this); }
void Lighting::OnDisable() { GetEngine().Get<LightingRegistry>().Remove(*this); }

}  // namespace lf
