#pragma once

struct SDL_Window;
struct ImFont;
union SDL_Event;

namespace lf {

// Dear ImGui set up for drawing in framebuffer pixels, with a bold font baked large
// enough for thumb-sized buttons. The widgets themselves are drawn by WidgetRenderer.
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

private:
    static constexpr float FONT_BAKE_SIZE = 40.0f;
    bool _ok = false;
    ImFont* _font = nullptr;
};

}  // namespace lf
