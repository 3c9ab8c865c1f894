#include <gtest/gtest.h>

#include "ServerModelsFixture.h"
#include "data/RemoteRequestPreprocessor.h"
#include "engine/device/Network.h"

namespace modelstest {
namespace {

// What the preprocessor asks of the common service, and of the battle service through the battle model.
class RecordingCommonService : public CommonService {
public:
    std::shared_ptr<CommonModel> common;
    std::vector<int32_t> saves;
    int32_t verifyingFetches = 0;
    void SaveMinorData(int32_t mask) override { saves.push_back(mask); }
    void FetchUserData(int32_t typeFlag, bool needVerify) override {
        if (typeFlag == RmtUserData::TypeFlag::ALL && needVerify) ++verifyingFetches;
        common->IsUserDataFetchingForVerify = true;
    }
};
class ResendingBattleService : public RecordingBattleService {
public:
    int32_t resends = 0;
    void VerifyUnclearedOfflineData() override { ++resends; }
};

class RemoteRequestPreprocessorTest : public ServerModelsTest {
protected:
    void SetUp() override {
        ServerModelsTest::SetUp();
        commonService = std::make_shared<RecordingCommonService>();
        commonService->common = common;
        CommonService::SetInstance(commonService);
        resender = std::make_shared<ResendingBattleService>();
        BattleService::SetInstance(resender);
        pre.Init(common, battle);
    }
    void TearDown() override {
        engine::Network::Reset();
        CommonService::SetInstance(nullptr);
        BattleService::SetInstance(nullptr);
        ProductService::SetInstance(nullptr);
        ServerModelsTest::TearDown();
    }
    // Frames of one second each, the preprocessor called once a frame as the queue's pump calls it.
    void Seconds(int n) {
        for (int i = 0; i < n; ++i) {
            Step(1, 1.0f);
            pre.OnPrepareProcessQueue();
        }
    }
    // A request flagged as state-changing that the server refuses.
    void FailFlaggedRequest() {
        const int32_t h = RemoteService::RequestEnqueueWithStrResp(R"({"opType":"NO_SUCH_OP"})", nullptr,
                                                                   nullptr, false, std::string());
        RemoteService::SetFlag(h, 1);
        ASSERT_TRUE(StepUntilIdle());
        ASSERT_TRUE(RemoteService::HaveFailedRequest(1));
    }

    RemoteRequestPreprocessor pre;
    std::shared_ptr<RecordingCommonService> commonService;
    std::shared_ptr<ResendingBattleService> resender;
};

TEST_F(RemoteRequestPreprocessorTest, MinorDataGoesEveryThirtySecondsOfOnlineTime) {
    common->MarkMinorDataChange(RmtUserData::TypeFlag::RUNNING);
    Seconds(29);
    EXPECT_TRUE(commonService->saves.empty());
    engine::Network::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Seconds(60);
    EXPECT_TRUE(commonService->saves.empty()) << "offline time does not count";
    EXPECT_FLOAT_EQ(pre.minorDataTimer, 29.0f);
    engine::Network::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Seconds(1);
    EXPECT_EQ(commonService->saves, std::vector<int32_t>{RmtUserData::TypeFlag::RUNNING});
    common->ClearMinorDataChangedFlag();
    Seconds(30);
    EXPECT_EQ(commonService->saves.size(), 1u) << "an empty mask sends nothing";
    EXPECT_FLOAT_EQ(pre.minorDataTimer, 0.0f) << "but the timer restarts";
}

TEST_F(RemoteRequestPreprocessorTest, AFlaggedFailureBringsOneVerifyingFetchAtATime) {
    const int32_t h = RemoteService::RequestEnqueueWithStrResp(R"({"opType":"NO_SUCH_OP"})", nullptr, nullptr,
                                                               false, std::string());
    ASSERT_TRUE(StepUntilIdle());
    (void)h;
    Seconds(1);
    EXPECT_EQ(commonService->verifyingFetches, 0) << "an unflagged failure starts nothing";
    FailFlaggedRequest();
    Seconds(3);
    EXPECT_EQ(commonService->verifyingFetches, 1) << "none while one is in flight";
    common->IsUserDataFetchingForVerify = false;  // it failed too
    Seconds(1);
    EXPECT_EQ(commonService->verifyingFetches, 2);
}

TEST_F(RemoteRequestPreprocessorTest, UnconfirmedOfflineBattlesAreSentAgainWhenNoSettleIsOut) {
    Seconds(1);
    EXPECT_EQ(resender->resends, 0);
    RmtUserData::BattleSettleStageInfo offline;
    offline.battle_id = "B1";
    offline.stage_id = 10001;
    battle->AddOfflineBattleStageInfo(offline);
    battle->IsBattleVerifying = true;
    Seconds(1);
    EXPECT_EQ(resender->resends, 0);
    battle->IsBattleVerifying = false;
    Seconds(1);
    EXPECT_EQ(resender->resends, 1);
}

// The server-backed services' own requests: a refused chest opening is flagged, the chest-info query is
// not; an unsettled queue goes to the server through the battle service.
TEST_F(RemoteRequestPreprocessorTest, TheServicesFailedCommandsAndUnsettledBattlesReachTheServer) {
    ProductService::SetInstance(ProductService::CreateInstance());
    server.AnswerOp("GET_BOX_INFO", testsupport::ServerAnswer::Fail(1004));
    product->GetChestInfo();
    ASSERT_TRUE(StepUntilIdle());
    Seconds(1);
    EXPECT_EQ(commonService->verifyingFetches, 0) << "a failed info query needs no verifying fetch";
    product->OpenChest(9999, false, 0);
    ASSERT_TRUE(StepUntilIdle());
    Seconds(1);
    EXPECT_EQ(commonService->verifyingFetches, 1) << "the refused opening was flagged";

    BattleService::SetInstance(BattleService::CreateInstance());
    RmtUserData::BattleSettleStageInfo offline;
    offline.battle_id = "B-unsettled";
    offline.stage_id = 10000;
    offline.passed_wave_count = 1;
    offline.is_victory = true;
    battle->AddOfflineBattleStageInfo(offline);
    Seconds(1);
    EXPECT_TRUE(battle->IsBattleVerifying);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Requests("FIGHT_RESULT"), 1u);
    EXPECT_TRUE(battle->IsOfflineDataCleared());
    Seconds(2);
    EXPECT_EQ(Requests("FIGHT_RESULT"), 1u) << "a settled queue is not sent again";
    ProductService::SetInstance(nullptr);
}

TEST_F(RemoteRequestPreprocessorTest, NothingRunsBeforeTheFirstLoginStartsIt) {
    common->MarkMinorDataChange(RmtUserData::TypeFlag::RUNNING);
    FailFlaggedRequest();
    Step(40, 1.0f);
    EXPECT_TRUE(commonService->saves.empty());
    EXPECT_EQ(commonService->verifyingFetches, 0);
    common->StartRequestPreprocessor();
    common->StartRequestPreprocessor();
    EXPECT_EQ(RemoteService::onPrepareProcessQueue().Count(), 1u);
    Step(31, 1.0f);
    EXPECT_EQ(commonService->saves.size(), 1u);
    EXPECT_EQ(commonService->verifyingFetches, 1);
}

}  // namespace
}  // namespace modelstest
