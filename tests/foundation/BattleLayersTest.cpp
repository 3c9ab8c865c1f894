/*
 * Checks that a BattleLayers object names the battle layers and sets up which of them ignore each
 * other's collisions, and that both effects end with the object's lifetime. The inner block bounds
 * that lifetime, so the checks after it see the state once the object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "foundation/BattleLayers.h"
#include "foundation/LayerUtil.h"
#include "support/EngineFixture.h"

namespace {

class BattleLayersTest : public testsupport::EngineTest {};

TEST_F(BattleLayersTest, NamesTheSidesAndKeepsEachSidesBulletsOffItWhileItLives) {
    // Starts from reset names, so that the lookups inside the block depend on what the object
    // sets.
    engine::LayerMask::ResetLayerNames();
    {
        const BattleLayers layers;
        EXPECT_EQ(LayerUtil::playLayer(), BattleLayers::kPlayerLayer);
        EXPECT_EQ(LayerUtil::enemyLayer(), BattleLayers::kEnemyLayer);
        EXPECT_EQ(LayerUtil::playerBulletLayer(), BattleLayers::kPlayerBulletLayer);
        EXPECT_EQ(LayerUtil::enemyBulletLayer(), BattleLayers::kEnemyBulletLayer);
        using engine::Physics;
        EXPECT_TRUE(
            Physics::GetIgnoreLayerCollision(BattleLayers::kPlayerLayer, BattleLayers::kPlayerBulletLayer));
        EXPECT_TRUE(
            Physics::GetIgnoreLayerCollision(BattleLayers::kEnemyLayer, BattleLayers::kEnemyBulletLayer));
        // Bullets of the two sides pass through each other too.
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(BattleLayers::kEnemyBulletLayer,
                                                     BattleLayers::kPlayerBulletLayer));
        // Each side's bullets still meet the other side.
        EXPECT_FALSE(
            Physics::GetIgnoreLayerCollision(BattleLayers::kPlayerLayer, BattleLayers::kEnemyBulletLayer));
        EXPECT_FALSE(
            Physics::GetIgnoreLayerCollision(BattleLayers::kEnemyLayer, BattleLayers::kPlayerBulletLayer));
    }
    // With the object gone the name is no longer assigned, and the lookup gives -1.
    EXPECT_EQ(LayerUtil::playLayer(), -1);
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(BattleLayers::kPlayerLayer,
                                                          BattleLayers::kPlayerBulletLayer));
}

}  // namespace
