/*
 * Describes a material's authored fields, validates them and computes its texture scroll.
 */
#include "engine/graphics/Material.h"

#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_ASSET(Material);

void Material::Fields(FieldVisitor& f) {
    f("color", _color);
    f("pattern", _pattern);
    f("patternColor", _patternColor);
    f("patternScale", _patternScale, Min(0));
    f("scrollSpeed", _scrollSpeed);
    f("unlit", _unlit);
}

std::string Material::Check() const {
    // A solid material ignores the scale, so only patterned ones are checked.
    if (_pattern != MaterialPattern::Solid && !(_patternScale > 0))
        return "field \"patternScale\": a pattern needs a scale above 0";
    return {};
}

Vector2 Material::TextureOffset(float time) const {
    // Wrapping keeps offsets small however long the game runs: speed 0.5 after 3 seconds gives
    // 1.5, wrapped to 0.5.
    return {Mathf::Repeat(_scrollSpeed.x * time, 1.0f), Mathf::Repeat(_scrollSpeed.y * time, 1.0f)};
}

}  // namespace lf
