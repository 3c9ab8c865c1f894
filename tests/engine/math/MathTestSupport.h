/*
 * Gives the math tests readable failure messages and tolerance-based comparisons. The stream
 * operators let GoogleTest print vectors, quaternions and colours, and the comparison helpers use
 * them to build their own messages. Those helpers return an AssertionResult, so a test wraps them
 * in EXPECT_TRUE and still sees both values and the tolerance on failure.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// The operators sit in the engine namespace so that argument-dependent lookup finds them from
// inside GoogleTest, and they are inline because several test sources can include this header.
inline std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Component-wise closeness with an explicit tolerance, for results that went through trigonometry.
inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float tolerance = 1e-4f) {
    // The bound is inclusive, so a tolerance of 0 accepts exact equality. A NaN component makes
    // its comparison false and ends in failure, as do two equal infinities, whose difference is
    // NaN.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Also serves colours, which tests cast to Vector4 first; w is held to the same tolerance as the
// other components.
inline ::testing::AssertionResult Near(const Vector4& actual, const Vector4& expected,
                                       float tolerance = 1e-4f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance && std::fabs(actual.w - expected.w) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Same rotation (q and -q count as equal) within a small angle in degrees.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float toleranceDeg = 0.01f) {
    const float angle = Quaternion::Angle(actual, expected);
    // A NaN angle is not <= the tolerance, so it is reported as a failure.
    if (angle <= toleranceDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is " << angle << " degrees from " << expected;
}

}  // namespace engine
