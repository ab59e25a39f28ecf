#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/reflection/FieldVisitor.h"
#include "engine/ui/Graphic.h"

namespace lf {

enum class TextAlignment { Left, Center, Right };

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::array<std::string_view, 3> names{"Left", "Center", "Right"};
};

// A label. It lets pointer rays pass unless authored otherwise, so a caption
// over the track does not swallow steering.
class Text final : public Graphic {
public:
    Text() : Graphic(false) {}
    GraphicKind Kind() const override { return GraphicKind::Text; }

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // Canvas units.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    // A dark outline round the glyphs, for numbers over the moving world.
    bool Outline() const { return _outline; }
    void SetOutline(bool outline) { _outline = outline; }

    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<Text>& ops);

private:
    std::string _text;
    float _fontSize = 40;
    TextAlignment _alignment = TextAlignment::Center;
    bool _outline = false;
};

}  // namespace lf
