#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace lf {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool hidden = false;  // offscreen runs (screenshots) draw into a framebuffer object
    std::string title = "Limbforge";
};

// The SDL2 window and its OpenGL 3.3 core context.
class Window {
public:
    // Null with the one-line reason when there is no display or no GL 3.3 core.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return _window; }
    void* GlContext() const { return _context; }
    // Size in screen points (mouse coordinates) and in framebuffer pixels (high DPI).
    void Size(int& width, int& height) const;
    void DrawableSize(int& width, int& height) const;
    void Swap();
    // "OpenGL 4.5 (Core Profile) Mesa ..., llvmpipe": for the log.
    const std::string& Description() const { return _description; }

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::string _description;
};

}  // namespace lf
