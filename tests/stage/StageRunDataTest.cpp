#include <gtest/gtest.h>

#include "stage/StageRunData.h"
#include "support/RecordingStageGameController.h"

namespace {

TEST(StageRunDataTest, NewRecordHasEmptyListsAndNoRewardPlace) {
    StageRunData data;
    EXPECT_TRUE(data.batchTriggers.empty());
    EXPECT_TRUE(data.waveBatchDatas.empty());
    EXPECT_EQ(data.parkourRewardItemPlace, nullptr);
    EXPECT_EQ(data.currWaveTmpl(), nullptr);
}

TEST(RecordingStageGameControllerTest, RecordsCallsInOrder) {
    testsupport::RecordingStageGameController controller;
    IStageGameController& seam = controller;
    seam.PreLoadSound(7);
    seam.ShowBattleRevivalView(true, 0.5f);
    seam.ActiveCameraCulling(false);
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"PreLoadSound 7", "ShowBattleRevivalView 1 0.5",
                                                          "ActiveCameraCulling 0"}));
    EXPECT_EQ(controller.Count("PreLoadSound"), 1);
}

}  // namespace
