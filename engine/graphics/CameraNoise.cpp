/*
 * Computes camera shake as a pure function of seed and time, so equal inputs give equal offsets
 * and no state is carried between frames. Each axis is its own Channel, a weighted sum of three
 * sines whose phases come from hashing the seed.
 */
#include "engine/graphics/CameraNoise.h"

#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"

namespace lf {

namespace {

// Scrambles the bits so that neighbouring inputs give unrelated phases. Unsigned overflow wraps,
// and the mixing relies on it.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// One channel in [-1, 1]: three octaves with unrelated ratios so the wobble
// does not visibly repeat.
float Channel(int seed, int channel, float time, float frequency) {
    static constexpr float RATIOS[3] = {1.0f, 2.137f, 4.371f};
    // The weights add up to 1, which keeps the sum within [-1, 1].
    static constexpr float WEIGHTS[3] = {0.6f, 0.3f, 0.1f};
    float sum = 0;
    for (int octave = 0; octave < 3; ++octave) {
        // The slot channel * 3 + octave runs from 0 to 17 for the six channels in use, below the
        // 64 set aside per seed, so no two sines share an input. Casting through 32 bits keeps a
        // negative seed well defined.
        const std::uint64_t h =
            Mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) * 64u +
                static_cast<std::uint64_t>(channel * 3 + octave));
        // The top 24 bits fit a float exactly, giving a fraction in [0, 1) and a phase within one
        // turn.
        const float phase =
            static_cast<float>(h >> 40) / static_cast<float>(1 << 24) * 2 * Mathf::PI;
        sum +=
            WEIGHTS[octave] * std::sin(2 * Mathf::PI * frequency * RATIOS[octave] * time + phase);
    }
    return sum;
}

}  // namespace

Vector3 CameraNoise::PositionOffset(float time) const {
    const float scale = amplitude * gain;
    if (scale == 0) return Vector3::Zero();
    return Vector3{Channel(seed, 0, time, frequency), Channel(seed, 1, time, frequency),
                   Channel(seed, 2, time, frequency)} *
           scale;
}

Vector3 CameraNoise::AngleOffset(float time) const {
    const float scale = angularAmplitude * gain;
    if (scale == 0) return Vector3::Zero();
    // Channels 3 to 5 keep the rotation wobble independent of the position wobble, which uses 0 to
    // 2.
    return Vector3{Channel(seed, 3, time, frequency), Channel(seed, 4, time, frequency),
                   Channel(seed, 5, time, frequency)} *
           scale;
}

}  // namespace lf
