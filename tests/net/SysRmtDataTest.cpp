/*
 * Checks the account service's request body and two of its replies through the real JSON code and
 * the test server. Each test fills a PostData, turns it into text, sends it and compares the
 * parsed result with the state set on the server beforehand. The clock check is sent directly, the
 * heartbeat through the queue.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/json/JsonRecord.h"
#include "net/NetFixture.h"
#include "net/SysRmtData.h"

using namespace nettest;

namespace {

class SysRmtDataTest : public NetTest {};

// Members left unset are still written, as empty strings or false, and in a fixed order, since the
// whole text is compared. No time stamp may appear in it.
TEST_F(SysRmtDataTest, AClockCheckBodyCarriesEmptyAccountFieldsAndNoTimeStamp) {
    SysRmtData::PostData body;
    body.opType = SysRmtData::OP_GET_TIME;
    body.version = "2.0.1";
    body.os = "android";
    body.channelID = 14;
    body.bundleID = "com.arclane";
    const std::string text = engine::json::ToJson(body);
    EXPECT_EQ(
        text,
        R"({"opType":"GET_TIME","gameID":"","token":"","playerID":"","gameCenterUserId":"",)"
        R"("gameCenterLegacyId":"","googlePlayGameUserId":"","googlePlayGameUserName":"",)"
        R"("googlePlayGameEmail":"","appleUserId":"","appleUserName":"","appleEmail":"","version":"2.0.1",)"
        R"("os":"android","channelID":14,"bundleID":"com.arclane","isTourist":false})");

    server.Update([](testsupport::ServerState& s) { s.info.timestamp = 1700000123; });
    std::optional<SysRmtData::TimeResult> time;
    ServiceRequest::Send<SysRmtData::TimeResult>(
        text, [&](int32_t, const SysRmtData::TimeResult& r) { time = r; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return time.has_value(); }));
    EXPECT_EQ(time->timestamp, 1700000123);
    // The body must reach the server byte for byte, with nothing added on the way.
    EXPECT_EQ(server.requests().at(0).body, text);
}

TEST_F(SysRmtDataTest, TheHeartbeatAnswerFillsEveryMember) {
    // The player is added with its token before the update changes its state, and the heartbeat
    // below sends the same pair.
    server.AddPlayer("P7", "tk7");
    server.Update([](testsupport::ServerState& s) {
        // Taken by reference, so the assignments change the server's own player and not a copy.
        testsupport::ServerPlayer& p = s.players["P7"];
        p.haveMail = true;
        p.mailTotal = 3;
        p.purchase_idle_diamond = 0;
        p.idle_time = 600;
        p.isTugFuelFull = true;
        p.haveGatherCenterNewEvent = true;
        p.isOpenTugFunc = true;
        p.isOpenPiggyBank = true;
    });
    SysRmtData::PostData body;
    body.opType = SysRmtData::OP_HEART_BEAT;
    body.playerID = "P7";
    body.token = "tk7";
    std::optional<SysRmtData::TokenResult> beat;
    RemoteService::RequestEnqueue<SysRmtData::TokenResult>(
        engine::json::ToJson(body), [&](int32_t, const SysRmtData::TokenResult& r) { beat = r; }, nullptr,
        false);
    ASSERT_TRUE(StepUntil([&] { return beat.has_value(); }));
    EXPECT_EQ(beat->result, 1);
    EXPECT_TRUE(beat->haveMail);
    EXPECT_EQ(beat->mailTotal, 3);
    EXPECT_EQ(beat->purchase_idle_diamond, 0);
    EXPECT_EQ(beat->idle_time, 600);
    // The four flags share one check, so a failure here does not tell which of them was not
    // filled.
    EXPECT_TRUE(beat->isTugFuelFull && beat->haveGatherCenterNewEvent && beat->isOpenTugFunc &&
                beat->isOpenPiggyBank);
}

}  // namespace
