#include "app/WidgetRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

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

ImU32 ToU32(Color c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(Mathf::Clamp01(c.r), Mathf::Clamp01(c.g),
                                                 Mathf::Clamp01(c.b), Mathf::Clamp01(alpha)));
}

Color Scaled(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Screen rects count from the bottom; ImGui from the top.
void ToImGui(Rect r, float screenHeight, ImVec2& min, ImVec2& max) {
    min = {r.x, screenHeight - (r.y + r.height)};
    max = {r.x + r.width, screenHeight - r.y};
}

}  // namespace

std::vector<Canvas*> WidgetRenderer::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : scene.FindObjectsOfType<Canvas>())
        if (c->IsActiveAndEnabled() && c->IsRoot()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    return roots;
}

DrawnWidget WidgetRenderer::Describe(const Graphic& g) {
    DrawnWidget w{
        g.GetGameObject().Path(), g.Kind(), g.ScreenRect(), g.GetColor(), false, {}, {}, 1};
    w.color.a = g.EffectiveAlpha();
    if (g.Kind() == GraphicKind::Button) {
        const auto& b = static_cast<const Button&>(g);
        w.clickable = b.IsClickable();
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

void WidgetRenderer::Record(const Scene& scene, std::vector<DrawnWidget>& drawn) {
    std::vector<Graphic*> graphics;
    for (const Canvas* canvas : RootCanvases(scene)) {
        graphics.clear();
        canvas->CollectGraphics(graphics);
        for (const Graphic* g : graphics) drawn.push_back(Describe(*g));
    }
}

void WidgetRenderer::Draw(const Scene& scene, ImDrawList& list, int screenHeight,
                          std::vector<DrawnWidget>* drawn) {
    _screenHeight = static_cast<float>(screenHeight);
    for (const Canvas* canvas : RootCanvases(scene)) {
        _graphics.clear();
        canvas->CollectGraphics(_graphics);
        for (const Graphic* g : _graphics) {
            if (drawn) drawn->push_back(Describe(*g));
            const float alpha = g->EffectiveAlpha();
            if (alpha <= 0.002f) continue;
            switch (g->Kind()) {
                case GraphicKind::Image:
                    DrawImage(static_cast<const Image&>(*g), list, alpha);
                    break;
                case GraphicKind::Button:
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
}

void WidgetRenderer::DrawImage(const Image& image, ImDrawList& list, float alpha) {
    ImVec2 min, max;
    ToImGui(image.ScreenRect(), _screenHeight, min, max);
    const ImU32 col = ToU32(image.GetColor(), alpha);
    const float fill = image.FillAmount();
    if (fill <= 0) return;
    if (fill >= 1) {
        SpritePainter::Draw(list, image.Sprite(), min, max, col);
        return;
    }
    switch (image.GetFillMethod()) {
        case FillMethod::Horizontal:
            list.PushClipRect(min, {min.x + (max.x - min.x) * fill, max.y}, true);
            SpritePainter::Draw(list, image.Sprite(), min, max, col);
            list.PopClipRect();
            break;
        case FillMethod::Vertical:
            list.PushClipRect({min.x, max.y - (max.y - min.y) * fill}, max, true);
            SpritePainter::Draw(list, image.Sprite(), min, max, col);
            list.PopClipRect();
            break;
        case FillMethod::Radial: {
            // A pie from twelve o'clock, clockwise, like a reload dial.
            const ImVec2 c{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
            const float r = std::min(max.x - min.x, max.y - min.y) * 0.5f;
            const float a0 = -PI * 0.5f;
            list.PathLineTo(c);
            list.PathArcTo(c, r, a0, a0 + 2 * PI * fill, std::max(4, static_cast<int>(48 * fill)));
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
    const float lip = std::clamp((max.y - min.y) * 0.08f, 2.0f, 8.0f);
    if (button.IsPressed()) {
        // Pushed in: the face drops onto its lip.
        list.AddRectFilled({min.x, min.y + lip}, max, ToU32(base, alpha), rounding);
        return;
    }
    // A toy-like raised button: darker lip below, face, soft highlight on the top half.
    list.AddRectFilled({min.x, min.y + lip}, max, ToU32(Scaled(base, 0.62f), alpha), rounding);
    list.AddRectFilled(min, {max.x, max.y - lip}, ToU32(base, alpha), rounding);
    list.AddRectFilled({min.x + rounding * 0.5f, min.y + lip * 0.6f},
                       {max.x - rounding * 0.5f, min.y + (max.y - min.y) * 0.38f},
                       ToU32(Color::White(), alpha * 0.18f), rounding * 0.6f);
}

void WidgetRenderer::DrawText(const Text& text, ImDrawList& list, float alpha) {
    const std::string& s = text.GetText();
    if (s.empty() || !_font) return;
    ImVec2 min, max;
    ToImGui(text.ScreenRect(), _screenHeight, min, max);
    float size = text.FontSize() * RectTransform::ScaleOf(text.GetGameObject());
    ImVec2 extent = _font->CalcTextSizeA(size, FLT_MAX, 0, s.c_str());
    // Shrink a line that does not fit rather than spill it over the next widget.
    const float width = max.x - min.x;
    if (extent.x > width && width > 0) {
        const float shrink = std::max(width / extent.x, 0.55f);
        size *= shrink;
        extent = _font->CalcTextSizeA(size, FLT_MAX, 0, s.c_str());
    }
    float x = min.x;
    if (text.Alignment() == TextAlignment::Center) x = (min.x + max.x - extent.x) * 0.5f;
    if (text.Alignment() == TextAlignment::Right) x = max.x - extent.x;
    const float y = (min.y + max.y - extent.y) * 0.5f;
    // A soft drop shadow keeps white labels readable on the pale sky.
    const float off = std::max(1.0f, size * 0.06f);
    list.AddText(_font, size, {x + off, y + off}, ToU32(Color::Black(), alpha * 0.35f), s.c_str());
    list.AddText(_font, size, {x, y}, ToU32(text.GetColor(), alpha), s.c_str());
}

void WidgetRenderer::DrawSlider(const Slider& slider, ImDrawList& list, float alpha) {
    ImVec2 min, max;
    ToImGui(slider.ScreenRect(), _screenHeight, min, max);
    const float rounding = std::min(max.x - min.x, max.y - min.y) * 0.5f;
    // Track in the slider's colour, fill in its fill colour, a light rim around both.
    list.AddRectFilled(min, max, ToU32(slider.GetColor(), alpha), rounding);
    const float t = slider.NormalizedValue();
    if (t > 0) {
        const float inset = std::clamp(std::min(max.x - min.x, max.y - min.y) * 0.12f, 1.0f, 4.0f);
        ImVec2 fmin{min.x + inset, min.y + inset}, fmax{max.x - inset, max.y - inset};
        switch (slider.Direction()) {
            case SliderDirection::LeftToRight:
                fmax.x = fmin.x + (fmax.x - fmin.x) * t;
                break;
            case SliderDirection::RightToLeft:
                fmin.x = fmax.x - (fmax.x - fmin.x) * t;
                break;
            case SliderDirection::BottomToTop:
                fmin.y = fmax.y - (fmax.y - fmin.y) * t;
                break;
            case SliderDirection::TopToBottom:
                fmax.y = fmin.y + (fmax.y - fmin.y) * t;
                break;
        }
        const float r = std::min(fmax.x - fmin.x, fmax.y - fmin.y) * 0.5f;
        list.AddRectFilled(fmin, fmax, ToU32(slider.FillColor(), alpha * slider.FillColor().a), r);
        list.AddRectFilled(fmin, {fmax.x, fmin.y + (fmax.y - fmin.y) * 0.4f},
                           ToU32(Color::White(), alpha * 0.2f), r);
    }
    list.AddRect(min, max, ToU32(Color::White(), alpha * 0.6f), rounding, 0, 2.0f);
}

}  // namespace lf
