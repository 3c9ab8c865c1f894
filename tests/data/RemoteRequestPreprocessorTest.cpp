#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ServerModelsFixture.h"
#include "data/BattleServiceRmt.h"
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
    bool saving = false;
    void SaveMinorData(int32_t mask) override { saves.push_back(mask); }
    bool IsMinorDataSaving() const override { return saving; }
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

// The server-backed battle service, counting the settle requests it sends.
class CountingBattleService : public BattleServiceRmt {
public:
    CountingBattleService() : BattleServiceRmt(Models{}) {}
    int32_t sends = 0;
    void SettleBattleStage(const RmtUserData::BattleSettleStageInfo& info) override {
        ++sends;
        BattleServiceRmt::SettleBattleStage(info);
    }
    void VerifyUnclearedOfflineData() override {
        ++sends;
        BattleServiceRmt::VerifyUnclearedOfflineData();
    }
};

// A kind of request refused eight times, answered the ninth: the waits between its sends double from 1 s
// to 30 s; after the answer the next one goes at once and a new refusal waits 1 s again.
TEST(ResendScheduleTest, WaitsDoubleUpToThirtySecondsAndAnAnswerResetsThem) {
    constexpr float kFrame = 0.25f;
    ResendSchedule schedule;
    std::vector<float> sends;
    bool done = false;
    float now = 0.0f;
    auto run = [&](float seconds) {
        for (float end = now + seconds; now < end;) {
            now += kFrame;
            if (!schedule.Step(false, done, kFrame)) continue;
            sends.push_back(now);
            schedule.Sent();
            if (sends.size() == 9) done = true;
        }
    };
    run(400.0f);
    ASSERT_EQ(sends.size(), 9u);
    std::vector<float> gaps;
    for (size_t i = 1; i < sends.size(); ++i) gaps.push_back(sends[i] - sends[i - 1]);
    EXPECT_EQ(gaps, (std::vector<float>{1, 2, 4, 8, 16, 30, 30, 30}));
    EXPECT_EQ(schedule.failures(), 0);

    done = false;  // something new to send
    run(kFrame);
    ASSERT_EQ(sends.size(), 10u) << "no wait after an answer";
    run(1.0f);
    ASSERT_EQ(sends.size(), 11u);
    EXPECT_EQ(sends[10] - sends[9], 1.0f);
    EXPECT_EQ(schedule.failures(), 1);
}

TEST(ResendScheduleTest, NothingGoesWhileOneIsOut) {
    ResendSchedule schedule;
    EXPECT_TRUE(schedule.Step(false, false, 0.1f));
    schedule.Sent();
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(schedule.Step(true, false, 0.1f));
    EXPECT_EQ(schedule.failures(), 0) << "time out is not a failure";
    EXPECT_FALSE(schedule.Step(false, false, 0.1f));
    EXPECT_EQ(schedule.failures(), 1);
}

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
        // The queue's last frames run without the upkeep: it would find the battle service gone.
        RemoteService::onPrepareProcessQueue()
            .RemoveListener<&RemoteRequestPreprocessor::OnPrepareProcessQueue>(&pre);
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

    // The preprocessor on the queue's hook as after the first login, and the server-backed battle
    // service counting what it sends.
    std::shared_ptr<CountingBattleService> HookedBattleService() {
        auto counting = std::make_shared<CountingBattleService>();
        BattleService::SetInstance(counting);
        pre.Startup();
        return counting;
    }
    // Game time in quarter seconds; each exchange runs to its end in frames that take no game time.
    void GameSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 4); ++i) {
            Step(1, 0.25f);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while ((RemoteService::requestCount() > 0 || RemoteService::queuedCount() > 0) &&
                   std::chrono::steady_clock::now() < deadline) {
                Step(1, 0.0f);
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
        }
    }
    static RmtUserData::BattleSettleStageInfo Stage(int32_t stageId) {
        RmtUserData::BattleSettleStageInfo info;
        info.battle_id = "B-" + std::to_string(stageId);
        info.stage_id = stageId;
        info.passed_wave_count = 1;
        info.is_victory = true;
        return info;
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

TEST_F(RemoteRequestPreprocessorTest, AMinorDataSaveStillOutHoldsTheNextOneBack) {
    common->MarkMinorDataChange(RmtUserData::TypeFlag::RUNNING);
    commonService->saving = true;
    Seconds(30);
    EXPECT_TRUE(commonService->saves.empty());
    EXPECT_FLOAT_EQ(pre.minorDataTimer, 0.0f) << "the interval keeps its beat";
    commonService->saving = false;
    Seconds(30);
    EXPECT_EQ(commonService->saves, std::vector<int32_t>{RmtUserData::TypeFlag::RUNNING});
}

TEST_F(RemoteRequestPreprocessorTest, FailedVerifyingFetchesGoAgainOnTheSchedule) {
    FailFlaggedRequest();
    std::vector<int> fetchedAt;
    for (int second = 1; second <= 20; ++second) {
        const int32_t before = commonService->verifyingFetches;
        Seconds(1);
        if (commonService->verifyingFetches > before) fetchedAt.push_back(second);
        common->IsUserDataFetchingForVerify = false;  // each one fails at once
    }
    EXPECT_EQ(fetchedAt, (std::vector<int>{1, 2, 4, 8, 16}));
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

// The server drops the settle three times and then answers: the resends wait 1, 2 and 4 s, the answer
// empties the queue and ends the waits.
TEST_F(RemoteRequestPreprocessorTest, RefusedSettlesGoAgainOnTheScheduleUntilAnswered) {
    const auto counting = HookedBattleService();
    for (int i = 0; i < 3; ++i) server.AnswerOp("FIGHT_RESULT", testsupport::ServerAnswer::Drop());
    counting->SettleBattleStage(Stage(10000));
    std::vector<float> sentAt{0.25f};  // the queue sends it in the first frame
    for (float now = 0.25f; now <= 20.0f; now += 0.25f) {
        const int32_t before = counting->sends;
        GameSeconds(0.25f);
        if (counting->sends > before) sentAt.push_back(now);
    }
    EXPECT_EQ(sentAt, (std::vector<float>{0.25f, 1.25f, 3.25f, 7.25f}));
    EXPECT_EQ(Requests("FIGHT_RESULT"), 4u);
    EXPECT_TRUE(battle->IsOfflineDataCleared());
    EXPECT_TRUE(battle->UnacknowledgedSettleStageIds().empty());
    EXPECT_EQ(pre.battleResendSchedule().failures(), 0);
}

// The server goes away mid-run: the settle goes out on the schedule only, and the run still knows that
// the server never acknowledged it.
TEST_F(RemoteRequestPreprocessorTest, WithTheServerGoneASettleIsSentBoundedAndStaysUnacknowledged) {
    const auto counting = HookedBattleService();
    counting->SettleBattleStage(Stage(10000));
    GameSeconds(1.0f);
    ASSERT_TRUE(battle->UnacknowledgedSettleStageIds().empty()) << "the first one reached the server";
    counting->sends = 0;
    server.Stop();
    counting->SettleBattleStage(Stage(10001));
    GameSeconds(60.0f);
    // Sent in the first frame, then after waits of 1, 2, 4, 8 and 16 s, the last at 31.25 s; the next
    // waits 30 s.
    EXPECT_EQ(counting->sends, 6);
    EXPECT_EQ(battle->UnacknowledgedSettleStageIds(), std::vector<int32_t>{10001});
    EXPECT_EQ(pre.battleResendSchedule().failures(), 6);
    EXPECT_FLOAT_EQ(pre.battleResendSchedule().waitLeft(), 30.0f - (60.0f - 31.25f));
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
