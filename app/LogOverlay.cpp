/*
 * Copies new lines from the developer log, marks those that read like problems, and draws them
 * upwards from the bottom of the window. Update stamps each line with its arrival time; Shown and
 * Draw compare that with their own now, so all three need the same clock. _seen and _lastSeen
 * remember where the last Update stopped.
 */
#include "app/LogOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/core/Log.h"

namespace lf {

bool LogOverlay::IsProblem(const std::string& line) {
    // An analytics record names the player's event ("fail" is a lost level), not a fault.
    if (line.rfind("analytics: event ", 0) == 0) return false;
    static constexpr std::array<std::string_view, 14> WORDS{
        "cannot",  "can't",    "error", "missing",     "broken",  "not found", "no such",
        "unknown", "expected", "fail",  "moved aside", "invalid", "no scene",  "has no"};
    // WORDS are lower case and match anywhere in the line, so "Failed" counts through "fail".
    std::string lower(line);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (std::string_view w : WORDS)
        if (lower.find(w) != std::string::npos) return true;
    return false;
}

void LogOverlay::Update(const Log& log, double now) {
    const auto& lines = log.Lines();
    // The log keeps a bounded window of lines: once full, count back from the
    // newest to the last one shown.
    std::size_t start = _seen;
    // A log shorter than before has been restarted, so it is read from its first line.
    if (lines.size() < _seen) start = 0;
    if (lines.size() == _seen && !lines.empty() && lines.back() != _lastSeen) {
        // If "c" was shown last and the log now holds c, d, e, this walks back from 3 to 1 and
        // adds d and e. If "c" has dropped out, it reaches 0 and takes every line.
        start = lines.size();
        while (start > 0 && lines[start - 1] != _lastSeen) --start;
    }
    for (std::size_t i = start; i < lines.size(); ++i) {
        _lines.push_back({lines[i], now, IsProblem(lines[i])});
        if (_lines.size() > MAX_LINES) _lines.pop_front();
    }
    _seen = lines.size();
    if (!lines.empty()) _lastSeen = lines.back();
}

std::vector<std::string> LogOverlay::Shown(double now) const {
    std::vector<std::string> out;
    for (const Line& l : _lines)
        if (_pinned || (now - l.shownAt <= SHOW_SECONDS && l.problem)) out.push_back(l.text);
    return out;
}

void LogOverlay::Draw(ImDrawList& list, ImFont* font, int width, int height, double now) const {
    if (!font) return;
    // One 48th of the height, kept between 13 and 22: a height of 960 gives 20, and 480 gives 13.
    const float size = std::clamp(static_cast<float>(height) / 48.0f, 13.0f, 22.0f);
    float y = static_cast<float>(height) - size * 0.6f;
    // Newest first, so the latest line sits lowest and older ones stack above it.
    for (auto it = _lines.rbegin(); it != _lines.rend(); ++it) {
        const double age = now - it->shownAt;
        if (!_pinned && (age > SHOW_SECONDS || !it->problem)) continue;
        // Fades over the last 1.5 seconds: at an age of 7.25, 0.75 / 1.5 gives half strength.
        const float alpha =
            _pinned ? 1.0f : static_cast<float>(std::min(1.0, (SHOW_SECONDS - age) / 1.5));
        const float wrap = static_cast<float>(width) - size;
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, it->text.c_str());
        // Uses the wrapped height, so a long line pushes the older ones further up.
        y -= extent.y + size * 0.3f;
        list.AddRectFilled({size * 0.25f, y - size * 0.15f},
                           {size * 0.75f + extent.x, y + extent.y + size * 0.15f},
                           IM_COL32(20, 24, 40, static_cast<int>(170 * alpha)), size * 0.3f);
        const ImU32 ink = it->problem ? IM_COL32(255, 190, 170, static_cast<int>(255 * alpha))
                                      : IM_COL32(235, 240, 255, static_cast<int>(255 * alpha));
        list.AddText(font, size, {size * 0.5f, y}, ink, it->text.c_str(), nullptr, wrap);
        // Tested after drawing, so the line that crosses the middle is still drawn whole and older
        // ones are left out.
        if (y < static_cast<float>(height) * 0.5f) break;
    }
}

}  // namespace lf
