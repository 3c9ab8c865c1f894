#include <gtest/gtest.h>

#include "OfflineServicesFixture.h"
#include "data/RankListModel.h"
#include "data/RankListServiceLocal.h"

namespace {

using RankListServiceLocalTest = offlinetest::OfflineServicesTest;

TEST_F(RankListServiceLocalTest, WithoutAServerThereIsNoListAndNoEvent) {
    int32_t received = 0;
    Listen(local->onRankListReceived(), [&](const RmtUserData::RankListResult&) { ++received; });
    RankListService& service = RankListService::GetInstance();
    ASSERT_NE(dynamic_cast<RankListServiceLocal*>(&service), nullptr);
    EXPECT_EQ(service.modelProxy, std::static_pointer_cast<IModelProxy>(local))
        << "its injections are resolved";
    EXPECT_EQ(service.commonModel, common);
    service.FetchRankList(12345);
    EXPECT_EQ(received, 0);
}

}  // namespace
