#include <gtest/gtest.h>

#include "app/hub/StageControllerHubStage.h"
#include "stage/StageController.h"
#include "support/EngineFixture.h"

namespace hub_test {
namespace {

class StageControllerHubStageTest : public testsupport::EngineTest {};

// Before the battle scene made its stage controller the hub's calls do nothing and its reads answer none.
TEST_F(StageControllerHubStageTest, WithoutAStageControllerNothingHappens) {
    ASSERT_EQ(StageController::Instance(), nullptr);
    StageControllerHubStage stage;
    EXPECT_FALSE(stage.IsInfiniteStage());
    EXPECT_EQ(stage.CurrStageDefId(), 0);
    EXPECT_EQ(stage.currStageConf(), nullptr);
    EXPECT_FALSE(stage.MapAsksCullingReset());
    EXPECT_TRUE(stage.BattleDrops().empty());
    stage.SelectStage(StageConfig::ConfPtr{}, StageData::StageType::Normal);
    stage.SelectStage(StageConfig::InfiniteConfPtr{});
    stage.SetStageResourceLoadFinished([] {});
    stage.LoadStage(nullptr);
    stage.ClearStage();
    stage.RestartStage();
    stage.EnableStageCamera();
}

}  // namespace
}  // namespace hub_test
