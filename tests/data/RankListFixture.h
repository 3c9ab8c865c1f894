#pragma once

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/CommonModel.h"
#include "data/DataFixture.h"
#include "data/DomainServices.h"
#include "data/ModelsFixture.h"
#include "data/RmtResults.h"
#include "data/UserAttribute.h"
#include "net/NetFixture.h"
#include "server/RankListOperation.h"

namespace ranklisttest {

using RmtUserData::RankListResult;

inline constexpr const char* kPlayer = "device-0001";

// The rank list against the reference game server, with the model proxy's events recorded.
class RankListTest : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
        UserAttribute::Reset();
        engine::SystemInfo::SetDeviceUniqueIdentifier(kPlayer);
        GameContext::Register<IAppData>(std::make_shared<datatest::FixedAppData>());
        proxy = std::make_shared<modelstest::TestModelProxy>();
        GameContext::Register<IModelProxy>(std::static_pointer_cast<IModelProxy>(proxy));
        GameContext::Register<CommonModel>(std::make_shared<CommonModel>());
        proxy->onRankListReceived().AddListener([this](const RankListResult& r) { received.push_back(r); });
        server.AddPlayer(kPlayer, "tk1");
        RankListService::SetInstance(nullptr);
    }
    void TearDown() override {
        GameContext::Unregister<IAppData>();
        GameContext::Unregister<IModelProxy>();
        GameContext::Unregister<CommonModel>();
        engine::PlayerPrefs::DeleteAll();
        NetTest::TearDown();
    }

    // Another player of the server who has already sent this power.
    void AddRankedPlayer(const std::string& id, int64_t power, const std::string& name = "") {
        server.AddPlayer(id, "tk-" + id);
        server.Update([&](testsupport::ServerState& s) {
            auto& player = s.players.at(id);
            player.data[testsupport::kRankPowerKey] = power;
            if (!name.empty()) player.data["airCoreData"] = boost::json::object{{"player_name", name}};
        });
    }
    bool Received(size_t count) {
        return StepUntil([&] { return received.size() >= count && Idle(); });
    }
    boost::json::object SentBody(size_t index) const {
        return boost::json::parse(server.requests().at(index).body).as_object();
    }

    std::shared_ptr<modelstest::TestModelProxy> proxy;
    std::vector<RankListResult> received;
};

}  // namespace ranklisttest
