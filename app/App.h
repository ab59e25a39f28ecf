#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "app/InputBridge.h"
#include "app/InputScript.h"
#include "app/LogOverlay.h"

namespace lf {

class Engine;
class ImGuiLayer;
class RenderTarget;
class SceneRenderer;
class WidgetRenderer;
class Window;
struct DrawnWidget;
struct DrawnRenderer;

// One run of the game: the engine with the saved progress, then either a headless
// loop of fixed frames or the window's loop of input, tick, draw and swap.
class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The process exit code: 0, 1 for no usable OpenGL 3.3 or an unwritable
    // screenshot, 2 for a build index that is not in the build list.
    int Run();

    // The content folder: --content, $LIMBFORGE_CONTENT, ./content, or next to the binary.
    static std::string FindContentRoot(const std::string& requested, const std::string& exePath);
    // Where analytics records go: next to a --save file, else the default outbox.
    static std::string OutboxPathFor(const std::string& savePath);

    void SetExecutablePath(std::string path) { _exePath = std::move(path); }

private:
    bool StartEngine(int width, int height, std::string& error);
    // Script steps due now, through the input bridge (headless) or the SDL queue.
    void FeedScript(bool pushToSdl);
    void Tick(float dt);
    void Say(const std::string& line);
    int RunHeadless();
    int RunWindowed();
    // The --dump file, if asked for; false (and the line said) when it cannot be written.
    bool WriteDump();
    bool WriteLayout(const std::vector<DrawnWidget>& widgets,
                     const std::vector<DrawnRenderer>& renderers, int width, int height,
                     const std::vector<std::string>& log);

    AppOptions _options;
    std::string _exePath;
    std::unique_ptr<Engine> _engine;
    InputBridge _bridge;
    std::optional<InputScript> _script;
    FrameStats _stats;
    LogOverlay _logOverlay;
    int _frame = 0;
};

}  // namespace lf
