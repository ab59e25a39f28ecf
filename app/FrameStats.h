#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lf {

// CPU time of the main thread per frame: the engine tick, the draw submission we do
// ourselves (walking the scene into instance lists, building the widgets' draw
// lists) and, apart, the time inside GL calls, which is the driver's own work
// (with Mesa's llvmpipe that includes vertex shading), and within it the sun's
// shadow pass. Thread CPU time leaves out
// the driver's worker threads and any wait in the swap.
class FrameStats {
public:
    // Seconds of this thread's CPU time since some fixed point.
    static double ThreadSeconds();

    void Add(double tickSeconds, double drawSeconds, double glSeconds = 0,
             double shadowSeconds = 0);
    std::size_t Count() const { return _tick.size(); }
    // "frames 600: tick+draw submission CPU mean 0.41 ms, median 0.39, p95 0.55, max 1.20
    // (tick 0.30, draw submission 0.11); GL calls 0.90 ms (shadow pass 0.20)"
    std::string Summary() const;
    std::string Summary(std::size_t fromFrame) const;

private:
    std::vector<double> _tick;
    std::vector<double> _draw;
    std::vector<double> _gl;
    std::vector<double> _shadow;
};

}  // namespace lf
