/*
 * Builds, combines, inverts and takes apart 4x4 transforms for column vectors. Indexed access goes
 * through one table of member pointers; the row and column helpers, transpose and the matrix
 * product rest on it, while the inverse and the point transforms name the members directly. TRS is
 * the shared builder: Rotate and LookAt call it, and rotation and lossyScale recover its parts. A
 * default matrix is all zeros, so most builders write just their nonzero entries.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Members in flat column-major order; pointers to members keep the access standard-conforming.
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
    &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

// Row and column are checked separately because a bad pair can still give a valid flat index: (4,
// 0) would land on 4, which is m01. A good pair such as (1, 2) gives 9, the slot of m12.
int FlatIndex(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) throw std::out_of_range("Invalid matrix index!");
    return row + column * 4;
}

}  // namespace

float& Matrix4x4::operator()(int row, int column) { return this->*kElements[FlatIndex(row, column)]; }

float Matrix4x4::operator()(int row, int column) const { return this->*kElements[FlatIndex(row, column)]; }

float& Matrix4x4::operator[](int index) {
    if (index < 0 || index > 15) throw std::out_of_range("Invalid matrix index!");
    return this->*kElements[index];
}

// The cast only borrows the range check and lookup of the non-const overload; the element is read
// and returned by value, so nothing is written.
float Matrix4x4::operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }

Vector4 Matrix4x4::GetColumn(int index) const {
    if (index < 0 || index > 3) throw std::out_of_range("Invalid column index!");
    return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    if (index < 0 || index > 3) throw std::out_of_range("Invalid row index!");
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    if (index < 0 || index > 3) throw std::out_of_range("Invalid column index!");
    (*this)(0, index) = column.x;
    (*this)(1, index) = column.y;
    (*this)(2, index) = column.z;
    (*this)(3, index) = column.w;
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    if (index < 0 || index > 3) throw std::out_of_range("Invalid row index!");
    (*this)(index, 0) = row.x;
    (*this)(index, 1) = row.y;
    (*this)(index, 2) = row.z;
    (*this)(index, 3) = row.w;
}

// Expects a unit quaternion; any other length distorts the rotation part. A quarter turn about y,
// q = (0, 0.7071, 0, 0.7071), gives yy = 1 and wy = 1, so m00 = m22 = 0, m20 = -s.x and m02 = s.z:
// x turns to -z and z to x.
Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    // Each rotation column is multiplied by one scale component, which makes the scale act before
    // the rotation.
    m.m00 = (1.0f - (yy + zz)) * s.x;
    m.m10 = (xy + wz) * s.x;
    m.m20 = (xz - wy) * s.x;
    m.m01 = (xy - wz) * s.y;
    m.m11 = (1.0f - (xx + zz)) * s.y;
    m.m21 = (yz + wx) * s.y;
    m.m02 = (xz + wy) * s.z;
    m.m12 = (yz - wx) * s.z;
    m.m22 = (1.0f - (xx + yy)) * s.z;
    m.m03 = pos.x;
    m.m13 = pos.y;
    m.m23 = pos.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 m = identity();
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    // With a 90 degree field of view the half angle is 45 and the cotangent 1, so y = 1 at depth 1
    // lands on the top edge. Dividing by aspect narrows x alone.
    const float cotangent = 1.0f / Mathf::Tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    // Negative when zFar > zNear, which supplies the minus signs Frustum writes out. For planes 1
    // and 3, m22 = -2 and m23 = -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    const float deltaZ = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    m.m22 = (zFar + zNear) / deltaZ;
    m.m23 = 2.0f * zNear * zFar / deltaZ;
    // Puts -z into w for the later divide; m33 must stay 0 for that.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    // Maps each range onto -1..1. For left = 0 and right = 800, m00 = 0.0025 and m03 = -1, so x =
    // 800 gives 1. Opposite bounds must differ, as their difference is a divisor.
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    m.m00 = 2.0f * zNear / (right - left);
    // The off-centre shift sits in the z column, so it grows with depth and survives the divide by
    // w. Symmetric bounds make it 0.
    m.m02 = (right + left) / (right - left);
    m.m11 = 2.0f * zNear / (top - bottom);
    m.m12 = (top + bottom) / (top - bottom);
    m.m22 = -(zFar + zNear) / (zFar - zNear);
    m.m23 = -2.0f * zFar * zNear / (zFar - zNear);
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // If both points coincide, LookRotation returns the identity and only the translation is left.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactors from the 2x2 minors of the lower and upper halves (Laplace expansion).
    const float s0 = m00 * m11 - m10 * m01;
    const float s1 = m00 * m12 - m10 * m02;
    const float s2 = m00 * m13 - m10 * m03;
    const float s3 = m01 * m12 - m11 * m02;
    const float s4 = m01 * m13 - m11 * m03;
    const float s5 = m02 * m13 - m12 * m03;
    // The s terms come from rows 0 and 1, the c terms from rows 2 and 3. Each s pairs with the c
    // of the two remaining columns, their numbers adding up to 5: s0 covers columns 0 and 1, c5
    // columns 2 and 3.
    const float c5 = m22 * m33 - m32 * m23;
    const float c4 = m21 * m33 - m31 * m23;
    const float c3 = m21 * m32 - m31 * m22;
    const float c2 = m20 * m33 - m30 * m23;
    const float c1 = m20 * m32 - m30 * m22;
    const float c0 = m20 * m31 - m30 * m21;
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // The zero test is exact because small determinants can be legitimate: a uniform scale of
    // 0.001 has about 1e-9. The finite test catches NaN and overflow, which would otherwise spread
    // to the whole result.
    if (det == 0.0f || !std::isfinite(det)) return zero();
    const float inv = 1.0f / det;
    Matrix4x4 r;
    r.m00 = (m11 * c5 - m12 * c4 + m13 * c3) * inv;
    r.m01 = (-m01 * c5 + m02 * c4 - m03 * c3) * inv;
    r.m02 = (m31 * s5 - m32 * s4 + m33 * s3) * inv;
    r.m03 = (-m21 * s5 + m22 * s4 - m23 * s3) * inv;
    r.m10 = (-m10 * c5 + m12 * c2 - m13 * c1) * inv;
    r.m11 = (m00 * c5 - m02 * c2 + m03 * c1) * inv;
    r.m12 = (-m30 * s5 + m32 * s2 - m33 * s1) * inv;
    r.m13 = (m20 * s5 - m22 * s2 + m23 * s1) * inv;
    r.m20 = (m10 * c4 - m11 * c2 + m13 * c0) * inv;
    r.m21 = (-m00 * c4 + m01 * c2 - m03 * c0) * inv;
    r.m22 = (m30 * s4 - m31 * s2 + m33 * s0) * inv;
    r.m23 = (-m20 * s4 + m21 * s2 - m23 * s0) * inv;
    r.m30 = (-m10 * c3 + m11 * c1 - m12 * c0) * inv;
    r.m31 = (m00 * c3 - m01 * c1 + m02 * c0) * inv;
    r.m32 = (-m30 * s3 + m31 * s1 - m32 * s0) * inv;
    r.m33 = (m20 * s3 - m21 * s1 + m22 * s0) * inv;
    return r;
}

// The constructor takes columns, so handing it the rows swaps the two.
Matrix4x4 Matrix4x4::transpose() const { return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)}; }

float Matrix4x4::determinant() const {
    const float s0 = m00 * m11 - m10 * m01;
    const float s1 = m00 * m12 - m10 * m02;
    const float s2 = m00 * m13 - m10 * m03;
    const float s3 = m01 * m12 - m11 * m02;
    const float s4 = m01 * m13 - m11 * m03;
    const float s5 = m02 * m13 - m12 * m03;
    const float c5 = m22 * m33 - m32 * m23;
    const float c4 = m21 * m33 - m31 * m23;
    const float c3 = m21 * m32 - m31 * m22;
    const float c2 = m20 * m33 - m30 * m23;
    const float c1 = m20 * m32 - m30 * m22;
    const float c0 = m20 * m31 - m30 * m21;
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

bool Matrix4x4::isIdentity() const {
    for (int i = 0; i < 16; ++i) {
        // Flat indices 0, 5, 10 and 15 are the diagonal. The comparison is exact, so a product
        // that is the identity but for rounding fails here.
        if (this->*kElements[i] != (i % 5 == 0 ? 1.0f : 0.0f)) return false;
    }
    return true;
}

Quaternion Matrix4x4::rotation() const {
    // Only the directions of the z and y columns matter, so scale (and a mirroring folded into x) drops
    // out; LookRotation also copes with degenerate columns.
    return Quaternion::LookRotation(Vector3(m02, m12, m22), Vector3(m01, m11, m21));
}

Vector3 Matrix4x4::lossyScale() const {
    const Vector3 c0(m00, m10, m20), c1(m01, m11, m21), c2(m02, m12, m22);
    // The sign of the triple product shows mirroring but not its axis: Scale(2, -3, 4) gives -24
    // and reads back as (-2, 3, 4), with rotation() taking up the difference as a half turn about
    // z.
    const float det3 = Vector3::Dot(Vector3::Cross(c0, c1), c2);
    const float sx = c0.magnitude();
    return {det3 < 0.0f ? -sx : sx, c1.magnitude(), c2.magnitude()};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
    const float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
    const float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
    // The bottom row must not yield 0 for the point, as a Perspective matrix does at z = 0.
    const float w = 1.0f / (m30 * p.x + m31 * p.y + m32 * p.z + m33);
    return {x * w, y * w, z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// The result keeps the matrix's scale and is not normalised.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

// The product applies b first, then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r(row, col) =
                a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    return a.GetColumn(0) == b.GetColumn(0) && a.GetColumn(1) == b.GetColumn(1) &&
           a.GetColumn(2) == b.GetColumn(2) && a.GetColumn(3) == b.GetColumn(3);
}

}  // namespace engine
