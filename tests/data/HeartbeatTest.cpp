/*
 * Drives the heartbeat component with hand-sent tick messages and checks when a request goes out,
 * how a reply turns into broadcasts and common flags, and where a refused token leads. The fixture
 * adds the component once the base models are up, then subscribes to five message numbers and
 * notes their arrival in order. Tests that look at the server's side call StepUntilIdle first, so
 * that pending requests and answers have run through.
 */
#include <gtest/gtest.h>

#include "ServerModelsFixture.h"
#include "config/GameConst.h"
#include "data/Heartbeat.h"
#include "data/ServiceSet.h"
#include "engine/core/GameObject.h"
#include "engine/device/SystemInfo.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"

namespace modelstest {
namespace {

class HeartbeatTest : public ServerModelsTest {
protected:
    void SetUp() override {
        ServerModelsTest::SetUp();
        beat = engine::GameObject::Create("[Heartbeat]")->AddComponent<Heartbeat>();
        Step(1);
        // The number is captured by value, so each listener records its own message. The delegate
        // is kept because removal needs the same one again.
        for (int32_t msg : {1018, 1020, 1021, 1026, 1027}) {
            listeners.emplace_back(
                msg, MessageDispatcher::DelBroadcastDelivery0([this, msg] { broadcasts.push_back(msg); }));
            MessageDispatcher::AddListener0(msg, listeners.back().second);
        }
    }
    void TearDown() override {
        // The listeners capture this, so they have to leave the static dispatcher before the
        // fixture is destroyed.
        for (const auto& [msg, listener] : listeners) MessageDispatcher::RemoveListener0(msg, listener);
        ServerModelsTest::TearDown();
    }
    std::vector<std::pair<int32_t, MessageDispatcher::DelBroadcastDelivery0>> listeners;
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            MessageDispatcher::Broadcast(QVMessage::Common::OnTick, TransArg(kNowSec));
    }

    Heartbeat* beat = nullptr;
    std::vector<int32_t> broadcasts;
};

// The beat goes out on tick 61, not 60, and the second one needs another full 61 ticks: 122 in
// all.
TEST_F(HeartbeatTest, OneHeartbeatEverySixtyOneTicks) {
    Ticks(60);
    EXPECT_EQ(beat->sentCount(), 0);
    Ticks(1);
    EXPECT_EQ(beat->sentCount(), 1);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Requests("HEART_BEAT"), 1u);
    Ticks(60);
    EXPECT_EQ(beat->sentCount(), 1);
    Ticks(1);
    EXPECT_EQ(beat->sentCount(), 2);

    // Without a player id the countdown restarts all the same, and nothing goes out.
    UserAttribute::ForceChangePlayerId("--");
    // Dropping the override is not enough for an empty player id, because the device id is the
    // last fallback. It is emptied too and put back afterwards, being static state.
    const std::string device = engine::SystemInfo::deviceUniqueIdentifier();
    engine::SystemInfo::SetDeviceUniqueIdentifier("");
    ASSERT_TRUE(UserAttribute::GetPlayerId().empty());
    Ticks(61);
    engine::SystemInfo::SetDeviceUniqueIdentifier(device);
    EXPECT_EQ(beat->sentCount(), 2);
    EXPECT_EQ(beat->remainingTime, Heartbeat::HeartbeatTime);
}

// The offline services stand in for the game server: the beat keeps its count and asks no server.
TEST_F(HeartbeatTest, OnTheOfflineServicesNoHeartbeatGoesOut) {
    ServiceSet::Select(ServiceSetKind::Offline);
    Ticks(61);
    // Both values are copied while the offline set is still selected; the set is switched back
    // before the checks.
    const int32_t sent = beat->sentCount();
    const int32_t remaining = beat->remainingTime;
    ServiceSet::Select(ServiceSetKind::ServerBacked);
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(remaining, Heartbeat::HeartbeatTime);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Requests("HEART_BEAT"), 0u);
}

TEST_F(HeartbeatTest, TheReplyBecomesBroadcastsAndCommonFlags) {
    SysRmtData::TokenResult r;
    r.purchase_idle_diamond = 5;
    // One below the threshold, together with a non-zero diamond value, gives no broadcast, while
    // isOpenTugFunc is copied to the common data regardless.
    r.idle_time = GameConst::IDLE_TIPS_TIME - 1;
    r.isOpenTugFunc = true;
    beat->OnGetServerTimeSuccess(1, r);
    EXPECT_TRUE(broadcasts.empty());
    EXPECT_TRUE(common->isOpenTugFunc);

    r.haveMail = true;
    r.purchase_idle_diamond = 0;
    // Reaching the threshold exactly is enough. The list is compared as a whole, so the order of
    // the five messages counts and a repeated one would fail.
    r.idle_time = GameConst::IDLE_TIPS_TIME;
    r.isTugFuelFull = true;
    r.haveGatherCenterNewEvent = true;
    r.isOpenTugFunc = false;
    beat->OnGetServerTimeSuccess(2, r);
    EXPECT_EQ(broadcasts, (std::vector<int32_t>{1018, 1020, 1021, 1026, 1027}));
    EXPECT_TRUE(common->haveMail);
    EXPECT_FALSE(common->isOpenTugFunc);
    r.haveMail = false;
    beat->OnGetServerTimeSuccess(3, r);
    EXPECT_TRUE(common->haveMail) << "the heartbeat never clears the mail flag";
}

TEST_F(HeartbeatTest, AnInvalidTokenOnAHeartbeatOpensTheForcedExitPanel) {
    // The answer is set up before the token check sends its request; the panel opens during the
    // steps that follow.
    server.AnswerOp("HEART_BEAT", testsupport::ServerAnswer::Fail(103));
    beat->VerifyToken();
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_NE(std::find(seams->calls.begin(), seams->calls.end(), "exit view (forced)"), seams->calls.end());
}

}  // namespace
}  // namespace modelstest
