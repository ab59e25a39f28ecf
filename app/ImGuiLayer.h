#pragma once

#include <string>

struct SDL_Window;
struct ImFont;
union SDL_Event;

namespace lf {

// Dear ImGui set up for drawing in framebuffer pixels, with one bold font baked large
// enough for thumb-sized buttons; outlines for numbers over the world are drawn
// round its glyphs. The widgets themselves are drawn by WidgetRenderer.
class ImGuiLayer {
public:
    ImGuiLayer(SDL_Window* window, void* glContext);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    bool Ok() const { return _ok; }
    void ProcessEvent(const SDL_Event& event);
    void BeginFrame(int drawableWidth, int drawableHeight, float dt);
    // Closes the frame's draw lists (CPU only).
    void EndFrame();
    // Issues the closed frame's GL calls.
    void Submit();
    ImFont* Font() const { return _font; }
    // The size the font was baked at; drawing near it keeps the glyphs sharp.
    float FontBakeSize() const { return FONT_BAKE_SIZE; }
    // One line for the log when the game's font is missing (empty when all is well).
    const std::string& FontProblem() const { return _fontProblem; }

private:
    static constexpr float FONT_BAKE_SIZE = 40.0f;
    bool _ok = false;
    ImFont* _font = nullptr;
    std::string _fontProblem;
};

}  // namespace lf
