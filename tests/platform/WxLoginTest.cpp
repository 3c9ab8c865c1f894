#include <gtest/gtest.h>
#include <httplib.h>

#include <boost/json.hpp>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AccountFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "platform/QuarnDispatcher.h"
#include "platform/WXPlugin.h"
#include "platform/WeChatPluginStandIn.h"
#include "platform/WxData.h"
#include "platform/WxSdk.h"
#include "server/LoginOperation.h"
#include "server/PlayerStore.h"
#include "support/GameServer.h"
#include "support/HostEventsDouble.h"
#include "support/ScratchFolder.h"

namespace platform_test {
namespace {

namespace bj = boost::json;
using platform::WeChatPluginStandIn;
using testsupport::ServerAnswer;

// A distinctive value, so that a search through the log cannot match by accident.
constexpr const char* kCode = "auth-code-5150";

class WxLoginTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        engine::Application::SetIdentifier("com.arclane.game");
        WeChatPluginStandIn::Install(true);
        server.Start();
        // Evaluated when the address is asked for, so a row can change url after SetUp; an empty
        // url means the local server.
        host->serverUrl = [this] { return url.empty() ? server.url() : url; };
    }
    void TearDown() override {
        // Answers come from another thread, so they have to be in before the server and the
        // fixture are taken down.
        WeChatPluginStandIn::WaitForAnswers();
        server.Stop();
        AccountTest::TearDown();
    }

    struct Outcome {
        std::vector<std::string> openIds;
        std::vector<int32_t> warnings;
    };
    // One login through the scripts' entry; frames run until an answer came or `frames` passed.
    Outcome Login(int frames = 400) {
        Outcome out;
        WxData::GetWxOpenId([&](std::string id) { out.openIds.push_back(id); },
                            [&](int32_t code) { out.warnings.push_back(code); });
        // Once this returns the plug-in's answer is waiting for a frame, so the frames below are
        // spent on the dispatcher and the server's reply.
        WeChatPluginStandIn::WaitForAnswers();
        for (int i = 0; i < frames && out.openIds.empty() && out.warnings.empty(); ++i) {
            Step();
            // The server's reply takes real time, so the loop gives it a millisecond per frame
            // instead of using up its frames at once.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return out;
    }
    // Counts logins only. The number never goes back, so callers compare it before and after.
    size_t LoginRequests() {
        size_t n = 0;
        for (const auto& r : server.requests()) n += r.opType == "WEIXIN_LOGIN" ? 1 : 0;
        return n;
    }

    testsupport::HostEventsRegistration host;
    testsupport::GameServer server;
    std::string url;  // the game server's address when not the reference server's
};

TEST_F(WxLoginTest, EveryAnswerOfThePlugInAndTheServerEndsInAnOpenIdOrAWarning) {
    using Answer = WeChatPluginStandIn::Answer;
    struct Case {
        std::string name;
        bool installed = true;
        Answer answer;
        // Empty leaves the server's reply untouched. The row that expects the server's own open id
        // comes before the rows that set one.
        std::optional<ServerAnswer> reply;
        std::string url;
        std::vector<std::string> openIds;
        // 1 means no client, 2 a cancelled login or a failed request, and 3 that no code or no
        // open id came.
        std::vector<int32_t> warnings;
        // Logins that reached the local server. It tells a failure before sending (0) from a
        // failed reply (1), which may both end in warning 2.
        size_t requests;
    };
    // The server derives the open id from the code, so the expected value is known before any
    // login.
    const std::string openId = testsupport::WxOpenIdForCode(kCode);
    const std::vector<Case> cases = {
        {"no WeChat client", false, {0, 1, kCode}, {}, "", {}, {1}, 0},
        {"the player cancels", true, {-2, 1, ""}, {}, "", {}, {2}, 0},
        {"an answer of another command ends silently", true, {0, 2, kCode}, {}, "", {}, {}, 0},
        {"no code", true, {0, 1, ""}, {}, "", {}, {3}, 0},
        {"the server's open id", true, {0, 1, kCode}, {}, "", {openId}, {}, 1},
        {"a reply without an open id", true, {0, 1, kCode},
         ServerAnswer::Body(R"({"result":{"errcode":40029},"response":"WEIXIN_LOGIN","desc":"success"})"), "", {},
         {3}, 1},
        {"an error status", true, {0, 1, kCode}, ServerAnswer::HttpStatus(500), "", {}, {2}, 1},
        {"an unreadable reply", true, {0, 1, kCode}, ServerAnswer::Body("<html>busy</html>"), "", {}, {2}, 1},
        {"a dropped connection", true, {0, 1, kCode}, ServerAnswer::Drop(), "", {}, {2}, 1},
        {"a plain address elsewhere never gets the code", true, {0, 1, kCode}, {},
         "http://option.arclane.example/arcLaneFB/option.do", {}, {2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeChatPluginStandIn::SetInstalled(c.installed);
        WeChatPluginStandIn::SetAnswer(c.answer);
        if (c.reply) server.AnswerOp("WEIXIN_LOGIN", *c.reply);
        url = c.url;
        const size_t before = LoginRequests();
        // In the silent case nothing ends the loop early, so it gets 30 frames instead of 400; the
        // other rows stop as soon as an answer comes.
        const Outcome out = Login(c.openIds.empty() && c.warnings.empty() ? 30 : 400);
        EXPECT_EQ(out.openIds, c.openIds);
        EXPECT_EQ(out.warnings, c.warnings);
        EXPECT_EQ(LoginRequests() - before, c.requests);
        const auto calls = WeChatPluginStandIn::Calls();
        // The calls accumulate over the rows, so only the latest one is looked at.
        EXPECT_EQ(calls.back() == "LoginToWX", c.installed) << "no client, no plug-in login";
    }
    // Neither the code nor the open id nor a reply reaches the log.
    for (const auto& entry : log().Entries()) {
        EXPECT_EQ(entry.message.find(kCode), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(openId), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("\"response\""), std::string::npos) << entry.message;
    }
}

TEST_F(WxLoginTest, TheCodeGoesAsPlainJsonInFieldOrder) {
    WeChatPluginStandIn::SetAnswer(WeChatPluginStandIn::Answer{0, 1, kCode});
    ASSERT_EQ(Login().openIds.size(), 1u);
    const auto requests = server.requests();
    ASSERT_FALSE(requests.empty());
    const auto& sent = requests.back();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, std::string(testsupport::GameServer::kPath));
    EXPECT_EQ(sent.contentType, "application/json");
    EXPECT_EQ(sent.encry, "") << "the login server expects no encryption";
    // Compared as raw text, since parsing would lose the field order. The player id and the token
    // are empty and the timestamp is 0 in this request.
    EXPECT_EQ(sent.rawBody, std::string(R"({"playerID":"","gameID":"1000000017","opType":"WEIXIN_LOGIN",)") +
                                R"("timestamp":0,"token":"","code":")" + kCode +
                                R"(","packagename":"com.arclane.game"})");
    // The plug-in was set up anew for the login with the app id setting, then asked to log in.
    EXPECT_EQ(WeChatPluginStandIn::Calls(),
              (std::vector<std::string>{"getInstance", "Init", "IsWXAppInstalled", "LoginToWX"}));
}

TEST_F(WxLoginTest, TheAnswerFromThePlugInsThreadWaitsForTheNextFrame) {
    // Made before the answer can arrive, so that the Step below has a dispatcher to run the queue.
    platform::QuarnDispatcher::Instance();
    // This error code ends in the same warning as the player's cancel, -2 in the table above.
    WeChatPluginStandIn::SetAnswer(WeChatPluginStandIn::Answer{-4, 1, ""});
    std::vector<int32_t> warnings;
    // No open id can come from this answer, so its callback is left out.
    WxData::GetWxOpenId(nullptr, [&](int32_t code) { warnings.push_back(code); });
    WeChatPluginStandIn::WaitForAnswers();
    EXPECT_TRUE(warnings.empty()) << "nothing runs on the plug-in's thread";
    EXPECT_EQ(platform::QuarnDispatcher::Pending(), 1u);
    Step();
    EXPECT_EQ(warnings, std::vector<int32_t>{2});

    // A second login replaces the first one's callbacks: only the newer caller hears.
    WeChatPluginStandIn::SetAnswer(std::nullopt);
    std::vector<int32_t> first, second;
    WxData::GetWxOpenId(nullptr, [&](int32_t code) { first.push_back(code); });
    WeChatPluginStandIn::SetAnswer(WeChatPluginStandIn::Answer{-2, 1, ""});
    WxData::GetWxOpenId(nullptr, [&](int32_t code) { second.push_back(code); });
    WeChatPluginStandIn::WaitForAnswers();
    // One frame is enough, because a cancelled login warns without asking the server.
    Step();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<int32_t>{2});
}

TEST(WxLoginInputTest, OnlyHttpsOrThisMachineCarriesTheCode) {
    struct Case {
        std::string url;
        bool accepted;
    };
    for (const Case& c : std::vector<Case>{{"https://option.arclane.example/arcLaneFB/option.do", true},
                                           {"http://127.0.0.1:5000/arcLaneFB/option.do", true},
                                           {"http://localhost/x", true},
                                           {"http://[::1]:80/x", true},
                                           {"http://option.arclane.example/x", false},
                                           {"http://127.0.0.1.evil.example/x", false},
                                           {"ftp://127.0.0.1/x", false},
                                           {"https://", false},
                                           {"", false}}) {
        EXPECT_EQ(WxSdk::IsAcceptedLoginUrl(c.url), c.accepted) << c.url;
    }
}

// One plain request to the reference server; the whole reply.
bj::object Post(const testsupport::GameServer& server, const bj::object& body) {
    httplib::Client client("127.0.0.1", server.port());
    const auto reply = client.Post(std::string(testsupport::GameServer::kPath), bj::serialize(body), "application/json");
    // A failed connection and an error status both give an empty object, which Accepted reads as a
    // refusal.
    if (!reply || reply->status != 200) return {};
    return bj::parse(reply->body).as_object();
}

// The server refuses with status 200 and a result object too, so the presence of userAccountStatus
// tells the two apart, not the status or the result itself.
bool Accepted(const bj::object& reply) {
    const bj::value* result = reply.if_contains("result");
    return result != nullptr && result->is_object() && result->as_object().contains("userAccountStatus");
}

TEST(WxServerRuleTest, BindAndSwitchTakeOnlyAnOpenIdTheServerHandedOut) {
    testsupport::ScratchFolder folder("wx-server");
    testsupport::GameServer server;
    server.AddPlayer("P1", "tk1");
    server.Start();
    // This login is what makes the open id known to the server; the bind and switch rows below
    // depend on it.
    const bj::object login = Post(server, {{"playerID", ""}, {"opType", "WEIXIN_LOGIN"}, {"code", "c-1"}});
    ASSERT_TRUE(login.contains("result"));
    EXPECT_EQ(login.at("response").as_string(), "WEIXIN_LOGIN");
    EXPECT_EQ(login.at("desc").as_string(), "success");
    const std::string openId(login.at("result").at("openid").as_string());
    EXPECT_EQ(openId, testsupport::WxOpenIdForCode("c-1"));
    EXPECT_NE(openId, testsupport::WxOpenIdForCode("c-2"));
    EXPECT_EQ(Post(server, {{"opType", "WEIXIN_LOGIN"}, {"code", "c-1"}}).at("result").at("openid"),
              bj::value(openId))
        << "the same code, the same open id";
    // An empty code still gets a result object, but without an open id in it.
    EXPECT_FALSE(Post(server, {{"opType", "WEIXIN_LOGIN"}, {"code", ""}}).at("result").as_object().contains("openid"));

    struct Case {
        std::string op, wxOpenId;
        bool accepted;
    };
    // The second row uses an id of the right form whose code was never sent, so being well formed
    // is not enough. An empty id is accepted for a bind but refused for a switch.
    const std::vector<Case> cases = {
        {"BIND_TO_PLATFORM", openId, true},
        {"BIND_TO_PLATFORM", testsupport::WxOpenIdForCode("never-sent"), false},
        {"BIND_TO_PLATFORM", "", true},  // an Apple or Game Center claim
        {"SWITCH_TO_PLATFORM", openId, true},
        {"SWITCH_TO_PLATFORM", "forged", false},
        {"SWITCH_TO_PLATFORM", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op + " " + c.wxOpenId);
        const bj::object reply =
            Post(server, {{"opType", c.op}, {"playerID", "P1"}, {"token", "tk1"}, {"wxOpenId", c.wxOpenId}});
        EXPECT_EQ(Accepted(reply), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(reply.at("desc").as_string(), "fail");
            EXPECT_EQ(reply.at("result").at("code").as_int64(), 1004);
        }
    }

    // The open ids handed out outlive the server's run.
    std::string error;
    // The first server is saved before it stops, and the second one loads the file before it
    // starts.
    ASSERT_TRUE(testsupport::PlayerStore::Save(server, folder.root() / "players.json", error)) << error;
    server.Stop();
    testsupport::GameServer next;
    ASSERT_TRUE(testsupport::PlayerStore::Load(next, folder.root() / "players.json", error)) << error;
    next.Start();
    // The second server has seen neither a login nor AddPlayer, so the player, the token and the
    // open id can only come from the file.
    EXPECT_TRUE(Accepted(
        Post(next, {{"opType", "SWITCH_TO_PLATFORM"}, {"playerID", "P1"}, {"token", "tk1"}, {"wxOpenId", openId}})));
    next.Stop();
}

}  // namespace
}  // namespace platform_test
