/*
 * Keeps a value inside a range whose ends can move, and raises an event when the value a reader
 * would see changes. The setters note the clamped value, apply the edit, clamp again and compare,
 * so listeners run after bounds and value have settled.
 */
#include "engine/ui/Slider.h"

#include "engine/math/Mathf.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(Slider);

float Slider::Clamped(float v) const {
    // A file may author max below min; the range then holds only min.
    return Mathf::Clamp(v, _minValue, Mathf::Max(_minValue, _maxValue));
}

// Fields exposes the raw members, so the stored value may lie outside the range until a setter
// runs; reading clamps it.
float Slider::Value() const { return Clamped(_value); }

void Slider::SetValue(float value) {
    const float before = Value();
    _value = Clamped(value);
    if (_value != before) _valueChanged.Raise(_value);
}

void Slider::SetMinValue(float min) {
    const float before = Value();
    _minValue = min;
    // The new bound wins and pushes the other: minimum 3 on a 0..1 range gives 3..3, and the value
    // becomes 3.
    _maxValue = Mathf::Max(_maxValue, min);
    _value = Clamped(_value);
    if (_value != before) _valueChanged.Raise(_value);
}

void Slider::SetMaxValue(float max) {
    const float before = Value();
    _maxValue = max;
    _minValue = Mathf::Min(_minValue, max);
    _value = Clamped(_value);
    if (_value != before) _valueChanged.Raise(_value);
}

float Slider::NormalizedValue() const { return Mathf::InverseLerp(_minValue, _maxValue, Value()); }

void Slider::Fields(FieldVisitor& f) {
    GraphicFields(f);
    f("minValue", _minValue);
    f("maxValue", _maxValue);
    f("value", _value);
    f("fillColor", _fillColor);
    f("direction", _direction);
    f("thumb", _thumb);
}

std::string Slider::Check() const {
    if (_maxValue < _minValue) return "field \"maxValue\": must not be below \"minValue\"";
    return {};
}

void Slider::Operations(OperationList<Slider>& ops) {
    ops("SetValue", &Slider::SetValue);
    ops("SetMinValue", &Slider::SetMinValue);
    ops("SetMaxValue", &Slider::SetMaxValue);
}

}  // namespace lf
