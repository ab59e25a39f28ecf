#pragma once

#include <array>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/ui/Graphic.h"

namespace lf {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::array<std::string_view, 4> names{"LeftToRight", "RightToLeft",
                                                           "BottomToTop", "TopToBottom"};
};

// A bar showing a value between a minimum and a maximum (health, a
// countdown). The game sets it from code; it takes no drags.
class Slider final : public Graphic {
public:
    Slider() : Graphic(false) {}
    GraphicKind Kind() const override { return GraphicKind::Slider; }

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // Changing a bound keeps the value inside the new range.
    void SetMinValue(float min);
    void SetMaxValue(float max);
    // Always within [MinValue, MaxValue].
    float Value() const;
    // Clamped into the range; raises ValueChanged when the value changes.
    void SetValue(float value);
    // Where the value sits in the range, 0..1 (0 when the range is empty).
    float NormalizedValue() const;

    Color FillColor() const { return _fillColor; }
    void SetFillColor(Color color) { _fillColor = color; }
    // A round knob at the value's end, so a running bar reads at a glance.
    bool Thumb() const { return _thumb; }
    void SetThumb(bool thumb) { _thumb = thumb; }
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction) { _direction = direction; }

    Event<float>& ValueChanged() { return _valueChanged; }

    void Fields(FieldVisitor& f) override;
    std::string Check() const override;
    static void Operations(OperationList<Slider>& ops);

private:
    float Clamped(float v) const;

    float _minValue = 0;
    float _maxValue = 1;
    float _value = 0;
    Color _fillColor = Color::Green();
    SliderDirection _direction = SliderDirection::LeftToRight;
    bool _thumb = false;
    Event<float> _valueChanged;
};

}  // namespace lf
