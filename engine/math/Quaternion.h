#pragma once

#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace lf {

// Rotation. a * b applies b first. Positive angles follow the left-handed rule:
// AngleAxis(90, Up) turns Forward into Right.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    // Written out, so Quaternion(x, y, z, w) works with every compiler.
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    constexpr Quaternion& operator*=(Quaternion o) { return *this = *this * o; }

    // Rotates v; assumes q is unit length.
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        Vector3 u{q.x, q.y, q.z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }

    // Same rotation within float noise (their dot product within 1e-6 of 1);
    // q and -q compare unequal.
    friend constexpr bool operator==(Quaternion a, Quaternion b) {
        return Dot(a, b) > 1.0f - 1e-6f;
    }

    static Quaternion Normalize(Quaternion q) {
        float mag = std::sqrt(Dot(q, q));
        if (mag < 1e-6f) return Identity();
        return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
    }
    Quaternion Normalized() const { return Normalize(*this); }

    // Conjugate over squared length, so it is right for non-unit input too.
    static constexpr Quaternion Inverse(Quaternion q) {
        float sqr = Dot(q, q);
        if (sqr == 0.0f) return Identity();
        return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
    }

    // Zero axis gives the identity.
    static Quaternion AngleAxis(float angle, Vector3 axis) {
        Vector3 n = axis.Normalized();
        if (n == Vector3::Zero()) return Identity();
        float half = angle * 0.5f * Mathf::Deg2Rad;
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }

    // Rotates z degrees about z, then x about x, then y about y: q = qy * qx * qz.
    static Quaternion Euler(float x, float y, float z) {
        float hx = x * 0.5f * Mathf::Deg2Rad;
        float hy = y * 0.5f * Mathf::Deg2Rad;
        float hz = z * 0.5f * Mathf::Deg2Rad;
        float sx = std::sin(hx), cx = std::cos(hx);
        float sy = std::sin(hy), cy = std::cos(hy);
        float sz = std::sin(hz), cz = std::cos(hz);
        return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
                cy * cx * sz - sy * sx * cz, cy * cx * cz + sy * sx * sz};
    }
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }

    // Inverse of Euler: each angle in [0, 360).
    Vector3 EulerAngles() const;

    // Angle in degrees between two rotations, 0..180.
    static float Angle(Quaternion a, Quaternion b);

    // Rotation whose +z is forward and whose +y is as close to up as it can be.
    // A zero forward gives the identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

    // Shortest rotation taking from's direction to to's; opposite vectors turn 180 degrees
    // about some perpendicular axis.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // Turns from towards to by at most maxDegreesDelta without overshooting.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Normalised lerp the short way round; t clamped to [0, 1].
    static Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
        return NlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion NlerpUnclamped(Quaternion a, Quaternion b, float t) {
        if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t});
    }
    // Spherical lerp the short way round; t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
};

// Same rotation within eps per component; q and -q count as equal.
bool Approximately(Quaternion a, Quaternion b, float eps = 1e-4f);
std::ostream& operator<<(std::ostream& os, Quaternion q);

}  // namespace lf
