/*
 * Collects the CPU seconds of each measured frame in four parallel vectors and condenses a range
 * of them into one line of text in milliseconds. Callers take differences of ThreadSeconds
 * readings, pass them to Add once a frame, and ask for a summary when they want one.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <numeric>

namespace lf {

double FrameStats::ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void FrameStats::Add(double tickSeconds, double drawSeconds, double glSeconds,
                     double shadowSeconds) {
    // One entry goes into each vector on every call, because Summary takes the length of _tick and
    // indexes all four with it.
    _tick.push_back(tickSeconds);
    _draw.push_back(drawSeconds);
    _gl.push_back(glSeconds);
    _shadow.push_back(shadowSeconds);
}

std::string FrameStats::Summary() const { return Summary(0); }

std::string FrameStats::Summary(std::size_t fromFrame) const {
    // Leaves early on an empty range, which would otherwise divide by zero and read past the end
    // of an empty sorted vector.
    if (fromFrame >= _tick.size()) return "frames 0";
    std::vector<double> total;
    double tick = 0, draw = 0, gl = 0, shadow = 0;
    for (std::size_t i = fromFrame; i < _tick.size(); ++i) {
        // GL time is kept out of the total, so mean, median, p95 and max cover tick and draw
        // submission only.
        total.push_back(_tick[i] + _draw[i]);
        tick += _tick[i];
        draw += _draw[i];
        gl += _gl[i];
        shadow += _shadow[i];
    }
    const auto n = static_cast<double>(total.size());
    const double mean = std::accumulate(total.begin(), total.end(), 0.0) / n;
    std::vector<double> sorted = total;
    std::sort(sorted.begin(), sorted.end());
    // Picks an existing sample without interpolating. With 10 frames, 0.5 gives index 5, the sixth
    // smallest, and 0.95 gives 9.5, cut to 9, the largest. The min keeps the index inside the
    // vector.
    auto at = [&](double q) {
        return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * n))];
    };
    char line[320];
    std::snprintf(line, sizeof line,
                  "frames %zu: tick+draw submission CPU mean %.3f ms, median %.3f, p95 %.3f, "
                  "max %.3f (tick %.3f, draw submission %.3f); GL calls %.3f ms (shadow pass %.3f)",
                  total.size(), mean * 1e3, at(0.5) * 1e3, at(0.95) * 1e3, sorted.back() * 1e3,
                  tick / n * 1e3, draw / n * 1e3, gl / n * 1e3, shadow / n * 1e3);
    return line;
}

}  // namespace lf
