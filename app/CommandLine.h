#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lf {

// What the player (or a test) asked for on the command line.
struct AppOptions {
    std::string savePath;        // empty: the default progress file
    std::string contentRoot;     // empty: found next to the working folder or the binary
    int scene = -1;              // build index to open; -1: the boot scene
    bool headless = false;       // no window, fixed 1/60 s frames
    int frames = -1;             // frames to run; -1: until the window closes
    int drawFrom = 0;            // frames before this one tick without being drawn
    std::string screenshotPath;  // PNG of the last frame
    std::string scriptPath;      // scripted input, one step a line
    std::string layoutPath;      // JSON of widget and renderer rectangles at the last frame
    std::string dumpPath;        // JSON of the active objects at exit
    bool stats = false;          // per-frame CPU time of tick plus draw submission
    bool help = false;
    int width = 540;
    int height = 960;
};

// Parses argv into options, or gives the one-line reason it cannot.
class CommandLine {
public:
    struct Result {
        std::optional<AppOptions> options;
        std::string error;
    };

    static Result Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace lf
