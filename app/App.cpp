/*
 * Brings up the engine with its services and first scene, runs it either without a window in fixed
 * steps or in an SDL and OpenGL window, and writes whatever layout, screenshot and dump the
 * options ask for. StartEngine has to come before Say and Tick, because both go through _engine.
 * In either mode the viewport is set before scripted input is fed, and input is fed before the
 * tick that should see it. _frame counts finished ticks and so decides which script steps are due.
 * The dump reads the live scene, so it is written before the engine is released.
 */
#include "app/App.h"

#include <GL/glew.h>
#include <SDL.h>
#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "app/ImGuiLayer.h"
#include "app/LimbIcons.h"
#include "app/OutputFile.h"
#include "app/PngFile.h"
#include "app/RenderTarget.h"
#include "app/SceneDump.h"
#include "app/SceneRenderer.h"
#include "app/WidgetRenderer.h"
#include "app/Window.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/JsonWriter.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/Calendar.h"
#include "engine/storage/KeyValueStore.h"

namespace lf {
namespace {

constexpr float FIXED_DT = 1.0f / 60.0f;
constexpr int DEFAULT_FPS = 60;

// The error_code overload turns a missing or unreadable path into false instead of an exception,
// so callers can probe folders that may not exist.
bool HasBuildList(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "build.json", ec);
}

const char* KindName(GraphicKind k) {
    switch (k) {
        case GraphicKind::Image:
            return "Image";
        case GraphicKind::Text:
            return "Text";
        case GraphicKind::Button:
            return "Button";
        case GraphicKind::Slider:
            return "Slider";
    }
    // Reached only by a value outside the cases above; the layout file then still gets a string.
    return "?";
}

void Numbers(JsonWriter& out, std::initializer_list<float> numbers) {
    out.BeginArray();
    for (float n : numbers) out.Value(n);
    out.EndArray();
}

// Layout rects use image coordinates, top-left origin, like the screenshot's pixels.
void ImageRect(JsonWriter& out, Rect r, int height) {
    Numbers(out, {r.x, static_cast<float>(height) - (r.y + r.height), r.width, r.height});
}

void Rgba(JsonWriter& out, Color c) { Numbers(out, {c.r, c.g, c.b, c.a}); }

}  // namespace

App::App(AppOptions options) : _options(std::move(options)) {}

// Defined here rather than in the header because unique_ptr<Engine> needs the complete Engine type
// to delete it, and the header only forward-declares it.
App::~App() = default;

std::string App::FindContentRoot(const std::string& requested, const std::string& exePath) {
    // An explicit folder, like a non-empty environment variable below, is returned without looking
    // for build.json. StartEngine makes that check later and only logs a line, so a wrong folder
    // is not silently replaced by another one.
    if (!requested.empty()) return requested;
    if (const char* env = std::getenv("LIMBFORGE_CONTENT"); env && *env) return env;
    if (HasBuildList("content")) return "content";
    // build/<preset>/app/limbforge sits three folders below the source root.
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::absolute(exePath, ec).parent_path();
    // Tries the binary's own folder and up to four parents. For /src/build/dev/app/limbforge the
    // candidates are app, dev, build and then src, so /src/content is found on the fourth pass.
    // The root folder is its own parent, which is what the break below tests for.
    for (int up = 0; up < 5 && !dir.empty(); ++up, dir = dir.parent_path()) {
        if (HasBuildList(dir / "content")) return (dir / "content").string();
        if (dir == dir.parent_path()) break;
    }
    return "content";
}

// Keeps the outbox beside its save file, so runs with differently named saves do not share one:
// /tmp/run1.db gives /tmp/run1-analytics.db. Only the last extension is dropped from the name.
std::string App::OutboxPathFor(const std::string& savePath) {
    if (savePath.empty()) return AnalyticsClient::DefaultOutboxPath();
    const std::filesystem::path p(savePath);
    return (p.parent_path() / (p.stem().string() + "-analytics.db")).string();
}

void App::Say(const std::string& line) { _engine->GetLog().Write(line); }

// Returns false with a reason in error for a script that does not load or a requested scene
// outside the build list; both callers then print the usage text and exit with 2. A missing
// build.json or a scene that fails to load is only logged.
bool App::StartEngine(int width, int height, std::string& error) {
    EngineOptions eo;
    eo.contentRoot = FindContentRoot(_options.contentRoot, _exePath);
    // A counted run steps fixed frames; a fixed seed makes it replay the same
    // game, so its screenshots and checks repeat exactly.
    eo.seed = _options.frames > 0 ? 1u : static_cast<std::uint32_t>(SDL_GetPerformanceCounter());
    eo.echoLog = true;
    _engine = std::make_unique<Engine>(eo);
    Engine& engine = *_engine;
    if (!HasBuildList(eo.contentRoot))
        Say("content folder \"" + eo.contentRoot + "\" has no build.json; starting with nothing");
    engine.GetTime().SetTargetFrameRate(DEFAULT_FPS);

    // Progress first: the boot scene reads it while it loads. These three the
    // engine never makes up; the rest it makes on first use.
    const std::string save = _options.savePath.empty() ? DefaultProgressPath() : _options.savePath;
    const KeyValueStore& store = engine.Provide(KeyValueStore::OpenFile(save, engine.GetLog()));
    // Nothing goes beside a save path that could not be used (a device, a folder,
    // ":memory:"); the analytics bookkeeping is in memory with the progress anyway.
    engine.Provide(store.IsPersistent()
                       ? AnalyticsClient::OpenFile(OutboxPathFor(_options.savePath), engine.GetLog())
                       : AnalyticsClient::InMemory(engine.GetLog()))
        .SetEndpoint(AnalyticsClient::EndpointFromSettings(engine.GetLog()).value_or(""));
    engine.Provide(std::make_unique<Calendar>());  // the system clock and the device locale
    // The size is set before the first scene loads, so code that reads Screen during loading gets
    // this run's size.
    engine.Get<Screen>().SetSize(width, height);
    engine.Get<Input>();

    if (!_options.scriptPath.empty()) {
        std::string why;
        _script = InputScript::Load(_options.scriptPath, why);
        if (!_script) {
            error = why;
            return false;
        }
    }

    SceneManager& scenes = engine.Get<SceneManager>();
    const int index = _options.scene >= 0 ? _options.scene : 0;
    // The range is checked only for a scene that was asked for. With an empty build list, --scene
    // 0 fails because 0 >= 0, while a run without --scene goes on and gets the empty scene made
    // below.
    if (_options.scene >= 0 && index >= scenes.SceneCountInBuildSettings()) {
        error = "--scene " + std::to_string(index) + ": the build list has " +
                std::to_string(scenes.SceneCountInBuildSettings()) + " scenes";
        return false;
    }
    if (scenes.SceneCountInBuildSettings() > 0) {
        if (auto loaded = scenes.LoadNow(index); !loaded) Say(loaded.Error());
    }
    // A scene that failed to load still leaves a window to show the log in.
    if (!engine.ActiveScene()) engine.CreateScene("Empty");
    return true;
}

// Has to run before Tick, since it looks up steps by the number of ticks already done: the first
// call asks for frame 0. It also needs the viewport set, because ToWindow turns script positions
// into window positions that the bridge converts back. Pushed events are copied into SDL's queue
// and polled in the same pass of the window loop; headless has no such loop, so the bridge gets
// them directly.
void App::FeedScript(bool pushToSdl) {
    if (!_script) return;
    auto toWindow = [this](Vector2 p) { return _bridge.ToWindow(p); };
    auto say = [this](const std::string& line) { Say(line); };
    for (SDL_Event& e : _script->EventsFor(_frame, _engine->ActiveScene(), toWindow, say)) {
        if (pushToSdl)
            SDL_PushEvent(&e);
        else
            _bridge.Handle(e, _engine->Get<Input>());
    }
}

void App::Tick(float dt) {
    _engine->Tick(dt);
    ++_frame;
}

// The summary is printed after either mode has ended, and only if at least one frame was measured,
// so a start that failed prints none.
int App::Run() {
    const int exit = _options.headless ? RunHeadless() : RunWindowed();
    if (_options.stats && _stats.Count() > 0)
        std::printf("limbforge: %s\n", _stats.Summary().c_str());
    return exit;
}

int App::RunHeadless() {
    std::string error;
    if (!StartEngine(_options.width, _options.height, error)) {
        std::fprintf(stderr, "limbforge: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    // There is no window to scale from, so window and drawable pixels are one to one.
    _bridge.SetViewport(1, 1, _options.height, _options.width);
    for (int i = 0; i < _options.frames; ++i) {
        FeedScript(false);
        const double t0 = FrameStats::ThreadSeconds();
        Tick(FIXED_DT);
        // Nothing is drawn here, so the draw time is zero and the summary's total is the tick
        // alone.
        _stats.Add(FrameStats::ThreadSeconds() - t0, 0);
    }
    if (!_options.layoutPath.empty()) {
        // Headless draws nothing, but the widget rectangles are still the engine's.
        std::vector<DrawnWidget> widgets;
        WidgetRenderer::Record(*_engine->ActiveScene(), widgets);
        if (!WriteLayout(widgets, {}, _options.width, _options.height, {})) return 1;
    }
    const int exitCode = WriteDump() ? 0 : 1;
    // The layout and the dump above both dereference the active scene, so the engine has to
    // outlive them.
    _engine.reset();
    return exitCode;
}

// A screenshot run uses this same loop with a hidden window and draws into its own framebuffer;
// SDL and the window are still needed for the GL context. Until StartEngine succeeds there is no
// engine log, so failures go to stderr.
int App::RunWindowed() {
    const bool offscreen = !_options.screenshotPath.empty();
    WindowOptions wo;
    wo.width = _options.width;
    wo.height = _options.height;
    wo.hidden = offscreen;
    std::string error;
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "limbforge: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    std::unique_ptr<Window> window = Window::Open(wo, error);
    if (!window) {
        std::fprintf(stderr, "limbforge: %s\n", error.c_str());
        SDL_Quit();
        return 1;
    }
    int width = 0, height = 0;
    if (offscreen) {
        // Screenshots are the asked size whatever the window manager made of the window.
        width = _options.width;
        height = _options.height;
    } else {
        // The drawable can have more pixels than the window size asked for, as on a high-density
        // display, so it is queried rather than assumed.
        window->DrawableSize(width, height);
    }
    if (!StartEngine(width, height, error)) {
        std::fprintf(stderr, "limbforge: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    Say("window: " + window->Description());

    int exitCode = 0;
    {
        // The drawing objects live in an inner block so that they are destroyed before
        // window.reset() below. Destructors that delete GL objects need the context to be current
        // still.
        ImGuiLayer imgui(window->Handle(), window->GlContext());
        SceneRenderer scene;
        WidgetRenderer widgets(imgui.Font(), imgui.FontBakeSize());
        if (!imgui.FontProblem().empty()) Say(imgui.FontProblem());
        RenderTarget target;
        LimbIcons icons;
        const Scene* iconScene = nullptr;
        int iconSceneIndex = -1;
        // An empty error here means that scene.Init was not the part that failed, so the message
        // falls back to naming the ImGui backends.
        if (!imgui.Ok() || !scene.Init(error)) {
            std::fprintf(stderr, "limbforge: cannot set up drawing: %s\n",
                         error.empty() ? "ImGui backends failed" : error.c_str());
            _engine.reset();
            return 1;
        }
        if (offscreen && !target.Resize(width, height)) {
            std::fprintf(stderr, "limbforge: cannot make a %dx%d offscreen framebuffer\n", width,
                         height);
            _engine.reset();
            return 1;
        }
        const bool fixedStep = _options.frames > 0;
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        bool running = true;
        std::vector<DrawnWidget> drawnWidgets;
        std::vector<DrawnRenderer> drawnRenderers;
        while (running) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            if (!offscreen) window->DrawableSize(width, height);
            int winW = 0, winH = 0;
            window->Size(winW, winH);
            // Offscreen input is already in target pixels, and a window can report a zero size,
            // which would divide by zero below. Both cases fall back to a scale of 1. Otherwise a
            // 1080 pixel wide drawable in a 540 wide window gives a scale of 2.
            if (offscreen || winW <= 0 || winH <= 0) {
                winW = width;
                winH = height;
            }
            _bridge.SetViewport(static_cast<float>(width) / static_cast<float>(winW),
                                static_cast<float>(height) / static_cast<float>(winH), height,
                                width);
            _engine->Get<Screen>().SetSize(width, height);

            FeedScript(true);
            SDL_Event e;
            Input& input = _engine->Get<Input>();
            while (SDL_PollEvent(&e)) {
                // Quitting does not leave the loop at once: the remaining events are handled and
                // this pass still ticks before the condition is tested again.
                if (e.type == SDL_QUIT) running = false;
                // Key repeats are ignored, or holding F1 would flicker the overlay. The key is
                // still passed on to ImGui and the bridge.
                if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F1 &&
                    !e.key.repeat)
                    _logOverlay.Toggle();
                imgui.ProcessEvent(e);
                _bridge.Handle(e, input);
            }

            // The overlay is timed by the real clock, not by dt, so its timing does not follow the
            // fixed step of a counted run.
            const double now = static_cast<double>(frameStart) / freq;
            const float dt =
                fixedStep ? FIXED_DT
                          : static_cast<float>(static_cast<double>(frameStart - last) / freq);
            last = frameStart;

            const double t0 = FrameStats::ThreadSeconds();
            Tick(dt);
            const double t1 = FrameStats::ThreadSeconds();

            // Tick has already raised _frame, so with --frames 600 this becomes true on the 600th
            // pass.
            const bool lastFrame = _options.frames > 0 && _frame >= _options.frames;
            // Tests reach a late moment of a level without drawing their way there.
            if (_frame < _options.drawFrom && !lastFrame) continue;
            const bool record = lastFrame && !_options.layoutPath.empty();
            drawnWidgets.clear();
            drawnRenderers.clear();
            Scene* active = _engine->ActiveScene();
            const int activeIndex = _engine->Get<SceneManager>().ActiveSceneBuildIndex();
            // Icons are baked again when the active scene changes. The build index is compared as
            // well as the pointer, because a new scene can be allocated at the address of a freed
            // one. The bake falls between t1 and t2, so its cost shows up in that frame's draw
            // time.
            if (active && (active != iconScene || activeIndex != iconSceneIndex)) {
                const double bakeStart = FrameStats::ThreadSeconds();
                icons.Bake(*active, scene, widgets);
                if (_options.stats && icons.Count() > 0)
                    std::printf("limbforge: %zu limb icons drawn in %.1f ms\n", icons.Count(),
                                (FrameStats::ThreadSeconds() - bakeStart) * 1000);
                iconScene = active;
                iconSceneIndex = activeIndex;
            }
            scene.Collect(*_engine, width, height, record ? &drawnRenderers : nullptr);
            // The draw lists used below belong to the current ImGui frame, so it has to begin
            // first. Widgets go into the background list and the log into the foreground list,
            // which keeps the log on top.
            imgui.BeginFrame(width, height, dt);
            if (active)
                widgets.Draw(*active, *ImGui::GetBackgroundDrawList(), height,
                             record ? &drawnWidgets : nullptr);
            _logOverlay.Update(_engine->GetLog(), now);
            _logOverlay.Draw(*ImGui::GetForegroundDrawList(), imgui.Font(), width, height, now);
            imgui.EndFrame();
            const double t2 = FrameStats::ThreadSeconds();

            if (offscreen) target.Bind();
            // The scene is submitted before ImGui so that widgets and log are painted over it.
            scene.Submit(width, height);
            imgui.Submit();
            const double t3 = FrameStats::ThreadSeconds();
            _stats.Add(t1 - t0, t2 - t1, t3 - t2, scene.ShadowPassSeconds());
            // Prints a rolling window, not the whole run: at 600 measured frames the summary
            // starts at index 300 and covers the latest 300.
            if (_options.stats && !fixedStep && _stats.Count() % 300 == 0)
                std::printf("limbforge: %s\n", _stats.Summary(_stats.Count() - 300).c_str());

            if (lastFrame) {
                running = false;
                if (record && !WriteLayout(drawnWidgets, drawnRenderers, width, height,
                                           _logOverlay.Shown(now)))
                    exitCode = 1;
                // The pixels are read while the offscreen target is still bound; the default
                // framebuffer comes back only after this block.
                if (offscreen) {
                    if (PngFile::WriteRgba(_options.screenshotPath, width, height,
                                           target.ReadPixels())) {
                        Say("screenshot: " + _options.screenshotPath);
                    } else {
                        Say("cannot write the screenshot " + _options.screenshotPath);
                        exitCode = 1;
                    }
                }
            }
            if (offscreen) {
                RenderTarget::BindDefault();
                continue;
            }
            window->Swap();
            // Sleep off the rest of the frame at the engine's target rate.
            const int fps = _engine->GetTime().TargetFrameRate() > 0
                                ? _engine->GetTime().TargetFrameRate()
                                : DEFAULT_FPS;
            const double budget = 1.0 / fps;
            // Sleeps coarsely, then yields in short turns, since SDL_Delay may overshoot. At 60
            // fps the budget is about 16.67 ms: with 10 ms spent, 6.67 remain, less a 1 ms margin
            // is 5.67, cut to a 5 ms delay. The last 1.67 ms are under the 2 ms limit and pass in
            // zero delays.
            for (;;) {
                const double spent =
                    static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
                if (spent >= budget) break;
                if (budget - spent > 0.002)
                    SDL_Delay(static_cast<Uint32>((budget - spent - 0.001) * 1000));
                else
                    SDL_Delay(0);
            }
        }
        if (!WriteDump()) exitCode = 1;
        // The scene's components may still hold GL-free state only; drop it before GL goes.
        _engine.reset();
    }
    window.reset();
    SDL_Quit();
    return exitCode;
}

bool App::WriteDump() {
    // Having nothing to write counts as success, so callers can turn false straight into exit code
    // 1.
    if (_options.dumpPath.empty() || !_engine->ActiveScene()) return true;
    if (SceneDump::Write(*_engine->ActiveScene(), _options.dumpPath)) return true;
    std::fprintf(stderr, "limbforge: cannot write the dump file %s\n", _options.dumpPath.c_str());
    return false;
}

// Writes one JSON object with screen, log, widgets and renderers. The arrays are present even when
// empty, as renderers and log are in a headless run, so a reader finds the same keys in both
// modes.
bool App::WriteLayout(const std::vector<DrawnWidget>& widgets,
                      const std::vector<DrawnRenderer>& renderers, int width, int height,
                      const std::vector<std::string>& log) {
    JsonWriter out;
    out.BeginObject();
    out.Key("screen").BeginArray().Value(width).Value(height).EndArray();
    out.Key("log").BeginArray();
    for (const std::string& line : log) out.Value(line);
    out.EndArray();
    out.Key("widgets").BeginArray();
    for (const DrawnWidget& w : widgets) {
        out.BeginObject().Key("path").Value(w.path).Key("kind").Value(KindName(w.kind));
        ImageRect(out.Key("rect"), w.screenRect, height);
        Rgba(out.Key("color"), w.color);
        out.Key("clickable").Value(w.clickable).Key("text").Value(w.text);
        out.Key("sprite").Value(w.sprite).Key("fill").Value(w.fill);
        if (w.kind == GraphicKind::Text) ImageRect(out.Key("ink"), w.ink, height);
        out.Key("icon").Value(w.icon).EndObject();
    }
    out.EndArray();
    out.Key("renderers").BeginArray();
    for (const DrawnRenderer& r : renderers) {
        out.BeginObject().Key("path").Value(r.path).Key("shape").Value(r.shape);
        ImageRect(out.Key("rect"), r.screenRect, height);
        // A point has no height to subtract, so only y is flipped: at height 960, a center y of
        // 400 becomes 560.
        Numbers(out.Key("center"),
                {r.screenCenter.x, static_cast<float>(height) - r.screenCenter.y});
        Rgba(out.Key("color"), r.color);
        out.Key("onScreen").Value(r.onScreen).EndObject();
    }
    out.EndArray();
    out.EndObject();
    if (!WriteOutputFile(_options.layoutPath, out.Text() + "\n")) {
        Say("cannot write the layout file " + _options.layoutPath);
        return false;
    }
    return true;
}

}  // namespace lf
