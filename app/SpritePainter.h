#pragma once

#include <string_view>

struct ImDrawList;
struct ImVec2;

namespace lf {

// The game's sprites are names, drawn here as shapes so no image files are needed:
// "" or "rounded" (the default), "rect", "circle", "ring", "lock", "coin", "heart",
// "bolt", "speed", "crosshair", "arrow", "star", "tag", "panel", "plus", "check",
// "rocket", "grenade", "gear". Unknown names draw the default rounded rect.
class SpritePainter {
public:
    // min/max in ImGui pixels (top-left origin); colour packed as ImGui's ImU32.
    static void Draw(ImDrawList& list, std::string_view sprite, ImVec2 min, ImVec2 max,
                     unsigned color);
    static bool IsKnown(std::string_view sprite);
    // Corner radius used for rounded widgets of this size.
    static float Rounding(ImVec2 min, ImVec2 max);
};

}  // namespace lf
