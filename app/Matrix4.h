#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace lf {

// Column-major 4x4 matrix, the layout OpenGL takes as is. m[col * 4 + row].
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translation(Vector3 t);
    static Matrix4 Scale(Vector3 s);
    static Matrix4 Rotation(Quaternion q);
    static Matrix4 TRS(Vector3 t, Quaternion q, Vector3 s);
    // Left-handed view: the camera looks along its +z, y up.
    static Matrix4 View(Vector3 eye, Quaternion rotation);
    // Vertical field of view in degrees; maps view-space +z into the GL clip volume.
    static Matrix4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    // Orthographic with half-height `size` (the orthographic camera size).
    static Matrix4 Orthographic(float size, float aspect, float nearPlane, float farPlane);

    // The general inverse; a singular matrix gives the identity.
    static Matrix4 Inverse(const Matrix4& m);

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    Vector3 MultiplyPoint(Vector3 p) const;     // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;  // affine part only
    Vector3 MultiplyVector(Vector3 v) const;
    float Determinant3x3() const;

    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
};

}  // namespace lf
