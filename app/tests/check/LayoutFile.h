#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace lf::check {

// The layout file the game writes with --layout: what it drew on its last frame,
// in image pixels (top-left origin), in drawing order.
struct LayoutWidget {
    std::string path;
    std::string kind;  // Image, Text, Button, Slider
    Rect rect;
    Color color;  // alpha as drawn
    bool clickable = false;
    std::string text;
    std::string sprite;
    float fill = 1;
    Rect ink;           // texts: where the glyphs landed
    bool icon = false;  // images: shown as a rendered picture

    // The path is the name or ends in "/name".
    bool Named(const std::string& name) const;
};

struct LayoutRenderer {
    std::string path;
    std::string shape;
    Rect rect;
    Vector2 center;
    Color color;
    bool onScreen = false;
};

struct LayoutFile {
    int width = 0;
    int height = 0;
    std::vector<LayoutWidget> widgets;
    std::vector<LayoutRenderer> renderers;

    static std::optional<LayoutFile> Load(const std::string& path, std::string& error);
    static std::optional<LayoutFile> Parse(const std::string& text, std::string& error);
    // The first widget drawn with that name or path, or null.
    const LayoutWidget* Find(const std::string& name) const;
};

}  // namespace lf::check
