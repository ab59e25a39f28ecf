/*
 * Holds a colour as four floats, with arithmetic, blending and hex conversion on top. The
 * operators treat alpha like the other channels and clamp nothing, so intermediate results may
 * leave 0..1; ToHex clamps when it writes. Lerp limits only t, then hands over to LerpUnclamped.
 */
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"

namespace lf {

// Linear RGBA, each channel nominally 0..1.
struct Color {
    // A default colour is opaque white, not the all-zero Clear().
    float r = 1, g = 1, b = 1, a = 1;

    // Written out, so Color(r, g, b) works with every compiler.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Yellow() { return {1, 1, 0, 1}; }

    static constexpr Color Lerp(Color from, Color to, float t) {
        return LerpUnclamped(from, to, Mathf::Clamp01(t));
    }
    // t outside 0..1 extrapolates: a channel going from 0.2 to 0.6 at t = 1.5 gives 0.8.
    static constexpr Color LerpUnclamped(Color from, Color to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }

    // Alpha adds up too: the sum of two opaque colours has alpha 2.
    friend constexpr Color operator+(Color p, Color q) {
        return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
    }
    friend constexpr Color operator-(Color p, Color q) {
        return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
    }
    // Channel by channel, as for a tint: White() leaves the other colour unchanged, and Gray()
    // halves its r, g and b but keeps its alpha.
    friend constexpr Color operator*(Color p, Color q) {
        return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
    }
    friend constexpr Color operator*(Color c, float s) {
        return {c.r * s, c.g * s, c.b * s, c.a * s};
    }
    friend constexpr Color operator*(float s, Color c) { return c * s; }
    // s must not be zero, or the channels become infinite or NaN.
    friend constexpr Color operator/(Color c, float s) {
        return {c.r / s, c.g / s, c.b / s, c.a / s};
    }
    // Exact comparison without tolerance: colours with the same ToHex text can still be unequal.
    friend constexpr bool operator==(Color p, Color q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    }

    // Parses "#RRGGBB" or "#RRGGBBAA" (either case); anything else gives nullopt.
    static std::optional<Color> FromHex(std::string_view hex);
    // "#RRGGBBAA", channels clamped to 0..1 and rounded.
    std::string ToHex() const;
};

std::ostream& operator<<(std::ostream& os, Color c);

}  // namespace lf
