/*
 * Writes the house's award to the label once, in Start, as decimal digits; with either reference
 * unset the label keeps its own text.
 */
#include "game/world/HouseView.h"

#include <string>

#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/world/House.h"

namespace lf {

LF_REGISTER_COMPONENT(HouseView);

void HouseView::Fields(FieldVisitor& f) {
    f("_text", _text);
    f("_house", _house);
}

void HouseView::Start() {
    if (_text && _house) _text->SetText(std::to_string(_house->Award()));
}

}  // namespace lf
