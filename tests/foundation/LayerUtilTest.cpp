/*
 * Checks that the layer getters follow the current name table, answering -1 for an unnamed layer.
 */
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "foundation/LayerUtil.h"

namespace {

TEST(LayerUtilTest, LooksTheNamesUpAtEveryCall) {
    engine::LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerUtil::playLayer(), -1);
    engine::LayerMask::SetLayerName(10, "Player");
    engine::LayerMask::SetLayerName(11, "Enemy");
    engine::LayerMask::SetLayerName(12, "Player_Bullet");
    engine::LayerMask::SetLayerName(13, "Enemy_Bullet");
    EXPECT_EQ(LayerUtil::playLayer(), 10);
    EXPECT_EQ(LayerUtil::enemyLayer(), 11);
    EXPECT_EQ(LayerUtil::playerBulletLayer(), 12);
    EXPECT_EQ(LayerUtil::enemyBulletLayer(), 13);
    // The name table is shared by the process, so the names set here must not reach later tests.
    engine::LayerMask::ResetLayerNames();
}

}  // namespace
