#include <gtest/gtest.h>

#include "stage/BattleData.h"
#include "support/BattleDataDoubles.h"

namespace {

TEST(BattleDataTest, StageTypeTests) {
    BattleData data;
    EXPECT_TRUE(data.IsNormalStage());
    data.currStageType = StageData::StageType::Infinite;
    EXPECT_TRUE(data.IsInfiniteStage());
    data.currStageType = StageData::StageType::Tower;
    EXPECT_TRUE(data.IsTowerStage());
    data.currStageType = StageData::StageType::WorldBoss;
    EXPECT_TRUE(data.IsWorldBossStage());
    data.currStageId = 10000;
    EXPECT_TRUE(data.IsGuideStage());
}

}  // namespace
