#include "app/Window.h"

#include <GL/glew.h>
#include <SDL.h>

namespace lf {
namespace {

bool InitVideo(bool hidden, std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    error = SDL_GetError();
    // An offscreen run without any display can still draw through EGL.
    if (hidden) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        error += std::string("; offscreen: ") + SDL_GetError();
    }
    return false;
}

SDL_Window* CreateWindow(const WindowOptions& o, bool multisample) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    return SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            o.width, o.height, flags);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (!InitVideo(options.hidden, error)) {
        error = "no display for the window: " + error;
        return nullptr;
    }
    // Without a display SDL may fall back to drawing nowhere; a player's window must be seen.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options.hidden && driver &&
        (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
        error = "no display for the window (SDL found only its \"" + std::string(driver) +
                "\" driver); set DISPLAY, or use --headless or --screenshot";
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    // Offscreen frames go to a framebuffer object, which multisampling would not reach.
    const bool multisample = !options.hidden;
    w->_window = CreateWindow(options, multisample);
    if (!w->_window && multisample) w->_window = CreateWindow(options, false);
    if (!w->_window) {
        error = std::string("cannot open an OpenGL 3.3 core window: ") + SDL_GetError();
        return nullptr;
    }
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) {
        error = std::string("OpenGL 3.3 core profile is not available: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->_window, w->_context);
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    // GLEW built for GLX reports a missing GLX display under EGL yet loads the core
    // entry points all the same; anything else is fatal.
#ifdef GLEW_ERROR_NO_GLX_DISPLAY
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
#else
    if (glew != GLEW_OK) {
#endif
        error = std::string("cannot load OpenGL functions: ") +
                reinterpret_cast<const char*>(glewGetErrorString(glew));
        return nullptr;
    }
    glGetError();  // glewInit may leave GL_INVALID_ENUM behind on core profiles
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3) || !glGenVertexArrays) {
        error = "OpenGL 3.3 core profile is not available (got " + std::to_string(major) + "." +
                std::to_string(minor) + ")";
        return nullptr;
    }
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    w->_description =
        std::string("OpenGL ") + (version ? version : "?") + ", " + (renderer ? renderer : "?");
    // The loop paces frames itself; a swap interval would add a second, fighting clock.
    SDL_GL_SetSwapInterval(0);
    return w;
}

Window::~Window() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Size(int& width, int& height) const { SDL_GetWindowSize(_window, &width, &height); }

void Window::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(_window, &width, &height);
}

void Window::Swap() { SDL_GL_SwapWindow(_window); }

}  // namespace lf
