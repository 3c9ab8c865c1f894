#pragma once

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ServerModelsFixture.h"
#include "data/PrstDataUtil.h"
#include "data/RmtUserDataParts.h"
#include "engine/json/JsonRecord.h"
#include "net/NetFixture.h"
#include "server/PlayerParts.h"
#include "support/GameServer.h"

namespace modelstest {

// What the services report to analytics.
class RecordingAnalytics : public IPlayerDataAnalytics {
public:
    std::vector<std::string> calls;
    void TrackUsedGem(int32_t, const GemData::GemEntity&) override {}
    void TrackUsedGem(const std::vector<PrstData::GemUsedRecord>&,
                      const std::vector<GemData::GemEntity>&) override {}
    void TrackUserEmail(const std::string&) override {}
    void TrackUserWxOpenId(const std::string&) override {}
    void TrackItemCost(int32_t point, const std::vector<QVConfig::ItemBundle>& items) override {
        calls.push_back("item cost " + std::to_string(point) + " x" + std::to_string(items.size()));
    }
    void TrackDiamondCost(int32_t point, int32_t count, const std::string& detail) override {
        calls.push_back("diamond cost " + std::to_string(point) + " " + std::to_string(count) + " " + detail);
    }
    void TrackFighterGet(int32_t fighterId, int32_t source) override {
        calls.push_back("fighter " + std::to_string(fighterId) + " from " + std::to_string(source));
    }
    // Both gem reports give the number of gems.
    void TrackGemOutput(int32_t point, const std::vector<RmtUserData::GemComp>& gems) override {
        calls.push_back("gems " + std::to_string(point) + " x" + std::to_string(gems.size()));
    }
    void TrackGemOutput(int32_t point, const std::vector<QVConfig::ItemDropBundle>& bundles) override {
        int32_t count = 0;
        for (const auto& b : bundles) count += b.gemCount;
        calls.push_back("gems " + std::to_string(point) + " x" + std::to_string(count));
    }
    void TrackEquipChange(const QVConfig::EquipData::CompEntity&,
                          const QVConfig::EquipData::CompEntity&) override {
        calls.push_back("equip change");
    }
};

// The game controller's tips and reward windows, recorded.
class ShowingGameController : public RecordingGameController {
public:
    std::vector<std::string> tips;
    std::vector<size_t> rewardWindows;  // the number of views of each
    void ShowTipsText(const std::string& key) override { tips.push_back(key); }
    void ShowRewardWindowByViewInfos(const std::vector<QVConfig::ItemViewInfo>& infos, int32_t) override {
        rewardWindows.push_back(infos.size());
    }
};

// A logged-in player against the reference game server: the player id set, the server's player known
// with the parts below, and the same parts synced into the local records as a login would leave them.
// No login request is sent.
class RmtServiceTest : public ServerModelsTest {
protected:
    using Fighters = std::vector<RmtUserData::FighterRcd>;
    static constexpr const char* kRmtPlayer = kPlayer;
    // Equipment 11 (worn in the main place), 12 and 14 of component 101, 13 of 201; gems g1-g3 of type 1
    // at rating 1 and g4 of type 2; fighter 1 at its first rows; plenty of stars and diamonds.
    static constexpr const char* kSeed = R"({
        "airItemData": {"item_star": 100000, "item_diamond": 5000, "item_energy": 50,
                        "item_fighter_piece1": 100, "item_fighter_piece2": 200,
                        "item_pieces": [{"piece_type": 2, "id": 1, "count": 40}]},
        "airEquipData": {"owned_equip_comps": [{"id": 11, "comp_id": 101, "lv": 1, "gr": 1},
                                               {"id": 12, "comp_id": 101, "lv": 1, "gr": 1},
                                               {"id": 13, "comp_id": 201, "lv": 1, "gr": 1},
                                               {"id": 14, "comp_id": 101, "lv": 1, "gr": 1}],
                         "equip_place_main": 11},
        "airGemData": {"owned_gems": [{"uuid": "g1", "slotId": 0, "type": 1, "level": 1},
                                      {"uuid": "g2", "slotId": 0, "type": 1, "level": 1},
                                      {"uuid": "g3", "slotId": 0, "type": 1, "level": 1},
                                      {"uuid": "g4", "slotId": 0, "type": 2, "level": 1}]},
        "airCoreData": {"curr_level": 1, "fighter_id": 1,
                        "fighter_records": [{"id": 1, "level": 1, "star": 0, "star_progress": 0.0,
                                             "energy": 0, "next_energy_recover_time": 0}]}
    })";

    void SetUp() override {
        ServerModelsTest::SetUp();
        controller = std::make_shared<ShowingGameController>();
        ModelsTest::controller = controller;
        GameContext::Replace<IGameController>(std::static_pointer_cast<IGameController>(controller));
        analytics = std::make_shared<RecordingAnalytics>();
        GameContext::Register<IPlayerDataAnalytics>(
            std::static_pointer_cast<IPlayerDataAnalytics>(analytics));
        Seed(kSeed);
    }
    void TearDown() override {
        GameContext::Unregister<IPlayerDataAnalytics>();
        ServerModelsTest::TearDown();
    }

    // The same parts on the server and in the local records.
    void Seed(const std::string& json) {
        const boost::json::object parts = boost::json::parse(json).as_object();
        testsupport::SeedPlayerParts(server, kRmtPlayer, parts);
        const RmtUserData::AirData air = ServerAir();
        PrstDataUtil::SyncItemData(air.airItemData, *common);
        PrstDataUtil::SyncEquipData(air.airEquipData, *equip, true);
        PrstDataUtil::SyncGemData(air.airGemData, *gem);
        PrstDataUtil::SyncFighterData(air.airCoreData.fighter_records.value_or(Fighters{}), *fighter, false);
        fighter->SetUsedFighterId(air.airCoreData.fighter_id);
    }

    // The player holds `count` of a named item ("item_chest_key_2", say) on the server and in the local
    // records; the new player's data holds no key.
    void HoldItem(const std::string& key, int32_t count) {
        Seed(R"({"airItemData": {")" + key + R"(": )" + std::to_string(count) + "}}");
    }

    // Scripts the next reply: a success of the operation with this result record.
    void AnswerWith(const std::string& opType, const std::string& resultJson) {
        server.Answer(testsupport::ServerAnswer::Body(testsupport::GameServer::EncodeReply(
            R"({"result":)" + resultJson + R"(,"response":")" + opType + R"(","desc":"success"})")));
    }
    // The body of the last request of an operation; empty when there was none.
    boost::json::object LastBody(const std::string& opType) {
        const auto requests = server.requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->opType == opType) return boost::json::parse(it->body).as_object();
        return {};
    }

    // The server's parts as a data fetch would answer them.
    RmtUserData::AirData ServerAir() {
        auto data = server.Snapshot().players.at(kRmtPlayer);
        const boost::json::object air = testsupport::AirData(data);
        RmtUserData::AirData parsed;
        engine::json::FromJsonOverwrite(boost::json::serialize(air), parsed);
        return parsed;
    }

    // What a verifying fetch compares: items and pieces, owned equipment and the worn places, gems and
    // their slots, fighter records and the fighter in use.
    ::testing::AssertionResult LocalEqualsServer() {
        const RmtUserData::AirData air = ServerAir();
        std::vector<QVConfig::ItemBundle> serverItems;
        for (const auto& bundle : air.airItemData.ToItemBundles())
            if (bundle.itemCount != 0) serverItems.push_back(bundle);
        size_t localItems = 0;
        for (const auto& bundle : hub->core().itemBundles) localItems += bundle.itemCount != 0 ? 1 : 0;
        if (!PrstDataUtil::VerifyItems(hub->core(), serverItems) || localItems != serverItems.size())
            return ::testing::AssertionFailure()
                   << "items differ: server " << engine::json::ToJson(air.airItemData) << " local "
                   << Stored("core");
        for (int32_t i = 0; i < air.airItemData.pieceCount(); ++i) {
            const auto piece = air.airItemData.GetPiece(i);
            if (common->GetPieceCount(static_cast<PrstData::ItemPieceType>(piece.piece_type), piece.id) !=
                piece.count)
                return ::testing::AssertionFailure() << "piece " << piece.id << " differs";
        }
        if (!PrstDataUtil::VerifyEquips(hub->equip(), air.airEquipData))
            return ::testing::AssertionFailure()
                   << "equipment differs: server " << engine::json::ToJson(air.airEquipData) << " local "
                   << Stored("equip");
        const int32_t places[] = {air.airEquipData.equip_place_main, air.airEquipData.equip_place_assistant,
                                  air.airEquipData.equip_place_missile, air.airEquipData.equip_place_armor};
        for (int32_t place = 1; place <= 4; ++place)
            if (std::max(0, equip->GetUsedEquipEntityId(place)) != places[place - 1])
                return ::testing::AssertionFailure() << "place " << place << " differs";
        const auto serverGems = air.airGemData.owned_gems.value_or(std::vector<RmtUserData::GemComp>{});
        if (!PrstDataUtil::VerifyGems(hub->gem(), air.airGemData) ||
            hub->gem().ownedGems.size() != serverGems.size())
            return ::testing::AssertionFailure() << "gems differ";
        for (const auto& comp : serverGems) {
            const auto* local = gem->GetOwnedGemEntity(comp.uuid);
            const bool localUsed = local && gem->IsUsedGemEntity(*local);
            if (localUsed != (comp.slotId > 0))
                return ::testing::AssertionFailure() << "slot of gem " << comp.uuid;
        }
        if (!PrstDataUtil::VerifyFighters(hub->core(), air.airCoreData) ||
            hub->core().fighterRecords.size() != air.airCoreData.fighter_records.value_or(Fighters{}).size())
            return ::testing::AssertionFailure() << "fighters differ";
        if (fighter->UsedFighterId() != air.airCoreData.fighter_id)
            return ::testing::AssertionFailure() << "the fighter in use differs";
        return ::testing::AssertionSuccess();
    }

    std::shared_ptr<ShowingGameController> controller;
    std::shared_ptr<RecordingAnalytics> analytics;
};

}  // namespace modelstest
