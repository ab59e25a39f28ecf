/*
 * Draws named sprites as filled shapes and strokes in an ImGui draw list. Draw lowercases the
 * name, works out the rect's centre and half its shorter side, and runs the one branch that
 * matches. Shapes are placed either from that centre and radius or by fractions of the rect, often
 * after it is cut to a square. Later calls paint over earlier ones, so each branch goes from back
 * to front. Nothing is kept between calls.
 */
#include "app/SpritePainter.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace lf {
namespace {

constexpr float PI = 3.14159265359f;

// Scales the colour channels and leaves alpha alone, so details shaded from a sprite's colour fade
// along with it. Factors below 1 darken; brighter results stop at 1.
ImU32 Shade(ImU32 color, float factor) {
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(color);
    c.x = std::min(c.x * factor, 1.0f);
    c.y = std::min(c.y * factor, 1.0f);
    c.z = std::min(c.z * factor, 1.0f);
    return ImGui::ColorConvertFloat4ToU32(c);
}

ImU32 WithAlpha(ImU32 color, float alphaFactor) {
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(color);
    c.w *= alphaFactor;
    return ImGui::ColorConvertFloat4ToU32(c);
}

// Each axis has its own fraction, so 0.12, 0.46 is the point 12% across and 46% down the rect.
ImVec2 Lerp(ImVec2 a, ImVec2 b, float tx, float ty) {
    return {a.x + (b.x - a.x) * tx, a.y + (b.y - a.y) * ty};
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char can hold, hence the cast first.
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// A square centred in the rect, so icons keep their proportions.
void Square(ImVec2& min, ImVec2& max) {
    const float side = std::min(max.x - min.x, max.y - min.y);
    const ImVec2 c{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    min = {c.x - side * 0.5f, c.y - side * 0.5f};
    max = {c.x + side * 0.5f, c.y + side * 0.5f};
}

void Star(ImDrawList& l, ImVec2 c, float r, ImU32 col) {
    std::array<ImVec2, 10> p;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting at -90, which is straight up because y grows
        // downward. Even ones are tips at r, odd ones notches at 0.45 r.
        const float a = -PI / 2 + static_cast<float>(i) * PI / 5;
        const float rr = i % 2 == 0 ? r : r * 0.45f;
        p[static_cast<std::size_t>(i)] = {c.x + std::cos(a) * rr, c.y + std::sin(a) * rr};
    }
    // Concave: a fan of triangles from the centre.
    for (int i = 0; i < 10; ++i)
        l.AddTriangleFilled(c, p[static_cast<std::size_t>(i)],
                            p[static_cast<std::size_t>((i + 1) % 10)], col);
}

void Gear(ImDrawList& l, ImVec2 c, float r, ImU32 col) {
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        const float a = static_cast<float>(i) * 2 * PI / teeth;
        const ImVec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        const float w = r * 0.2f;
        // Each tooth runs from 0.6 r out to r; the disc of 0.75 r drawn afterwards hides the inner
        // ends.
        const ImVec2 o{c.x + d.x * r, c.y + d.y * r},
            in{c.x + d.x * r * 0.6f, c.y + d.y * r * 0.6f};
        l.AddQuadFilled({in.x - n.x * w, in.y - n.y * w}, {o.x - n.x * w, o.y - n.y * w},
                        {o.x + n.x * w, o.y + n.y * w}, {in.x + n.x * w, in.y + n.y * w}, col);
    }
    l.AddCircleFilled(c, r * 0.75f, col, 24);
    l.AddCircleFilled(c, r * 0.3f, Shade(col, 0.55f), 16);
}

}  // namespace

float SpritePainter::Rounding(ImVec2 min, ImVec2 max) {
    const float shortSide = std::min(max.x - min.x, max.y - min.y);
    // 22% of the shorter side, at most 28 pixels: a side of 100 gives 22, a side of 200 would give
    // 44 and is held at 28.
    return std::clamp(shortSide * 0.22f, 0.0f, 28.0f);
}

bool SpritePainter::IsKnown(std::string_view sprite) {
    // Kept in step with the branches in Draw by hand: a name added only there would draw, yet be
    // reported as unknown here.
    static const std::array<std::string_view, 20> names{
        "",      "rounded", "rect",  "circle",    "ring",    "lock", "coin",
        "heart", "bolt",    "speed", "crosshair", "arrow",   "star", "tag",
        "panel", "plus",    "check", "rocket",    "grenade", "gear"};
    const std::string s = Lower(sprite);
    return std::find(names.begin(), names.end(), s) != names.end();
}

void SpritePainter::Draw(ImDrawList& l, std::string_view sprite, ImVec2 min, ImVec2 max,
                         unsigned color) {
    const ImU32 col = color;
    const std::string s = Lower(sprite);
    const float w = max.x - min.x, h = max.y - min.y;
    const ImVec2 c{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    const float r = std::min(w, h) * 0.5f;
    // An empty or inverted rect draws nothing, so every size below is worked out from positive
    // sides.
    if (w <= 0 || h <= 0) return;

    if (s == "rect") {
        l.AddRectFilled(min, max, col);
    } else if (s == "circle") {
        l.AddCircleFilled(c, r, col, 40);
    } else if (s == "ring") {
        // The stroke is centred on its radius, so 0.88 r with a width of 0.18 r covers 0.79 r to
        // 0.97 r and stays inside the rect.
        l.AddCircle(c, r * 0.88f, col, 40, std::max(2.0f, r * 0.18f));
    } else if (s == "panel") {
        const float rounding = Rounding(min, max);
        l.AddRectFilled(min, max, col, rounding);
        l.AddRect(min, max, Shade(col, 0.7f), rounding, 0, std::max(2.0f, r * 0.04f));
    } else if (s == "lock") {
        // Only the local corners shrink. The square keeps the rect's centre, so c still holds.
        Square(min, max);
        const float side = max.x - min.x;
        // Shackle, then the body over its feet.
        const ImVec2 sc{c.x, min.y + side * 0.42f};
        // With y downward, the angles from PI to 2 PI trace the upper half of the circle.
        l.PathArcTo(sc, side * 0.24f, PI, 2 * PI, 20);
        l.PathStroke(col, 0, side * 0.1f);
        // The legs run down to 0.5 of the side while the body starts at 0.46, so no gap shows
        // between them.
        l.AddLine({sc.x - side * 0.24f, sc.y}, {sc.x - side * 0.24f, min.y + side * 0.5f}, col,
                  side * 0.1f);
        l.AddLine({sc.x + side * 0.24f, sc.y}, {sc.x + side * 0.24f, min.y + side * 0.5f}, col,
                  side * 0.1f);
        const ImVec2 bmin = Lerp(min, max, 0.12f, 0.46f), bmax = Lerp(min, max, 0.88f, 0.96f);
        l.AddRectFilled(bmin, bmax, col, side * 0.1f);
        l.AddCircleFilled({c.x, min.y + side * 0.66f}, side * 0.07f, Shade(col, 0.45f), 12);
        // The keyhole's slot begins inside its round top, which reaches down to 0.73, so the two
        // read as one hole.
        l.AddRectFilled({c.x - side * 0.025f, min.y + side * 0.68f},
                        {c.x + side * 0.025f, min.y + side * 0.82f}, Shade(col, 0.45f));
    } else if (s == "coin") {
        l.AddCircleFilled(c, r, col, 32);
        l.AddCircle(c, r * 0.72f, Shade(col, 0.75f), 32, std::max(1.5f, r * 0.12f));
        l.AddCircleFilled({c.x - r * 0.25f, c.y - r * 0.3f}, r * 0.16f,
                          WithAlpha(IM_COL32_WHITE, 0.55f), 12);
    } else if (s == "heart") {
        const float k = r * 0.52f;
        // The lobes sit 0.9 k either side of the centre with radius k, so they overlap in the
        // middle and reach out to 1.9 k, just under r.
        l.AddCircleFilled({c.x - k * 0.9f, c.y - k * 0.45f}, k, col, 24);
        l.AddCircleFilled({c.x + k * 0.9f, c.y - k * 0.45f}, k, col, 24);
        // At this height the lobes are about 1.87 k wide to each side, so corners at 1.86 k carry
        // their curve on into the point without a step.
        l.AddTriangleFilled({c.x - k * 1.86f, c.y - k * 0.2f}, {c.x + k * 1.86f, c.y - k * 0.2f},
                            {c.x, c.y + r * 0.95f}, col);
    } else if (s == "bolt") {
        Square(min, max);
        const ImVec2 a = Lerp(min, max, 0.62f, 0.0f), b = Lerp(min, max, 0.18f, 0.58f),
                     d = Lerp(min, max, 0.48f, 0.58f), e = Lerp(min, max, 0.36f, 1.0f),
                     f = Lerp(min, max, 0.84f, 0.4f), g = Lerp(min, max, 0.54f, 0.4f);
        // The outline a, b, d, e, f, g is concave at d and g, so it is cut into four triangles
        // rather than filled as one convex polygon.
        l.AddTriangleFilled(a, b, d, col);
        l.AddTriangleFilled(a, d, g, col);
        l.AddTriangleFilled(g, f, e, col);
        l.AddTriangleFilled(g, e, d, col);
    } else if (s == "speed") {
        Square(min, max);
        const float t = (max.x - min.x) * 0.14f;
        // Two chevrons pointing right, each 0.36 wide: the first has its tip at 0.48, where the
        // second one's open ends start.
        for (const float x0 : {0.12f, 0.48f}) {
            const ImVec2 p[3] = {Lerp(min, max, x0, 0.18f), Lerp(min, max, x0 + 0.36f, 0.5f),
                                 Lerp(min, max, x0, 0.82f)};
            l.AddPolyline(p, 3, col, 0, t);
        }
    } else if (s == "crosshair") {
        const float t = std::max(2.0f, r * 0.1f);
        l.AddCircle(c, r * 0.7f, col, 40, t);
        // The arms run from 0.35 r to r, crossing the ring at 0.7 r and leaving the middle clear
        // for the dot.
        l.AddLine({c.x - r, c.y}, {c.x - r * 0.35f, c.y}, col, t);
        l.AddLine({c.x + r * 0.35f, c.y}, {c.x + r, c.y}, col, t);
        l.AddLine({c.x, c.y - r}, {c.x, c.y - r * 0.35f}, col, t);
        l.AddLine({c.x, c.y + r * 0.35f}, {c.x, c.y + r}, col, t);
        l.AddCircleFilled(c, t, col, 12);
    } else if (s == "arrow") {
        // Points down, at whatever the tutorial wants pressed.
        l.AddRectFilled(Lerp(min, max, 0.35f, 0.0f), Lerp(min, max, 0.65f, 0.55f), col, w * 0.05f);
        l.AddTriangleFilled(Lerp(min, max, 0.05f, 0.5f), Lerp(min, max, 0.95f, 0.5f),
                            Lerp(min, max, 0.5f, 1.0f), col);
    } else if (s == "star") {
        Star(l, c, r, col);
    } else if (s == "tag") {
        // A price tag: a rounded body with a pointed left end and a punched hole.
        const float point = std::min(w * 0.22f, h * 0.5f);
        l.AddRectFilled({min.x + point, min.y}, max, col, Rounding(min, max) * 0.6f,
                        ImDrawFlags_RoundCornersRight);
        // The tip's base lies one pixel inside the body, so the two overlap and no seam shows
        // between their edges.
        l.AddTriangleFilled({min.x + point + 1, min.y}, {min.x + point + 1, max.y}, {min.x, c.y},
                            col);
        l.AddCircleFilled({min.x + point * 0.85f, c.y}, h * 0.1f, Shade(col, 0.6f), 12);
    } else if (s == "plus") {
        Square(min, max);
        l.AddRectFilled(Lerp(min, max, 0.36f, 0.08f), Lerp(min, max, 0.64f, 0.92f), col, r * 0.08f);
        l.AddRectFilled(Lerp(min, max, 0.08f, 0.36f), Lerp(min, max, 0.92f, 0.64f), col, r * 0.08f);
    } else if (s == "check") {
        Square(min, max);
        const ImVec2 p[3] = {Lerp(min, max, 0.15f, 0.55f), Lerp(min, max, 0.42f, 0.8f),
                             Lerp(min, max, 0.88f, 0.22f)};
        l.AddPolyline(p, 3, col, 0, (max.x - min.x) * 0.14f);
    } else if (s == "rocket") {
        Square(min, max);
        l.AddRectFilled(Lerp(min, max, 0.36f, 0.25f), Lerp(min, max, 0.64f, 0.8f), col);
        // The nose starts at 0.26, just below the body's top at 0.25, to close the joint.
        l.AddTriangleFilled(Lerp(min, max, 0.36f, 0.26f), Lerp(min, max, 0.64f, 0.26f),
                            Lerp(min, max, 0.5f, 0.02f), col);
        l.AddTriangleFilled(Lerp(min, max, 0.36f, 0.55f), Lerp(min, max, 0.36f, 0.85f),
                            Lerp(min, max, 0.16f, 0.9f), Shade(col, 0.75f));
        l.AddTriangleFilled(Lerp(min, max, 0.64f, 0.55f), Lerp(min, max, 0.84f, 0.9f),
                            Lerp(min, max, 0.64f, 0.85f), Shade(col, 0.75f));
        l.AddTriangleFilled(Lerp(min, max, 0.4f, 0.82f), Lerp(min, max, 0.6f, 0.82f),
                            Lerp(min, max, 0.5f, 1.0f), IM_COL32(255, 150, 40, 255));
    } else if (s == "grenade") {
        l.AddCircleFilled({c.x, c.y + r * 0.12f}, r * 0.78f, col, 28);
        // The body's top is at 0.66 r above the centre, so a cap ending at 0.55 r is sunk a little
        // into it.
        l.AddRectFilled({c.x - r * 0.22f, c.y - r * 0.95f}, {c.x + r * 0.22f, c.y - r * 0.55f},
                        Shade(col, 0.7f), r * 0.05f);
    } else if (s == "gear") {
        Gear(l, c, r, col);
    } else {
        l.AddRectFilled(min, max, col, Rounding(min, max));
    }
}

}  // namespace lf
