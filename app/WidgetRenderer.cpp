/*
 * Paints the scene's widgets into an ImGui draw list, and can list what it painted. Draw takes the
 * root canvases in sorting order, collects each one's graphics and sends every visible graphic to
 * the method for its kind; later ones cover earlier ones. Describe fills a list entry before the
 * drawing starts, and _record points at that entry so that DrawImage and DrawText can add what
 * only they know. Screen rects are flipped to ImGui's top-left origin on the way in, and the
 * text's ink rect is flipped back on the way out.
 */
#include "app/WidgetRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "app/SpritePainter.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace lf {
namespace {

constexpr float PI = 3.14159265359f;
// Outlines round bars, rings and numbers: dark enough to part them from sky and track.
constexpr Color OUTLINE{0.06f, 0.08f, 0.12f, 1};

// The alpha argument replaces c.a instead of multiplying it, so a caller that wants the colour's
// own alpha has to work it in first. Channels are clamped because a scaled colour may leave the 0
// to 1 range.
ImU32 ToU32(Color c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(Mathf::Clamp01(c.r), Mathf::Clamp01(c.g),
                                                 Mathf::Clamp01(c.b), Mathf::Clamp01(alpha)));
}

Color Scaled(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Screen rects count from the bottom; ImGui from the top.
void ToImGui(Rect r, float screenHeight, ImVec2& min, ImVec2& max) {
    // The rect's upper edge, y + height, becomes min.y: on a screen 1080 high, y 100 and height 50
    // give 930 to 980.
    min = {r.x, screenHeight - (r.y + r.height)};
    max = {r.x + r.width, screenHeight - r.y};
}

}  // namespace

std::vector<Canvas*> WidgetRenderer::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : scene.FindObjectsOfType<Canvas>())
        if (c->IsActiveAndEnabled() && c->IsRoot()) roots.push_back(c);
    // Stable, so canvases with the same sorting order keep the order the scene returned them in
    // and do not swap from frame to frame.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    return roots;
}

// Kind() decides the casts here and in Draw, so a graphic has to report the kind of its real
// class. Fields that do not apply to a kind keep their defaults.
DrawnWidget WidgetRenderer::Describe(const Graphic& g) {
    DrawnWidget w;
    w.path = g.GetGameObject().Path();
    w.kind = g.Kind();
    w.screenRect = g.ScreenRect();
    w.color = g.GetColor();
    w.color.a = g.EffectiveAlpha();
    if (g.Kind() == GraphicKind::Button) {
        const auto& b = static_cast<const Button&>(g);
        w.clickable = b.IsClickable();
        // A button shows its display colour, not its plain one, and that colour's alpha is
        // multiplied by the group's, just as DrawButton does it.
        w.color = b.DisplayColor();
        w.color.a *= g.Groups().alpha;
    } else if (g.Kind() == GraphicKind::Text) {
        w.text = static_cast<const Text&>(g).GetText();
    } else if (g.Kind() == GraphicKind::Image) {
        const auto& image = static_cast<const Image&>(g);
        w.sprite = image.Sprite();
        w.fill = image.FillAmount();
    } else if (g.Kind() == GraphicKind::Slider) {
        w.fill = static_cast<const Slider&>(g).NormalizedValue();
    }
    return w;
}

// Gives the same entries in the same order as Draw, but needs no draw list or font. The icon flag
// and the ink rect are left unset, since they come from the drawing itself.
void WidgetRenderer::Record(const Scene& scene, std::vector<DrawnWidget>& drawn) {
    std::vector<Graphic*> graphics;
    for (const Canvas* canvas : RootCanvases(scene)) {
        graphics.clear();
        canvas->CollectGraphics(graphics);
        for (const Graphic* g : graphics) drawn.push_back(Describe(*g));
    }
}

// Entries are appended to drawn, which is not cleared first; null means no listing is wanted.
void WidgetRenderer::Draw(const Scene& scene, ImDrawList& list, int screenHeight,
                          std::vector<DrawnWidget>* drawn) {
    _screenHeight = static_cast<float>(screenHeight);
    for (const Canvas* canvas : RootCanvases(scene)) {
        _graphics.clear();
        canvas->CollectGraphics(_graphics);
        for (const Graphic* g : _graphics) {
            // The next push_back may move the vector's storage, so this pointer is taken afresh
            // for each graphic and used only while that one is drawn.
            _record = nullptr;
            if (drawn) {
                drawn->push_back(Describe(*g));
                _record = &drawn->back();
            }
            const float alpha = g->EffectiveAlpha();
            // Comes after the listing, so invisible widgets are still recorded. The limit is about
            // half of one 8-bit alpha step.
            if (alpha <= 0.002f) continue;
            switch (g->Kind()) {
                case GraphicKind::Image:
                    DrawImage(static_cast<const Image&>(*g), list, alpha);
                    break;
                case GraphicKind::Button:
                    // DrawButton multiplies in the display colour's alpha itself, so it is handed
                    // the group's alpha alone.
                    DrawButton(static_cast<const Button&>(*g), list, g->Groups().alpha);
                    break;
                case GraphicKind::Text:
                    DrawText(static_cast<const Text&>(*g), list, alpha);
                    break;
                case GraphicKind::Slider:
                    DrawSlider(static_cast<const Slider&>(*g), list, alpha);
                    break;
            }
        }
    }
    // The entry belongs to the caller's vector, so no pointer to it is kept after the call.
    _record = nullptr;
}

// Texture 0 takes the icon away, and DrawImage goes back to the drawn shape. Only the name is
// forgotten: the texture is not deleted here.
void WidgetRenderer::SetIcon(const std::string& sprite, unsigned texture) {
    if (texture)
        _icons[sprite] = texture;
    else
        _icons.erase(sprite);
}

void WidgetRenderer::DrawImage(const Image& image, ImDrawList& list, float alpha) {
    ImVec2 min, max;
    ToImGui(image.ScreenRect(), _screenHeight, min, max);
    const ImU32 col = ToU32(image.GetColor(), alpha);
    const float fill = image.FillAmount();
    if (fill <= 0) return;
    // Only a full image can show its icon; a partly filled one goes on to the fill methods, which
    // draw the shape.
    if (fill >= 1) {
        const auto icon = _icons.find(image.Sprite());
        if (icon == _icons.end()) {
            SpritePainter::Draw(list, image.Sprite(), min, max, col);
            return;
        }
        // The picture stands on the image's own plate; GL rows run bottom up.
        const float rounding = SpritePainter::Rounding(min, max);
        list.AddRectFilled(min, max, col, rounding);
        const ImTextureID texture =
            reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(icon->second));
        // A white tint keeps the picture's own colours, with alpha alone fading it.
        list.AddImageRounded(texture, min, max, {0, 1}, {1, 0}, ToU32(Color::White(), alpha),
                             rounding);
        if (_record) _record->icon = true;
        return;
    }
    switch (image.GetFillMethod()) {
        case FillMethod::Horizontal:
            // The sprite is drawn at full size and cut by the clip rect, so its shape is revealed,
            // not squeezed: 200 pixels wide at a fill of 0.25 shows the left 50. Passing true
            // keeps any outer clip in force as well.
            list.PushClipRect(min, {min.x + (max.x - min.x) * fill, max.y}, true);
            SpritePainter::Draw(list, image.Sprite(), min, max, col);
            list.PopClipRect();
            break;
        case FillMethod::Vertical:
            // Fills from the bottom up: at 0.3 of a height of 100, the clip starts 30 pixels above
            // max.y.
            list.PushClipRect({min.x, max.y - (max.y - min.y) * fill}, max, true);
            SpritePainter::Draw(list, image.Sprite(), min, max, col);
            list.PopClipRect();
            break;
        case FillMethod::Radial: {
            // A pie from twelve o'clock, clockwise, like a reload dial.
            const ImVec2 c{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
            const float r = std::min(max.x - min.x, max.y - min.y) * 0.5f;
            const float a0 = -PI * 0.5f;
            // Steps in proportion to the arc, 24 for half a turn, with at least 4 so a short arc
            // still looks curved.
            const int segments = std::max(4, static_cast<int>(48 * fill));
            if (image.Sprite() == "ring") {
                // A ring fills as an arc over a dark track, leaving what it circles
                // (the button's icon) in view.
                const float width = std::max(3.0f, r * 0.16f);
                // Pulled in so the strokes stay within the rect: with r 50 the width is 8 and the
                // radius 42, so the arc covers 38 to 46 and the wider track 36 to 48.
                const float rr = r - width;
                list.AddCircle(c, rr, ToU32(OUTLINE, alpha * 0.55f), 48, width + 4);
                list.PathArcTo(c, rr, a0, a0 + 2 * PI * fill, segments);
                list.PathStroke(col, 0, width);
                break;
            }
            // The centre goes in first, so the path runs out along one straight edge, round the
            // arc and back along the other.
            list.PathLineTo(c);
            list.PathArcTo(c, r, a0, a0 + 2 * PI * fill, segments);
            list.PathFillConvex(col);
            break;
        }
    }
}

void WidgetRenderer::DrawButton(const Button& button, ImDrawList& list, float groupAlpha) {
    ImVec2 min, max;
    ToImGui(button.ScreenRect(), _screenHeight, min, max);
    const Color base = button.DisplayColor();
    const float alpha = base.a * groupAlpha;
    const float rounding = SpritePainter::Rounding(min, max);
    // 8% of the height, so 4.8 pixels for a button 60 high, kept between 2 and 8 so that small
    // buttons still show a lip and large ones do not get a heavy one.
    const float lip = std::clamp((max.y - min.y) * 0.08f, 2.0f, 8.0f);
    if (button.IsPressed()) {
        // Pushed in: the face drops onto its lip.
        list.AddRectFilled({min.x, min.y + lip}, max, ToU32(base, alpha), rounding);
        return;
    }
    // A toy-like raised button: darker lip below, face, soft highlight on the top half.
    list.AddRectFilled({min.x, min.y + lip}, max, ToU32(Scaled(base, 0.62f), alpha), rounding);
    // Stops one lip short of the bottom, which leaves the darker layer visible beneath it.
    list.AddRectFilled(min, {max.x, max.y - lip}, ToU32(base, alpha), rounding);
    list.AddRectFilled({min.x + rounding * 0.5f, min.y + lip * 0.6f},
                       {max.x - rounding * 0.5f, min.y + (max.y - min.y) * 0.38f},
                       ToU32(Color::White(), alpha * 0.18f), rounding * 0.6f);
}

void WidgetRenderer::DrawText(const Text& text, ImDrawList& list, float alpha) {
    const std::string& s = text.GetText();
    // Leaving here also leaves the entry's ink rect unset: nothing was drawn.
    if (s.empty() || !_font) return;
    ImVec2 min, max;
    ToImGui(text.ScreenRect(), _screenHeight, min, max);
    float size = text.FontSize() * RectTransform::ScaleOf(text.GetGameObject());
    ImVec2 extent = _font->CalcTextSizeA(size, FLT_MAX, 0, s.c_str());
    // Shrink a line that does not fit rather than spill it over the next widget.
    const float width = max.x - min.x;
    if (extent.x > width && width > 0) {
        // A line of 160 in a width of 100 shrinks to 0.625. One of 250 would need 0.4 but stops at
        // 0.55 to stay legible, and still runs past the rect.
        const float shrink = std::max(width / extent.x, 0.55f);
        size *= shrink;
        // Measured again because the alignment below and the ink rect both depend on the final
        // size.
        extent = _font->CalcTextSizeA(size, FLT_MAX, 0, s.c_str());
    }
    float x = min.x;
    if (text.Alignment() == TextAlignment::Center) x = (min.x + max.x - extent.x) * 0.5f;
    if (text.Alignment() == TextAlignment::Right) x = max.x - extent.x;
    const float y = (min.y + max.y - extent.y) * 0.5f;
    if (text.Outline()) {
        // Stamped round the glyphs in eight directions: readable over anything.
        const float o = std::max(1.5f, size * 0.07f);
        const ImU32 dark = ToU32(OUTLINE, alpha * 0.92f);
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * PI / 4;
            list.AddText(_font, size, {x + std::cos(a) * o, y + std::sin(a) * o}, dark, s.c_str());
        }
    } else {
        // A soft drop shadow keeps white labels readable on the pale sky.
        const float off = std::max(1.0f, size * 0.06f);
        list.AddText(_font, size, {x + off, y + off}, ToU32(Color::Black(), alpha * 0.35f),
                     s.c_str());
    }
    // Last, so the text lies on top of its outline or shadow.
    list.AddText(_font, size, {x, y}, ToU32(text.GetColor(), alpha), s.c_str());
    // Turned back to a bottom-left origin to match screenRect. It covers the measured text only,
    // without the outline or shadow around it.
    if (_record) _record->ink = Rect{x, _screenHeight - (y + extent.y), extent.x, extent.y};
}

void WidgetRenderer::DrawSlider(const Slider& slider, ImDrawList& list, float alpha) {
    ImVec2 min, max;
    ToImGui(slider.ScreenRect(), _screenHeight, min, max);
    // The shorter side is the thickness whichever way the bar runs, and half of it as rounding
    // gives fully round ends.
    const float thickness = std::min(max.x - min.x, max.y - min.y);
    const float rounding = thickness * 0.5f;
    // A dark outline parts the bar from the sky and the track; the trough is
    // darkened so an emptying bar still shows where it ends.
    const float edge = std::clamp(thickness * 0.08f, 2.0f, 4.0f);
    list.AddRectFilled({min.x - edge, min.y - edge}, {max.x + edge, max.y + edge},
                       ToU32(OUTLINE, alpha * 0.85f), rounding + edge);
    list.AddRectFilled(min, max, ToU32(Scaled(slider.GetColor(), 0.7f), alpha), rounding);
    const float t = slider.NormalizedValue();
    const float inset = std::clamp(thickness * 0.12f, 1.0f, 4.0f);
    ImVec2 fmin{min.x + inset, min.y + inset}, fmax{max.x - inset, max.y - inset};
    ImVec2 end;  // the middle of the fill's moving edge
    // The edge where the fill starts stays put and the opposite one moves. A bar 200 by 20 has an
    // inset of 2.4, so at 0.5 the fill is 97.6 of 195.2 long. ImGui's y grows downward, so
    // BottomToTop moves the smaller y.
    switch (slider.Direction()) {
        case SliderDirection::LeftToRight:
            fmax.x = fmin.x + (fmax.x - fmin.x) * t;
            end = {fmax.x, (fmin.y + fmax.y) * 0.5f};
            break;
        case SliderDirection::RightToLeft:
            fmin.x = fmax.x - (fmax.x - fmin.x) * t;
            end = {fmin.x, (fmin.y + fmax.y) * 0.5f};
            break;
        case SliderDirection::BottomToTop:
            fmin.y = fmax.y - (fmax.y - fmin.y) * t;
            end = {(fmin.x + fmax.x) * 0.5f, fmin.y};
            break;
        case SliderDirection::TopToBottom:
            fmax.y = fmin.y + (fmax.y - fmin.y) * t;
            end = {(fmin.x + fmax.x) * 0.5f, fmax.y};
            break;
    }
    if (t > 0) {
        // Taken from the fill, not the bar, so a nearly empty bar's thin sliver gets corners that
        // fit it.
        const float r = std::min(fmax.x - fmin.x, fmax.y - fmin.y) * 0.5f;
        list.AddRectFilled(fmin, fmax, ToU32(slider.FillColor(), alpha * slider.FillColor().a), r);
        list.AddRectFilled(fmin, {fmax.x, fmin.y + (fmax.y - fmin.y) * 0.4f},
                           ToU32(Color::White(), alpha * 0.25f), r);
    }
    list.AddRect(min, max, ToU32(Color::White(), alpha * 0.7f), rounding, 0, 2.0f);
    if (slider.Thumb()) {
        // Thumb-sized, overhanging the bar, in the fill's colour with a light rim.
        const float radius = thickness * 0.75f;
        // Drawn after the bar's rim so that it lies on top, and outside the t > 0 test so that it
        // still shows at zero. At 0.75 of the thickness the radius overhangs the bar by a quarter
        // of its thickness on each side.
        list.AddCircleFilled(end, radius + edge, ToU32(OUTLINE, alpha * 0.9f), 32);
        list.AddCircleFilled(end, radius, ToU32(slider.FillColor(), alpha), 32);
        list.AddCircle(end, radius * 0.72f, ToU32(Color::White(), alpha * 0.8f), 32,
                       std::max(2.0f, radius * 0.14f));
    }
}

}  // namespace lf
