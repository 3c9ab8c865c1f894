#include <gtest/gtest.h>

#include <memory>

#include "data/RankListFixture.h"
#include "data/RankListModel.h"
#include "data/RankListServiceRmt.h"

using namespace ranklisttest;

namespace {

using RankListModelTest = RankListTest;

TEST_F(RankListModelTest, TheModelAsksTheServerBackedService) {
    RankListModel model;
    model.Init();
    EXPECT_EQ(model.modelProxy, std::static_pointer_cast<IModelProxy>(proxy));
    EXPECT_NE(model.commonModel, nullptr);
    EXPECT_NE(dynamic_cast<RankListServiceRmt*>(&RankListService::GetInstance()), nullptr);
    EXPECT_EQ(RankListService::GetInstance().modelProxy, model.modelProxy);

    model.FetchRankList(777);
    ASSERT_TRUE(Received(1));
    EXPECT_EQ(received.at(0).rankListDatas.at(0).userCombatPower, 777);
}

}  // namespace
