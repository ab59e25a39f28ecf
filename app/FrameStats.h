#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lf {

// CPU time of the main thread per frame, split into the engine tick and the draw
// submission. Thread CPU time leaves out the GL driver's worker threads and any
// wait in the swap.
class FrameStats {
public:
    // Seconds of this thread's CPU time since some fixed point.
    static double ThreadSeconds();

    void Add(double tickSeconds, double drawSeconds);
    std::size_t Count() const { return _tick.size(); }
    // "frames 600: tick+draw mean 0.41 ms, median 0.39, p95 0.55, max 1.20 (tick 0.30, draw 0.11)"
    std::string Summary() const;
    std::string Summary(std::size_t fromFrame) const;

private:
    std::vector<double> _tick;
    std::vector<double> _draw;
};

}  // namespace lf
