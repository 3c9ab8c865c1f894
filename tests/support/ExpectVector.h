#pragma once

// Component-wise closeness of vectors, for tests of positions and directions.

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace testsupport {

inline void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace testsupport
