#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/reflection/FieldVisitor.h"
#include "engine/ui/Graphic.h"

namespace lf {

// How the part shown by the fill amount grows.
enum class FillMethod { Horizontal, Vertical, Radial };

template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<std::string_view, 3> names{"Horizontal", "Vertical", "Radial"};
};

// A coloured shape or a named sprite, of which a fill amount shows a part
// (a reload dial, a progress bar). The game draws its shapes itself, so the
// sprite is only a name the renderer may look up.
class Image final : public Graphic {
public:
    Image() : Graphic(true) {}
    GraphicKind Kind() const override { return GraphicKind::Image; }

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    float FillAmount() const { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }

    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<Image>& ops);

private:
    std::string _sprite;
    float _fillAmount = 1;
    FillMethod _fillMethod = FillMethod::Horizontal;
};

}  // namespace lf
