#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 matrix acting on column vectors (M * v). Members are named mRowColumn and laid out column by
// column, so the sixteen floats in memory are the columns in order. Projections follow the engine's
// clip-space convention: view space looks down -z and depth maps to -1..1.
struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    // All zero, as the engine's default matrix.
    constexpr Matrix4x4() = default;
    // clang-format off
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                        const Vector4& column3)
        : m00(column0.x), m10(column0.y), m20(column0.z), m30(column0.w),
          m01(column1.x), m11(column1.y), m21(column1.z), m31(column1.w),
          m02(column2.x), m12(column2.y), m22(column2.z), m32(column2.w),
          m03(column3.x), m13(column3.y), m23(column3.z), m33(column3.w) {}
    // clang-format on

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        return {{1.0f, 0.0f, 0.0f, 0.0f},
                {0.0f, 1.0f, 0.0f, 0.0f},
                {0.0f, 0.0f, 1.0f, 0.0f},
                {0.0f, 0.0f, 0.0f, 1.0f}};
    }

    // Element access; an index outside 0..3 (or 0..15 for the flat column-major index) throws
    // std::out_of_range.
    float& operator()(int row, int column);
    float operator()(int row, int column) const;
    float& operator[](int index);
    float operator[](int index) const;

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);
    // The translation part.
    Vector3 GetPosition() const { return {m03, m13, m23}; }

    // Translation, then rotation, then scale as one matrix: M * p == pos + rot * Scale(scale, p).
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
    void SetTRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
        *this = TRS(pos, rot, scale);
    }
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    // Projection with the vertical field of view in degrees.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
    // The placement of an object at `from` facing `to` (its z axis towards the target, its y axis as
    // close to `up` as possible). This is an object-to-world matrix, not a view matrix.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    // A singular matrix has no inverse and gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
    static float Determinant(const Matrix4x4& m) { return m.determinant(); }
    bool isIdentity() const;

    // For a TRS matrix: its rotation and its scale. A mirrored matrix reports the mirroring as a
    // negative x scale, so TRS(GetPosition(), rotation(), lossyScale()) rebuilds it.
    Quaternion rotation() const;
    Vector3 lossyScale() const;

    // Full projective transform with the divide by w.
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine transform: the bottom row is taken as (0, 0, 0, 1).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Rotation and scale only, no translation.
    Vector3 MultiplyVector(const Vector3& vector) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, const Vector4& v);
    // Approximate, column by column, as the engine compares matrices.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

}  // namespace engine
