/*
 * Registers the label component and exposes its fields and its one operation, SetText.
 */
#include "engine/ui/Text.h"

#include "engine/math/Mathf.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(Text);

// A negative size becomes 0, the same lower bound that Fields declares.
void Text::SetFontSize(float size) { _fontSize = Mathf::Max(size, 0.0f); }

void Text::Fields(FieldVisitor& f) {
    GraphicFields(f);
    f("text", _text);
    f("fontSize", _fontSize, Min(0));
    f("alignment", _alignment);
    f("outline", _outline);
}

void Text::Operations(OperationList<Text>& ops) { ops("SetText", &Text::SetText); }

}  // namespace lf
