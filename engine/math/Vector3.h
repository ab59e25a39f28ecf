/*
 * A three-component float vector, passed by value, with the arithmetic and geometry helpers built
 * on it. Length-based helpers go through SqrMagnitude and take a square root only when the real
 * length is needed. Angles come from Cross and Dot together, and the plane helpers from Dot alone.
 * Functions that divide by a length first test for one near zero, while the plain division
 * operators do not.
 */
#pragma once

#include <cassert>
#include <iosfwd>

#include "engine/math/Mathf.h"

namespace lf {

// Left-handed, y up, x right, z forward.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    // Written out, so Vector3(x, y, z) works with every compiler.
    constexpr Vector3() = default;
    // With z left out the vector lies in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    // The index must be 0, 1 or 2. The assert vanishes when NDEBUG is defined, and then any index
    // but 0 and 1 reaches z.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Tiny vectors normalise to zero rather than to noise.
    Vector3 Normalized() const {
        float mag = Magnitude();
        // (3, 0, 4) has length 5 and gives (0.6, 0, 0.8); (0, 0, 0.000005) is under the limit and
        // gives zero, so callers can't count on a unit result.
        if (mag > 1e-5f) return {x / mag, y / mag, z / mag};
        return Zero();
    }
    static Vector3 Normalize(Vector3 v) { return v.Normalized(); }

    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // A zero s gives infinities or NaN, so check the divisor first, as Normalized does.
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator+(Vector3 a) { return a; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    // Exact comparison: one rounding step makes vectors differ, and NaN never equals itself. Use
    // Approximately for computed values.
    friend constexpr bool operator==(Vector3 a, Vector3 b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(Right, Up) == Forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // t may leave 0..1 and then runs past the ends: from 2 to 6 with t = 1.5 gives 8.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }

    // Steps towards target by at most maxDistanceDelta, landing exactly on it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        Vector3 diff = target - current;
        float sqrDist = diff.SqrMagnitude();
        // The zero test keeps the division below from 0 / 0. The sign test is needed because
        // squaring would make a step of -2 look like 2; a negative step moves away from target, so
        // 0 towards 10 by -2 gives -2.
        if (sqrDist == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + diff / std::sqrt(sqrDist) * maxDistanceDelta;
    }
    // Shortens v to maxLength if longer; a negative maxLength counts as 0.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        maxLength = Mathf::Max(maxLength, 0.0f);
        float sqrMag = v.SqrMagnitude();
        // Comparing squares saves the root for short vectors, and a zero v returns here, before
        // the division. (3, 0, 4) with maxLength 2 has 25 > 4 and becomes (1.2, 0, 1.6).
        if (sqrMag <= maxLength * maxLength) return v;
        return v / std::sqrt(sqrMag) * maxLength;
    }

    // Unsigned angle in degrees, 0..180; 0 if either vector is zero. atan2 keeps
    // small angles accurate where acos of the dot product would not.
    static float Angle(Vector3 from, Vector3 to) {
        // Both arguments carry the same factor, the product of the two lengths, so neither vector
        // needs normalising.
        return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
    }
    // Angle signed like AngleAxis about axis: SignedAngle(Forward, Right, Up) == 90.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // Only the side axis points to matters, not its length.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }

    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sqrMag = onNormal.SqrMagnitude();
        if (sqrMag < 1e-15f) return Zero();
        // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0)
        // is 6 / 4 = 1.5 times it, (3, 0, 0).
        return onNormal * (Dot(v, onNormal) / sqrMag);
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        // A near-zero planeNormal projects to zero, so v comes back unchanged.
        return v - Project(v, planeNormal);
    }
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        // normal must have unit length. (1, -1, 0) off Up gives (1, 1, 0), but off (0, 2, 0) it
        // would give (1, 7, 0).
        return direction - normal * (2.0f * Dot(normal, direction));
    }

    // Turns current towards target by at most maxRadiansDelta and changes its length by
    // at most maxMagnitudeDelta.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
};

// The default eps stands only here; C++ forbids repeating it in the definition below.
bool Approximately(Vector3 a, Vector3 b, float eps = 1e-4f);
std::ostream& operator<<(std::ostream& os, Vector3 v);

// Compares axis by axis, so vectors up to about 1.73 eps apart can still pass.
inline bool Approximately(Vector3 a, Vector3 b, float eps) {
    return Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps &&
           Mathf::Abs(a.z - b.z) <= eps;
}

}  // namespace lf
