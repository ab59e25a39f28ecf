#pragma once

#include <deque>
#include <string>
#include <vector>

struct ImDrawList;
struct ImFont;

namespace lf {

class Log;

// The window's log: problem lines of the developer log (a broken content or
// progress file) show at the bottom of the window for a few seconds. F1 shows every
// recent line and keeps them up.
class LogOverlay {
public:
    // Picks up lines written since the last call.
    void Update(const Log& log, double now);
    void Draw(ImDrawList& list, ImFont* font, int width, int height, double now) const;
    void Toggle() { _pinned = !_pinned; }
    // The lines on screen now, oldest first.
    std::vector<std::string> Shown(double now) const;
    // Says something went wrong, rather than reporting progress.
    static bool IsProblem(const std::string& line);

private:
    static constexpr double SHOW_SECONDS = 8.0;
    static constexpr std::size_t MAX_LINES = 24;

    struct Line {
        std::string text;
        double shownAt;
        bool problem;
    };
    std::deque<Line> _lines;
    std::size_t _seen = 0;
    std::string _lastSeen;
    bool _pinned = false;
};

}  // namespace lf
