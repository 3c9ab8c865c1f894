/*
 * Checks the 4x4 matrix by building it from known translations, rotations, scales and projections
 * and comparing what it does to points with values worked out by hand. Indexing comes first, then
 * inversion, composition and decomposition, then the projection and look-at builders. The tests
 * share no state, and most comparisons go through the engine's approximate equality or a stated
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/math/MathTestSupport.h"
#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

TEST(Matrix4x4, MembersAreRowColumnStoredByColumn) {
    Matrix4x4 m = Matrix4x4::Translate(Vector3(7, 8, 9));
    EXPECT_EQ(m.m03, 7.0f);
    EXPECT_EQ(m(1, 3), 8.0f);
    // The flat index is row + 4 * column, so 2 + 4 * 3 = 14.
    EXPECT_EQ(m[14], 9.0f);  // column 3, row 2
    EXPECT_TRUE(m.GetColumn(3) == Vector4(7, 8, 9, 1));
    EXPECT_TRUE(m.GetRow(0) == Vector4(1, 0, 0, 7));
    m.SetRow(3, Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.m31, 2.0f);
    m.SetColumn(0, Vector4(5, 6, 7, 8));
    EXPECT_EQ(m.m20, 7.0f);
    // Row 3 and column 0 were overwritten above, but the position sits in rows 0 to 2 of column 3
    // and so survives both.
    EXPECT_TRUE(m.GetPosition() == Vector3(7, 8, 9));
    EXPECT_TRUE(Matrix4x4().GetColumn(2) == Vector4::zero());
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
}

TEST(Matrix4x4, BadIndicesThrow) {
    Matrix4x4 m;
    // Row and column need separate checks: (4, 0) would give flat index 4, a valid slot belonging
    // to (0, 1).
    EXPECT_THROW(m(4, 0), std::out_of_range);
    EXPECT_THROW(m(0, -1), std::out_of_range);
    EXPECT_THROW(m[16], std::out_of_range);
    EXPECT_THROW(m.GetColumn(4), std::out_of_range);
    EXPECT_THROW(m.SetRow(-1, Vector4()), std::out_of_range);
}

TEST(Matrix4x4, TrsTimesItsInverseIsIdentity) {
    const Matrix4x4 m = Matrix4x4::TRS(Vector3(1, -2, 3), Quaternion::Euler(10, 20, 30), Vector3(2, 3, 0.5f));
    EXPECT_TRUE(m * m.inverse() == Matrix4x4::identity());
    EXPECT_TRUE(m.inverse() * m == Matrix4x4::identity());
    // A rotation has determinant 1, so only the scale counts: 2 * 3 * 0.5 = 3.
    EXPECT_NEAR(m.determinant(), 3.0f, 1e-4f);
    // A zero scale makes the matrix singular; the inverse is then the zero matrix.
    EXPECT_TRUE(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse() == Matrix4x4::zero());
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    const Vector3 pos(1, 2, 3);
    const Quaternion rot = Quaternion::Euler(0, 90, 0);
    const Vector3 scale(2, 2, 2);
    const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    const Vector3 p(0, 0, 1);
    // Scale gives (0, 0, 2), the 90 degree yaw turns that to (2, 0, 0), and the translation adds
    // (1, 2, 3).
    EXPECT_TRUE(m.MultiplyPoint3x4(p) == Vector3(3, 2, 3));
    EXPECT_TRUE(m.MultiplyPoint(p) == Vector3(3, 2, 3));
    EXPECT_TRUE(m.MultiplyVector(p) == Vector3(2, 0, 0));
    EXPECT_TRUE(m == Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale));
    EXPECT_TRUE(Near(m * Vector4(0, 0, 1, 1), Vector4(3, 2, 3, 1)));
}

TEST(Matrix4x4, RotationAndLossyScaleRebuildTheMatrix) {
    for (const Vector3& scale : {Vector3(2, 3, 4), Vector3(-2, 3, 4), Vector3(1, 1, -0.5f)}) {
        const Quaternion rot = Quaternion::Euler(25, -40, 70);
        const Matrix4x4 m = Matrix4x4::TRS(Vector3(4, 5, 6), rot, scale);
        const Matrix4x4 rebuilt = Matrix4x4::TRS(m.GetPosition(), m.rotation(), m.lossyScale());
        EXPECT_TRUE(rebuilt == m) << scale;
        // A mirrored matrix does not reveal which axis was negated, so rotation and scale are
        // compared one by one only for positive scales. Y is positive in the whole list.
        if (scale.x > 0 && scale.z > 0) {
            EXPECT_TRUE(SameRotation(m.rotation(), rot));
            EXPECT_TRUE(Near(m.lossyScale(), scale));
        }
    }
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumToMinusOneToOne) {
    const float zNear = 0.3f, zFar = 1000.0f, aspect = 16.0f / 9.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(60.0f, aspect, zNear, zFar);
    // The view looks down -z, hence the negated depths.
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -zNear)).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -zFar)).z, 1.0f, 1e-4f);
    // Corners of the view at depth d: half-height d*tan(30 deg), half-width aspect times that.
    const float d = 10.0f;
    const float halfHeight = d * std::tan(30.0f * Mathf::Deg2Rad);
    const Vector3 corner = p.MultiplyPoint(Vector3(halfHeight * aspect, -halfHeight, -d));
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, -1.0f, 1e-5f);
    EXPECT_GT(corner.z, -1.0f);
    EXPECT_LT(corner.z, 1.0f);
}

TEST(Matrix4x4, OrthoMapsTheBoxToMinusOneToOne) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 100);
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(4, 3, -0.1f)), Vector3(1, 1, -1), 1e-5f));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(-4, -3, -100)), Vector3(-1, -1, 1), 1e-5f));
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
    // The result is an object's pose in the world, not its inverse as a view matrix would be:
    // local forward comes out as +x, towards the target.
    const Matrix4x4 m = Matrix4x4::LookAt(Vector3(0, 0, -10), Vector3(10, 0, -10), Vector3::up());
    EXPECT_TRUE(m.GetPosition() == Vector3(0, 0, -10));
    EXPECT_TRUE(m.MultiplyVector(Vector3::forward()) == Vector3::right());
    EXPECT_TRUE(m.MultiplyVector(Vector3::up()) == Vector3::up());
}

}  // namespace
}  // namespace engine
