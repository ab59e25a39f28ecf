#pragma once

#include <cstdint>
#include <random>

namespace lf {

// Seedable uniform random numbers, one generator per engine.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : _generator(seed) {}
    void Seed(std::uint32_t seed) { _generator.seed(seed); }

    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform in [min, max); returns min when the range is empty.
    int Range(int min, int max);
    // Uniform in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 _generator;
};

}  // namespace lf
