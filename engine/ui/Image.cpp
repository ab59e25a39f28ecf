/*
 * Limits an image's fill amount and exposes its fields and operations by name.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(Image);

// An amount of 1.5 becomes 1 and -0.2 becomes 0; Fields declares the same range.
void Image::SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

void Image::Fields(FieldVisitor& f) {
    GraphicFields(f);
    f("sprite", _sprite);
    f("fillAmount", _fillAmount, Range{0, 1});
    f("fillMethod", _fillMethod);
}

void Image::Operations(OperationList<Image>& ops) {
    ops("SetFillAmount", &Image::SetFillAmount);
    ops("SetSprite", &Image::SetSprite);
}

}  // namespace lf
