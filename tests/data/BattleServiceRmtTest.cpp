/*
 * Plays the remote battle service against a reference game server and compares both sides. A
 * request is queued by the service call and answered while StepUntilIdle runs, so checks before
 * that call see the local effect and checks after it see the server's answer. A settle is first
 * written to the offline queue, then sent with the queue and the unsettled spending, and the queue
 * is cleared or kept depending on the answer. Tests set failures with server.Answer before making
 * the request, and LocalEqualsServer closes many of them as proof that both sides ended with the
 * same data.
 */
#include <gtest/gtest.h>

#include "RmtServiceFixture.h"
#include "data/BattleServiceRmt.h"
#include "data/IScriptCall.h"
#include "data/ScriptModelStandIns.h"
#include "foundation/GameContext.h"

namespace modelstest {
namespace {

namespace bj = boost::json;

// The battle's exchanges against the reference game server: enter, spending, settle and the offline
// queue.
class BattleServiceRmtTest : public RmtServiceTest {
protected:
    // The base goes first because MakeService hands over the models it sets up.
    void SetUp() override {
        RmtServiceTest::SetUp();
        MakeService();
    }
    void TearDown() override {
        // Releases the fixture's own reference to the service before the base takes its parts
        // down.
        service.reset();
        RmtServiceTest::TearDown();
    }
    // Binds a new service to the current models and makes it the one the battle model reaches. It
    // has to run again after StartModels, since the earlier service would go on holding the
    // earlier models.
    void MakeService() {
        service = std::make_shared<BattleServiceRmt>(
            BattleServiceRmt::Models{battle, proxy, common, equip, fighter, gem});
        BattleService::SetInstance(service);
        proxy->onEnterBattleResponded().AddListener([this](int32_t stage, bool ok) {
            entered.push_back(std::to_string(stage) + (ok ? " ok" : " failed"));
        });
    }
    // Describes a won battle on kStage with its one wave passed. The battle id is the part that
    // matters most, as the server settles each id once; two infos with the same id stand for a
    // resend.
    RmtUserData::BattleSettleStageInfo StageInfo(const std::string& battleId, int32_t stars = 300) {
        RmtUserData::BattleSettleStageInfo info;
        info.battle_id = battleId;
        info.stage_id = kStage;
        info.passed_wave_count = 1;
        info.acquired_exp = 50;
        info.is_victory = true;
        info.acquired_items.SetItem("item_star", stars);
        return info;
    }
    int32_t ServerStars() { return ServerAir().airItemData.Item("item_star"); }
    // The server data has no settled_battles entry before the first settlement, so a missing key
    // counts as 0.
    size_t SettledCount() {
        const bj::object data = ServerData();
        return data.contains("settled_battles") ? data.at("settled_battles").as_array().size() : 0;
    }

    static constexpr int32_t kStage = 10000;
    std::shared_ptr<BattleServiceRmt> service;
    std::vector<std::string> entered;
};

TEST_F(BattleServiceRmtTest, EnterSpendAndSettleFollowTheServer) {
    // The call only starts the exchange; the answer, the drop plan and the listener's entry are
    // there after stepping.
    battle->EnterBattle(kStage);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(entered, std::vector<std::string>{"10000 ok"});
    EXPECT_FALSE(battle->stageBattleId.empty());
    ASSERT_EQ(battle->stageDropIds.size(), 1u) << "the sample stage's one wave";
    // One drop definition of each of the stage's drop groups (1001: {1}; 1003: {2, 6}), as the battle
    // looks its drops up by definition.
    const std::vector<int32_t>& drops = battle->stageDropIds.front().v;
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0], 1);
    EXPECT_TRUE(drops[1] == 2 || drops[1] == 6) << drops[1];

    // Spending lowers the local counts at once; the server's answer then agrees.
    service->ConsumeDiamondInBattle(10);
    // 5000 - 10 diamonds, read before any stepping; the energy below goes from 50 to 45 in the
    // same way.
    EXPECT_EQ(common->DiamondCount(), 4990);
    service->ConsumeEnergyForStage(5);
    EXPECT_EQ(common->EnergyCount(), 45);
    ASSERT_TRUE(StepUntilIdle());
    // The energy was spent last, so the last body carries its item type 2.
    EXPECT_EQ(LastBody("CONSUME_ITEM").at("item_type"), 2);
    EXPECT_TRUE(LocalEqualsServer());

    const int32_t stars = common->StarCount();
    // Rewards, queue entry and the verifying mark are all in place when the call returns, so a
    // stop before the answer loses nothing.
    service->SettleBattleStage(StageInfo(battle->stageBattleId));
    EXPECT_EQ(common->StarCount(), stars + 300) << "the rewards apply before the answer";
    EXPECT_EQ(battle->GetOfflineBattleStageInfos().size(), 1u) << "written ahead";
    EXPECT_TRUE(battle->IsBattleVerifying);
    ASSERT_TRUE(StepUntilIdle());
    const bj::object body = LastBody("FIGHT_RESULT");
    EXPECT_EQ(body.at("battleInfo").at("battle_stages").as_array().size(), 1u);
    EXPECT_FALSE(body.contains("curr_battle_stage")) << "kept for the answer only";
    EXPECT_TRUE(battle->IsOfflineDataCleared());
    EXPECT_FALSE(battle->IsBattleVerifying);
    // The reward was applied before the answer, and the answer does not add it again: the total
    // stays at 300 more, not 600.
    EXPECT_EQ(common->StarCount(), stars + 300);
    EXPECT_EQ(ServerStars(), stars + 300);
    EXPECT_TRUE(battle->IsStageFinished(kStage));
    EXPECT_TRUE(LocalEqualsServer());
}

// The scripts' pilot model takes the verified settlement's pilot records as it takes the login's: the
// records, the flag (no minor data) and the registered pilot model, in this order.
TEST_F(BattleServiceRmtTest, AVerifiedSettlementHandsThePilotRecordsToTheScriptsWithTheirModel) {
    struct Scripts : IScriptCall {
        // Keeps the arguments of the pilot sync calls alone, so other script calls during the
        // battle do not disturb the count.
        std::vector<std::vector<std::any>> syncs;
        void CallFunction(const std::string& path, const std::vector<std::any>& args) override {
            if (path == kSyncActorData) syncs.push_back(args);
        }
        void CallMethod(const std::string&, const std::string&, const std::vector<std::any>&) override {}
    };
    auto scripts = std::make_shared<Scripts>();
    // The pilot model the fixture registered, or one of the test's own.
    std::shared_ptr<IActorModel> actors = FindSeam<IActorModel>();
    // Remembers who registered the pilot model, because the test may remove only a model it added
    // itself.
    const bool ownActors = !actors;
    if (ownActors) actors = std::make_shared<NoActorModel>();
    const std::shared_ptr<IScriptCall> before = FindSeam<IScriptCall>();
    GameContext::Replace<IScriptCall>(scripts);
    if (ownActors) GameContext::Register<IActorModel>(actors);
    battle->EnterBattle(kStage);
    // The results are kept in variables and asserted after the cleanup. A failing ASSERT returns
    // from the test at once, and would leave the recording scripts registered for the tests that
    // follow.
    const bool entered = StepUntilIdle();
    service->SettleBattleStage(StageInfo(battle->stageBattleId));
    const bool settled = StepUntilIdle();
    GameContext::Unregister<IScriptCall>();
    if (ownActors) GameContext::Unregister<IActorModel>();
    // The earlier script interface is put back only if there was one.
    if (before) GameContext::Register<IScriptCall>(before);
    ASSERT_TRUE(entered && settled);
    ASSERT_EQ(scripts->syncs.size(), 1u);
    const std::vector<std::any>& args = scripts->syncs.front();
    ASSERT_EQ(args.size(), 3u);
    // any_cast throws when the stored type is not exactly the one named, so this checks the type
    // of the first argument. For the same reason the third must be held as a pointer to
    // IActorModel and not to a derived class.
    EXPECT_NO_THROW(std::any_cast<RmtUserData::ActorData>(args[0]));
    EXPECT_FALSE(std::any_cast<bool>(args[1]));
    EXPECT_EQ(std::any_cast<std::shared_ptr<IActorModel>>(args[2]).get(), actors.get());
}

TEST_F(BattleServiceRmtTest, FailedEnterAndOfflineSpending) {
    // The prepared answer goes to the next request, so it has to be set before the entry.
    server.Answer(testsupport::ServerAnswer::Fail(1004));
    battle->EnterBattle(kStage);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(entered, std::vector<std::string>{"10000 failed"});

    // Spending while the network is down stays spent and travels with the next settle.
    server.Answer(testsupport::ServerAnswer::Drop());
    service->ConsumeDiamondInBattle(10);
    ASSERT_TRUE(StepUntilIdle());
    // A lost connection and an HTTP error are two kinds of failure with the same outcome: the
    // spending is kept for later.
    server.Answer(testsupport::ServerAnswer::HttpStatus(500));
    service->ConsumeEnergyForStage(5);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(common->DiamondCount(), 4990);
    // Recorded per item type, 10 under type 14 for diamonds and 5 under type 2 for energy, with
    // the local counts already lowered.
    EXPECT_EQ(battle->GetOfflineUnclearedConsume(14), 10);
    EXPECT_EQ(battle->GetOfflineUnclearedConsume(2), 5);
    EXPECT_FALSE(RemoteService::HaveFailedRequest(0)) << "battle requests bring no verifying fetch";
    service->SettleBattleStage(StageInfo("offline-1", 0));
    ASSERT_TRUE(StepUntilIdle());
    const bj::object info = LastBody("FIGHT_RESULT").at("battleInfo").as_object();
    EXPECT_EQ(info.at("consumed_diamond"), 10);
    EXPECT_EQ(info.at("consumed_energy"), 5);
    // The server reaches 5000 - 10 = 4990 through the settle alone, since the failed request had
    // not charged it.
    EXPECT_EQ(ServerAir().airItemData.Item("item_diamond"), 4990);
    EXPECT_TRUE(LocalEqualsServer());
}

TEST_F(BattleServiceRmtTest, SettleFailuresKeepOrDropTheQueueAtTheBoundary) {
    // Code 1000 and a lost connection leave the stage queued for another try, while code 1001
    // gives it up.
    struct Case {
        const char* name;
        testsupport::ServerAnswer answer;
        size_t queued;  // stages left in the offline queue
    };
    const std::vector<Case> cases = {
        {"code 1000", testsupport::ServerAnswer::Fail(1000), 1},
        {"network failure", testsupport::ServerAnswer::Drop(), 1},
        {"code 1001", testsupport::ServerAnswer::Fail(1001), 0},
    };
    int32_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The queue starts empty in each case; a stage kept by the case before would otherwise
        // raise the count to 2.
        battle->ClearOfflineBattleInfo();
        server.Answer(c.answer);
        service->SettleBattleStage(StageInfo("kept-" + std::to_string(++n)));
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(battle->GetOfflineBattleStageInfos().size(), c.queued) << "never added twice";
        // Verifying must end on each outcome, kept or dropped, and no request may stay pending.
        EXPECT_FALSE(battle->IsBattleVerifying);
        EXPECT_EQ(service->PendingCount(), 0u);
    }
}

TEST_F(BattleServiceRmtTest, AnUnsettledQueueIsResentAndEachBattleSettledOnce) {
    const int32_t stars = common->StarCount();
    // The server is out of reach: the stage stays queued.
    server.Answer(testsupport::ServerAnswer::Drop());
    service->SettleBattleStage(StageInfo("queued"));
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_EQ(battle->GetOfflineBattleStageInfos().size(), 1u);
    EXPECT_EQ(SettledCount(), 0u);
    // The same battle carried twice (a resend after a reply that never came) is settled once.
    battle->AddOfflineBattleStageInfo(StageInfo("queued"));
    // Sends what is queued without a new battle; the mark is set before any answer arrives.
    service->VerifyUnclearedOfflineData();
    EXPECT_TRUE(battle->IsBattleVerifying);
    ASSERT_TRUE(StepUntilIdle());
    const bj::object body = LastBody("FIGHT_RESULT");
    // Both copies are sent as they are. It is the server that recognises the repeated id and
    // settles it once, which the count of 1 below shows.
    EXPECT_EQ(body.at("battleInfo").at("battle_stages").as_array().size(), 2u);
    EXPECT_TRUE(battle->IsOfflineDataCleared());
    EXPECT_FALSE(battle->IsBattleVerifying);
    EXPECT_EQ(SettledCount(), 1u);
    EXPECT_EQ(ServerStars(), stars + 300);
    EXPECT_EQ(common->StarCount(), stars + 300) << "the verified data, not the local double reward";
    EXPECT_TRUE(LocalEqualsServer());
}

TEST_F(BattleServiceRmtTest, ASettleCutOffByAStopIsCarriedAfterTheRestart) {
    const int32_t stars = common->StarCount();
    service->SettleBattleStage(StageInfo("before-stop"));
    // The program stops before the request goes out.
    RemoteService::ClearRequestQueue();
    // The order matters: StartModels reads the stored data into new models, SetModelData points
    // the shared access at the new hub, and MakeService then binds a service to these models.
    StartModels();
    PrstDataUtil::SetModelData(hub);
    MakeService();
    // Stops here if the stage was not stored, since the resend below would have nothing to carry.
    ASSERT_EQ(battle->GetOfflineBattleStageInfos().size(), 1u) << "the stored queue holds the stage";
    service->VerifyUnclearedOfflineData();
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(battle->IsOfflineDataCleared());
    EXPECT_EQ(SettledCount(), 1u);
    // The reward counts once across the restart: 300 stars on the server, and the same on the
    // device.
    EXPECT_EQ(ServerStars(), stars + 300);
    EXPECT_TRUE(LocalEqualsServer());
}

}  // namespace
}  // namespace modelstest
