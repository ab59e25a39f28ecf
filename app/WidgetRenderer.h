#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

struct ImDrawList;
struct ImFont;

namespace lf {

class Canvas;
class Graphic;
class Image;
class Scene;
class Slider;
class Text;

// One widget as drawn this frame, for the layout file the tests check pixels against.
struct DrawnWidget {
    std::string path;  // "Canvas/Garage/LegButton"
    GraphicKind kind = GraphicKind::Image;
    Rect screenRect;  // pixels, origin bottom-left
    Color color;      // as drawn, alpha with the groups applied
    bool clickable = false;
    std::string text;
    std::string sprite;  // images
    float fill = 1;      // images: the fill amount; sliders: the normalised value
    Rect ink;            // texts: where the glyphs landed (drawn frames only)
    bool icon = false;   // images: shown as a rendered picture (drawn frames only)
};

// Draws the engine's canvases with Dear ImGui draw lists: images (with their fill
// amount and shape sprites, or a rendered picture), texts (shadowed or outlined),
// buttons (raised, pressed and not-interactable looks), sliders as outlined bars,
// all faded by their canvas groups.
class WidgetRenderer {
public:
    WidgetRenderer(ImFont* font, float fontBakeSize) : _font(font), _fontBakeSize(fontBakeSize) {}

    // Root canvases in drawing order: by sorting order, ties in creation order.
    static std::vector<Canvas*> RootCanvases(const Scene& scene);
    // What would be drawn, without drawing (headless layout files).
    static void Record(const Scene& scene, std::vector<DrawnWidget>& drawn);
    static DrawnWidget Describe(const Graphic& graphic);
    // Every widget of the scene, screenHeight tall; the list is filled when given.
    void Draw(const Scene& scene, ImDrawList& list, int screenHeight,
              std::vector<DrawnWidget>* drawn = nullptr);
    // Images whose sprite is this name show the texture (a GL texture name) over
    // their own shape; 0 forgets it.
    void SetIcon(const std::string& sprite, unsigned texture);

private:
    void DrawImage(const Image& image, ImDrawList& list, float alpha);
    void DrawButton(const class Button& button, ImDrawList& list, float alpha);
    void DrawText(const Text& text, ImDrawList& list, float alpha);
    void DrawSlider(const Slider& slider, ImDrawList& list, float alpha);

    ImFont* _font;
    float _fontBakeSize;
    float _screenHeight = 0;
    DrawnWidget* _record = nullptr;  // the widget being drawn, when the frame is recorded
    std::unordered_map<std::string, unsigned> _icons;
    std::vector<Graphic*> _graphics;  // reused each frame
};

}  // namespace lf
