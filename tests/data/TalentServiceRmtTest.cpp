/*
 * Sends talent upgrades through the remote service to a reference server and checks the client
 * models, the stored saves and the server's own data afterwards. An upgrade is only pending until
 * its answer arrives, so each test starts one and then steps frames with StepUntilAnswered before
 * it looks at the result. Failure cases are set up by editing the server's player data or by
 * planning a bad answer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ServerModelsFixture.h"
#include "data/TalentModel.h"
#include "data/TalentServiceRmt.h"

namespace modelstest {
namespace {

// The talent upgrade of the hangar against the reference game server, on the sample content.
class TalentServiceRmtTest : public ServerModelsTest {
protected:
    void SetUp() override {
        ServerModelsTest::SetUp();
        service = std::make_shared<TalentServiceRmt>(talent, proxy, common);
        TalentService::SetInstance(service);
        proxy->onTalentSkillUpgraded().AddListener([this](int32_t id) { upgraded.push_back(id); });
    }
    void TearDown() override {
        // The test's own reference goes first, before the base takes down the models and the proxy
        // the service was built from.
        service.reset();
        ServerModelsTest::TearDown();
    }

    bool StepUntilAnswered(double seconds = 10.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Both conditions are needed: the pending list is the service's view, the request count is
        // the transport's. The answer takes real time, so the loop sleeps between frames and gives
        // up with false at the deadline.
        while (!service->PendingUpgrades().empty() || RemoteService::requestCount() > 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }

    std::shared_ptr<TalentServiceRmt> service;
    std::vector<int32_t> upgraded;
};

TEST_F(TalentServiceRmtTest, AnUpgradeRaisesTheSkillAndTakesTheServersStars) {
    ASSERT_EQ(common->StarCount(), 500);  // the new player's stars, as the server seeds them too
    talent->UpgradeTalentSkill(2, 100);
    EXPECT_EQ(service->PendingUpgrades().size(), 1u);
    EXPECT_EQ(talent->GetTalentSkillLevelValue(2), 0) << "nothing changes before the answer";
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(talent->GetTalentSkillLevelValue(2), 1);
    EXPECT_EQ(talent->GetUpgradeSkillCount(), 1);
    EXPECT_EQ(common->StarCount(), 400);
    EXPECT_EQ(upgraded, std::vector<int32_t>{2});
    EXPECT_NE(Stored("talent").find("\"attrID\":2"), std::string::npos);
    EXPECT_NE(Stored("core").find("400"), std::string::npos);
    // The price of 100 off 500 must show in the model, in the stored save and on the server alike.
    EXPECT_EQ(ServerData().at("airItemData").at("item_star"), 400);
    EXPECT_FALSE(waitPanel.empty());
    EXPECT_FALSE(RemoteService::HaveFailedRequest(1));
}

TEST_F(TalentServiceRmtTest, RefusedOrCutOffUpgradesChangeNothing) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    const std::vector<Case> cases = {
        {"too few stars (2001)",
         [&] {
             server.Update(
                 [](auto& s) { s.players.at(kPlayer).data["airItemData"].as_object()["item_star"] = 10; });
         }},
        {"a step above the player level (1004)",
         [&] {
             server.Update([](auto& s) {
                 auto& d = s.players.at(kPlayer).data;
                 // 5000 stars rule out the price as the reason for the refusal.
                 d["airItemData"].as_object()["item_star"] = 5000;
                 d["airTalentData"].as_object()["talent_upgrade_count"] = 1;  // step 2 needs level 3
             });
         }},
        {"HTTP 500", [&] { server.Answer(testsupport::ServerAnswer::HttpStatus(500)); }},
        {"dropped connection", [&] { server.Answer(testsupport::ServerAnswer::Drop()); }},
        {"malformed body", [&] { server.Answer(testsupport::ServerAnswer::Body("not a reply")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server seeds a new player's parts afresh for each case.
        server.Update([](auto& s) {
            auto& d = s.players.at(kPlayer).data;
            d = boost::json::object{};
            testsupport::EnsureParts(s.players.at(kPlayer),
                                     testsupport::LoadPlayerSeed(testsupport::SampleConfigDir()), 0);
        });
        // Has to follow the reseeding, which would wipe the data a case prepares.
        c.prepare();
        // The failure flag checked at the end must come from this case and not from the one
        // before.
        RemoteService::ClearFailedRequestHistory();
        const std::string talentBefore = Stored("talent");
        talent->UpgradeTalentSkill(1, 100);
        ASSERT_TRUE(StepUntilAnswered());
        EXPECT_TRUE(service->PendingUpgrades().empty());
        // The client models live on through the whole loop, so a change let through by one case
        // would also show in the next.
        EXPECT_EQ(talent->GetTalentSkillLevelValue(1), 0);
        EXPECT_EQ(common->StarCount(), 500);
        EXPECT_EQ(Stored("talent"), talentBefore);
        EXPECT_TRUE(upgraded.empty());
        EXPECT_TRUE(RemoteService::HaveFailedRequest(1)) << "flagged for the verifying fetch";
    }
}

TEST_F(TalentServiceRmtTest, TheServerCapsSkillsAtTheirStep) {
    talent->UpgradeTalentSkill(1, 100);
    ASSERT_TRUE(StepUntilAnswered());
    ASSERT_EQ(talent->GetTalentSkillLevelValue(1), 1);
    server.Update([](auto& s) {
        auto& d = s.players.at(kPlayer).data;
        // Only the server is set back. The client stays at level 1, and the single entry in the
        // upgraded list is that of the first upgrade.
        d["airTalentData"].as_object()["talent_upgrade_count"] =
            0;  // step 1 again: skill 1 is capped at level 1 there
    });
    talent->UpgradeTalentSkill(1, 100);
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(talent->GetTalentSkillLevelValue(1), 1);
    EXPECT_EQ(upgraded.size(), 1u);
}

}  // namespace
}  // namespace modelstest
