/*
 * Sets up the Dear ImGui context with its SDL2 and OpenGL3 backends, finds a font, and drives
 * ImGui through each frame. A frame runs BeginFrame, then EndFrame, which closes the draw lists,
 * then Submit, which draws them. The constructor tries the font files in order and falls back to
 * the built-in font, leaving a message in _fontProblem.
 */
#include "app/ImGuiLayer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace lf {
namespace {

// Debian's fonts-dejavu-core; without it the built-in font is used, scaled.
constexpr const char* FONT_PATHS[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
};

}  // namespace

ImGuiLayer::ImGuiLayer(SDL_Window* window, void* glContext) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the player's files
    io.LogFilename = nullptr;
    // LIMBFORGE_FONT names another font file to use instead.
    const char* chosen = std::getenv("LIMBFORGE_FONT");
    std::vector<std::string> paths;
    if (chosen && *chosen)
        paths.emplace_back(chosen);
    else
        paths.assign(std::begin(FONT_PATHS), std::end(FONT_PATHS));
    for (const std::string& path : paths) {
        std::error_code ec;
        // The error_code overload reports a bad path as false instead of throwing, so the next
        // path gets its turn.
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        _font = io.Fonts->AddFontFromFileTTF(path.c_str(), FONT_BAKE_SIZE);
        if (_font) break;
    }
    if (!_font) {
        _fontProblem = "font " + paths.front() + " not found" +
                       (chosen && *chosen ? "" : " (Debian package fonts-dejavu-core)") +
                       "; using the built-in font";
        ImFontConfig config;
        config.SizePixels = FONT_BAKE_SIZE;
        _font = io.Fonts->AddFontDefault(&config);
    }
    _ok = ImGui_ImplSDL2_InitForOpenGL(window, glContext) && ImGui_ImplOpenGL3_Init("#version 330");
}

ImGuiLayer::~ImGuiLayer() {
    if (_ok) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    // The backends keep their data in the context, so it goes last.
    ImGui::DestroyContext();
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void ImGuiLayer::BeginFrame(int drawableWidth, int drawableHeight, float dt) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The engine lays widgets out in framebuffer pixels, so ImGui works in them too.
    ImGuiIO& io = ImGui::GetIO();
    // The SDL2 backend has just set the size from the window, in points; this must come after it
    // and before ImGui::NewFrame, which reads these values.
    io.DisplaySize = ImVec2(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui needs a time step above zero, so a dt of 0 counts as 1/60 s.
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() { ImGui::Render(); }

void ImGuiLayer::Submit() { ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData()); }

}  // namespace lf
