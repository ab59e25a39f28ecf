/*
 * Keeps a running score from the collector's count events and writes it to a label. The score
 * outlives disabling, but gears counted meanwhile are not added later.
 */
#include "game/world/GearView.h"

#include <string>

#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/world/GearsCollector.h"

namespace lf {

LF_REGISTER_COMPONENT(GearView);

void GearView::Fields(FieldVisitor& f) {
    f("_text", _text);
    f("_gearsCollector", _gearsCollector);
}

void GearView::OnEnable() {
    if (_gearsCollector)
        _gearsCollector->GearsNumberChanged.Subscribe(this, &GearView::OnGearsNumberChanged);
    // Shows the score at once, 0 at first, without waiting for a gear.
    ChangeText(_points);
}

void GearView::OnDisable() {
    if (_gearsCollector)
        _gearsCollector->GearsNumberChanged.Unsubscribe(this, &GearView::OnGearsNumberChanged);
}

void GearView::OnGearsNumberChanged(int number) {
    // The number is the total count so far, not an increment: the third gear adds 300.
    _points += number * _pointsMultiplier;
    ChangeText(_points);
}

void GearView::ChangeText(int) {
    if (_text) _text->SetText(std::to_string(_points));
}

}  // namespace lf
