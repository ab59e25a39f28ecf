#include "engine/math/Quaternion.h"

#include <ostream>

namespace lf {

namespace {

// Degrees into [0, 360), with float noise just below 360 (or below 0) read as 0.
float WrapDegrees(float degrees) {
    float v = Mathf::Repeat(degrees, 360.0f);
    if (v >= 360.0f - 1e-4f) v = 0.0f;
    return v;
}

}  // namespace

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalized();
    // For q = qy * qx * qz with half angles hx, hy, hz:
    //   w + x = (cos hx + sin hx) cos(hy - hz),  y - z = (cos hx + sin hx) sin(hy - hz)
    //   w - x = (cos hx - sin hx) cos(hy + hz),  y + z = (cos hx - sin hx) sin(hy + hz)
    // which stays well conditioned right up to x = +-90 degrees.
    float plus = std::sqrt((q.w + q.x) * (q.w + q.x) + (q.y - q.z) * (q.y - q.z));
    float minus = std::sqrt((q.w - q.x) * (q.w - q.x) + (q.y + q.z) * (q.y + q.z));
    float halfX = std::atan2(plus - minus, plus + minus);
    float diff = std::atan2(q.y - q.z, q.w + q.x);
    float sum = std::atan2(q.y + q.z, q.w - q.x);
    // At x = +-90 only one of the two sums is defined; put all of it into y.
    if (minus < 1e-6f) sum = diff;
    if (plus < 1e-6f) diff = sum;
    float halfY = (sum + diff) * 0.5f;
    float halfZ = (sum - diff) * 0.5f;
    return {WrapDegrees(2.0f * halfX * Mathf::Rad2Deg), WrapDegrees(2.0f * halfY * Mathf::Rad2Deg),
            WrapDegrees(2.0f * halfZ * Mathf::Rad2Deg)};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    Quaternion rel = Inverse(Normalize(a)) * Normalize(b);
    float sinHalf = Vector3{rel.x, rel.y, rel.z}.Magnitude();
    return 2.0f * std::atan2(sinHalf, Mathf::Abs(rel.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 r = Vector3::Cross(up, f);
    // Up along forward (or zero) leaves roll undefined: take the shortest turn instead.
    if (r.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
    r = r.Normalized();
    Vector3 u = Vector3::Cross(f, r);

    // Rotation matrix with columns r, u, f, converted on its largest diagonal term.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    float d = Vector3::Dot(a, b);
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        axis = axis.Normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = Normalize(a);
    b = Normalize(b);
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal: sin(theta) is too small to divide by, and lerp is exact enough.
    if (d > 0.9995f) return NlerpUnclamped(a, b, t);
    float theta = std::acos(d);
    float sinTheta = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return Normalize(
        {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

bool Approximately(Quaternion a, Quaternion b, float eps) {
    auto close = [eps](Quaternion p, Quaternion q, float sign) {
        return Mathf::Abs(p.x - sign * q.x) <= eps && Mathf::Abs(p.y - sign * q.y) <= eps &&
               Mathf::Abs(p.z - sign * q.z) <= eps && Mathf::Abs(p.w - sign * q.w) <= eps;
    };
    return close(a, b, 1.0f) || close(a, b, -1.0f);
}

std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace lf
