/*
 * Shows that a TransformSyncFollow copies its source's position only on the axes switched on, and
 * its rotation as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/ComponentTestSupport.h"
#include "foundation/TransformSyncFollow.h"

using engine::GameObject;
using engine::Vector3;

namespace {

using namespace foundation_test;

TEST_F(SmallComponentsTest, AFollowerTakesTheSourcesMovementOnItsChosenAxesOnly) {
    GameObject* source = GameObject::Create("source");
    GameObject* follower = GameObject::Create("follower");
    // A y of 7 differs from the source's later 4, so copying an axis that was not chosen would
    // show.
    follower->transform()->SetLocalPosition(Vector3(0, 7, 0));
    AddConfigured<TransformSyncFollow>(follower, [&](auto& c) {
        c.source = source->transform();
        c.posX = true;
    });
    source->transform()->SetPosition(Vector3(3, 4, 5));
    source->transform()->SetLocalEulerAngles(Vector3(0, 90, 0));
    Step();
    // Only x was switched on: it goes from 0 to 3, while y and z ignore the source's 4 and 5.
    EXPECT_EQ(follower->transform()->localPosition(), Vector3(3, 7, 0));
    EXPECT_NEAR(follower->transform()->localEulerAngles().y, 90.0f, 1e-3f);
}

}  // namespace
