/*
 * Supplies a two-float vector with arithmetic, interpolation, length limits and angles.
 * MoveTowards and ClampMagnitude compare squared lengths first and take a square root only when
 * they have to rescale. Lerp clamps t and leaves the blend to LerpUnclamped. The compound
 * assignments change the vector in place, while the other operations return a new value. Equality
 * is exact; Approximately is the comparison with a tolerance.
 */
#pragma once

#include <iosfwd>

#include "engine/math/Mathf.h"

namespace lf {

struct Vector2 {
    float x = 0, y = 0;

    // Written out, so Vector2(x, y) works with every compiler.
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Left() { return {-1, 0}; }
    static constexpr Vector2 Right() { return {1, 0}; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Tiny vectors normalise to zero rather than to noise.
    Vector2 Normalized() const {
        float mag = Magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails this test as well, so it
        // also ends as zero.
        if (mag > 1e-5f) return {x / mag, y / mag};
        return Zero();
    }

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // s must not be zero, here and in operator/: the components would become infinite or NaN.
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator+(Vector2 a) { return a; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // t is not limited: 0 gives a, 1 gives b up to rounding, and 2 goes as far again past b.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Counter-clockwise quarter turn.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

    // Steps towards target by at most maxDelta, landing exactly on it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 diff = target - current;
        float sqrDist = diff.SqrMagnitude();
        // The zero test keeps the division below from being 0 / 0. The sign test matters because
        // squaring would hide a negative maxDelta, which is meant to skip the arrival check and
        // step away from target. From (0, 0) to (3, 4), a maxDelta of 5 lands on target, 2 gives
        // (1.2, 1.6) and -1 gives (-0.6, -0.8).
        if (sqrDist == 0.0f || (maxDelta >= 0.0f && sqrDist <= maxDelta * maxDelta)) return target;
        return current + diff / std::sqrt(sqrDist) * maxDelta;
    }
    // Shortens v to maxLength if longer; a negative maxLength counts as 0.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        maxLength = Mathf::Max(maxLength, 0.0f);
        float sqrMag = v.SqrMagnitude();
        // A zero vector returns here whatever the limit, so the division below never sees a zero
        // length. (3, 4) limited to 2 becomes (1.2, 1.6).
        if (sqrMag <= maxLength * maxLength) return v;
        return v / std::sqrt(sqrMag) * maxLength;
    }
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector2 from, Vector2 to) {
        // Cross and dot both carry the product of the two lengths, which atan2 cancels, so the
        // inputs need not be unit length: (1, 0) to (0, 2) has cross 2 and dot 0, giving 90.
        float cross = from.x * to.y - from.y * to.x;
        return std::atan2(Mathf::Abs(cross), Dot(from, to)) * Mathf::Rad2Deg;
    }
    // Positive when to is counter-clockwise from from.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // Keeps the sign that Angle drops: (1, 0) to (0, 1) gives 90, and swapping the arguments
        // gives -90.
        float cross = from.x * to.y - from.y * to.x;
        return std::atan2(cross, Dot(from, to)) * Mathf::Rad2Deg;
    }
};

// The default eps belongs to this declaration; C++ does not allow the inline definition below to
// repeat it.
bool Approximately(Vector2 a, Vector2 b, float eps = 1e-4f);
std::ostream& operator<<(std::ostream& os, Vector2 v);

// Each component is tested alone, so the accepted area is a square with its edges included: with
// eps = 1, (1, 1) matches (0, 0) although they are about 1.41 apart. A NaN component never
// matches.
inline bool Approximately(Vector2 a, Vector2 b, float eps) {
    return Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps;
}

}  // namespace lf
