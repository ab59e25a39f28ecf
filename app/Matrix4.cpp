/*
 * Builds transforms and camera projections for column vectors, and applies them to points and
 * directions. The builders start from a default-constructed matrix, which is the identity, and
 * write just the elements that differ, so they depend on that default. In a product the right-hand
 * matrix acts first, so a vertex goes through projection * view * model. Both projections take the
 * near plane to -1 and the far plane to +1 along view-space z.
 */
#include "app/Matrix4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace lf {

Matrix4 Matrix4::Translation(Vector3 t) {
    Matrix4 r;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::Scale(Vector3 s) {
    Matrix4 r;
    r.At(0, 0) = s.x;
    r.At(1, 1) = s.y;
    r.At(2, 2) = s.z;
    return r;
}

Matrix4 Matrix4::Rotation(Quaternion q) {
    // Columns are the rotated basis vectors, so this agrees with q * v.
    const Vector3 cols[3] = {q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward()};
    Matrix4 r;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) r.At(row, c) = cols[c][row];
    return r;
}

// Equals Translation(t) * Rotation(q) * Scale(s) without the two products: a scale on the right
// multiplies whole columns, and a translation on the left just fills the last one. A point is
// therefore scaled first, then turned, then moved.
Matrix4 Matrix4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4 r = Rotation(q);
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) *= s.x;
        r.At(row, 1) *= s.y;
        r.At(row, 2) *= s.z;
    }
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::View(Vector3 eye, Quaternion rotation) {
    // Inverse of the camera's rigid transform: transpose the rotation.
    const Matrix4 rot = Rotation(rotation);
    Matrix4 r;
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c) r.At(row, c) = rot.At(c, row);
    // The eye has to go through the transposed rotation before it is negated, because the inverse
    // undoes the move before the turn. With no rotation and the eye at (0, 0, -10), the world
    // origin lands at z = 10, in front of the camera.
    const Vector3 t = r.MultiplyVector(eye);
    r.At(0, 3) = -t.x;
    r.At(1, 3) = -t.y;
    r.At(2, 3) = -t.z;
    return r;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    // The cotangent of half the angle: 90 degrees gives 1, so at depth z the view reaches z units
    // up and down.
    const float f = 1.0f / std::tan(fovYDegrees * 0.5f * Mathf::Deg2Rad);
    Matrix4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    // View space looks down +z (left-handed), so z maps to w directly.
    r.At(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    // With near 1 and far 3 the two depth terms are 2 and -3: depth 1 gives (2 - 3) / 1 = -1 and
    // depth 3 gives (6 - 3) / 3 = 1. The planes must differ, since their distance is the divisor.
    r.At(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    r.At(3, 2) = 1.0f;
    // Clears the identity's 1; left in place, w would be z + 1 instead of z.
    r.At(3, 3) = 0.0f;
    return r;
}

Matrix4 Matrix4::Orthographic(float size, float aspect, float nearPlane, float farPlane) {
    Matrix4 r;
    // The bottom row stays that of the identity, so w is 1 and size does not change with depth. A
    // size of 5 with aspect 2 shows 10 units to each side and 5 up and down.
    r.m[0] = 1.0f / (size * aspect);
    r.m[5] = 1.0f / size;
    r.At(2, 2) = 2.0f / (farPlane - nearPlane);
    r.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

Matrix4 Matrix4::Inverse(const Matrix4& a) {
    // Cofactors of the column-major array, as in the classic MESA gluInvertMatrix.
    const float* m = a.m;
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
             m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
             m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
             m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
              m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
             m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
             m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
             m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
              m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
             m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
              m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
              m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
             m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // The cofactors are already stored transposed, so the determinant pairs the first four
    // elements of m with inv[0], inv[4], inv[8] and inv[12], and the inverse needs just one
    // division per element.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // The limit is absolute, so a very small scale counts as singular too: 1e-7 on all three axes
    // has a determinant of about 1e-21 and returns the identity.
    if (std::fabs(det) < 1e-20f) return Identity();
    Matrix4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    const Vector3 v = MultiplyPoint3x4(p);
    const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // A point on the plane where w vanishes has no finite image, so it comes back undivided. A
    // negative w still divides, which mirrors points behind a perspective camera.
    if (std::fabs(w) < 1e-12f) return v;
    return v / w;
}

Vector3 Matrix4::MultiplyPoint3x4(Vector3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Leaves out the translation column, so directions and offsets turn and scale but do not move.
Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

// Expands along the top row. The sign tells whether the transform mirrors: Scale({-1, 1, 1}) gives
// -1, and mirroring a second axis brings it back to 1.
float Matrix4::Determinant3x3() const {
    return At(0, 0) * (At(1, 1) * At(2, 2) - At(1, 2) * At(2, 1)) -
           At(0, 1) * (At(1, 0) * At(2, 2) - At(1, 2) * At(2, 0)) +
           At(0, 2) * (At(1, 0) * At(2, 1) - At(1, 1) * At(2, 0));
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            // Sums into a local and stores into r, so the operands stay intact and a = a * b
            // works.
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.At(row, k) * b.At(k, c);
            r.At(row, c) = s;
        }
    return r;
}

}  // namespace lf
