#pragma once

#include <string>

#include "engine/graphics/MaterialPattern.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/DataAsset.h"

namespace lf {

// How a mesh looks: a flat colour with simple lighting, an optional pattern
// in a second colour, and a texture scroll (the water's flow). Asset type
// "Material", files under content/assets/materials/:
//   {"type": "Material", "color": "#3A7BD5", "pattern": "Stripes",
//    "patternColor": "#6FA8F0", "patternScale": 4, "scrollSpeed": [0, 0.5]}
class Material final : public DataAsset {
public:
    void Fields(FieldVisitor& f) override;
    std::string Check() const override;

    const Color& GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    MaterialPattern Pattern() const { return _pattern; }
    const Color& PatternColor() const { return _patternColor; }
    // Pattern repeats per texture unit (one unit spans a face).
    float PatternScale() const { return _patternScale; }
    // Texture units per second.
    Vector2 ScrollSpeed() const { return _scrollSpeed; }
    void SetScrollSpeed(Vector2 speed) { _scrollSpeed = speed; }
    // Drawn without lighting (effects, glows).
    bool Unlit() const { return _unlit; }

    // The texture offset after `time` seconds, each axis wrapped into [0, 1).
    Vector2 TextureOffset(float time) const;

private:
    Color _color = Color::White();
    MaterialPattern _pattern = MaterialPattern::Solid;
    Color _patternColor = Color::White();
    float _patternScale = 1;
    Vector2 _scrollSpeed;
    bool _unlit = false;
};

}  // namespace lf
