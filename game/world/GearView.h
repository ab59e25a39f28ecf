#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lf {

class GearsCollector;
class Text;

// Gear points: each gear adds its running count times 100, so the score
// grows faster the more gears are picked (100, 300, 600, ...). Shown only.
class GearView : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    int Points() const { return _points; }

private:
    void OnGearsNumberChanged(int number);
    // The argument is not used: the label shows _points.
    void ChangeText(int points);

    static constexpr int _pointsMultiplier = 100;

    Ref<Text> _text;
    Ref<GearsCollector> _gearsCollector;
    int _points = 0;
};

}  // namespace lf
