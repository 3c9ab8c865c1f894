/*
 * Checks how reply text becomes result records, and how the item record converts between JSON, its
 * map of counts and typed bundles. The tests feed in literal JSON, either straight to the record
 * reader or wrapped in a reply envelope for ServiceRequest::ParseResponse, and send no request
 * themselves. Members a reply lacks keep their defaults, unknown ones are skipped, and a value of
 * the wrong kind turns the whole reply into an error. Item counts live in one map that reading,
 * bundle conversion and writing all go through.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/ItemBundle.h"
#include "data/DataFixture.h"
#include "data/ItemKeys.h"
#include "data/RmtResults.h"
#include "data/RmtUserData.h"
#include "engine/json/JsonRecord.h"
#include "net/ServiceRequest.h"
#include "net/SysRmtData.h"

using namespace datatest;
using QVConfig::ItemBundle;
using RmtUserData::ItemData;

namespace {

class ServerRecordsTest : public DataTest {
protected:
    // Wraps the text as the `result` member of a reply and parses the whole. The check is an
    // EXPECT because a gtest ASSERT cannot be used in a function that returns a value; after a
    // failed parse the caller's own checks still run on whatever `result` holds.
    template <class TResult>
    static TResult Parse(const std::string& result) {
        auto parsed =
            ServiceRequest::ParseResponse<TResult>(R"({"result":)" + result + R"(,"response":"OP"})");
        EXPECT_FALSE(parsed.isError) << parsed.error.message;
        return parsed.result;
    }
};

TEST_F(ServerRecordsTest, ItemDataReadFromTheServerHoldsAllNamedItemsInOrder) {
    const ItemData items = engine::json::FromJson<ItemData>(R"({"item_star":5,"item_gold":7})");
    // One known key comes in, yet the map has an entry for every named item. The missing ones are
    // filled in while reading, and ToItemBundles then leaves them out because they hold no count.
    ASSERT_EQ(items.items().size(), ItemData::kNamedItemCount);
    EXPECT_EQ(items.items().begin()->first, "item_UVA_module");
    EXPECT_EQ(std::prev(items.items().end())->first, "item_titan_shop_score");
    EXPECT_EQ(items.Item("item_star"), 5);
    EXPECT_EQ(items.Item("item_gold"), 0) << "unknown keys are ignored";
    EXPECT_EQ(items.ToItemBundles(), (std::vector<ItemBundle>{{1, 5}}));
    EXPECT_FALSE(items.IsEmpty());
}

TEST_F(ServerRecordsTest, ItemDataFromBundles) {
    ItemData items;
    // A later bundle replaces an earlier one of the same type: 14 comes with 3 and then 8 and ends
    // as 8, not 11. The counts 0 and -4 give no bundle on the way back, and type 26 has no key, so
    // it is logged and dropped.
    items.FromItemBundlesOverwrite(std::vector<ItemBundle>{
        {14, 3}, {1, 0}, {2, -4}, {36, 9}, {14, 8}, {26, 2}});  // 36: keyed, not named
    EXPECT_EQ(items.ToItemBundles(), (std::vector<ItemBundle>{{14, 8}, {36, 9}}));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Item type 26 has no server item key"));

    // Type 36 shows in the bundles above but has no named field, so it lives in the map without
    // being written. A round trip through JSON loses such a count.
    ItemData written = items;
    const std::string text = engine::json::ToJson(written);
    EXPECT_NE(text.find(R"("item_diamond":8)"), std::string::npos);
    EXPECT_EQ(text.find("item_exp"), std::string::npos) << "only the named items are written";

    // A key that maps to no type is still stored, and its bundle comes out with type 0, the value
    // KeyToType gives for an unknown key.
    items.SetItem("item_no_such_type", 4);
    EXPECT_EQ(items.ToItemBundles().back(), (ItemBundle{0, 4}));
}

// The map is the one place a count lives: a named field cannot be assigned, so no count set that way can
// be overwritten (and lost) when the record is written.
template <class T>
concept NamedCountAssignable = requires(T items) {
    // The assignment depends on T, so a type that refuses it makes the concept false. Written
    // outside a template, the same expression would be a compile error.
    items.item_diamond = 1;
};
static_assert(!NamedCountAssignable<ItemData>);

TEST_F(ServerRecordsTest, ItemDataWritesEveryNamedFieldFromTheMapInOrder) {
    ItemData items;
    items.SetItem("item_diamond", 8);
    items.SetItem("item_titan_shop_score", -2);
    items.SetItem("item_gold", 3);
    // Unlike the counts, the pieces are a plain list on the record and are changed directly.
    items.item_pieces.push_back({1, 2, 3});
    const std::string text = engine::json::ToJson(items);
    // Searching backwards from position 0 can match only at the very start, so 0 means the text
    // begins with this prefix and npos means it does not. Zero counts are written too, and the
    // pieces come first.
    EXPECT_EQ(
        text.rfind(R"({"item_pieces":[{"piece_type":1,"id":2,"count":3}],"item_UVA_module":0,)"
                   R"("item_armor_module":0,"item_assist_module":0,"item_diamond":8,"item_main_module":0,)",
                   0),
        0u)
        << text;
    EXPECT_TRUE(text.ends_with(R"("item_actor_star_material":0,"item_titan_shop_score":-2})")) << text;
    // Each key brings one colon. Beyond the named items there are four: `item_pieces` itself and
    // the `piece_type`, `id` and `count` of its single piece. A written `item_gold` would make a
    // fifth.
    EXPECT_EQ(std::count(text.begin(), text.end(), ':'),
              static_cast<std::ptrdiff_t>(ItemData::kNamedItemCount + 4));

    const ItemData read = engine::json::FromJson<ItemData>(text);
    EXPECT_EQ(read.Item("item_diamond"), 8);
    EXPECT_EQ(read.Item("item_titan_shop_score"), -2);
    EXPECT_EQ(read.Item("item_gold"), 0) << "a key outside the named items is never written";
}

TEST_F(ServerRecordsTest, PiecesAndEmptiness) {
    ItemData items =
        engine::json::FromJson<ItemData>(R"({"item_pieces":[{"piece_type":2,"id":9,"count":4}]})");
    // A record read from JSON holds entries for all named items even when nothing is owned, so
    // emptiness goes by the counts and not by the size of the map.
    EXPECT_TRUE(items.IsEmpty()) << "pieces are not looked at";
    EXPECT_EQ(items.pieceCount(), 1);
    EXPECT_EQ(items.GetPiece(0), (RmtUserData::PieceRcd{2, 9, 4}));
    EXPECT_EQ(items.GetPiece(0).ToPrstPieceRecord(), (PrstData::PieceRecord{2, 9, 4}));
    // With one piece the only valid index is 0. An index below or past the list gives a default
    // record instead of failing.
    EXPECT_EQ(items.GetPiece(-1), RmtUserData::PieceRcd{});
    EXPECT_EQ(items.GetPiece(1), RmtUserData::PieceRcd{});
}

TEST_F(ServerRecordsTest, ItemKeysFollowTheServerNames) {
    EXPECT_EQ(ItemKeys::KeyToType("item_diamond"), 14);
    // Keys are matched by exact case, and 0 stands for no such key. In the other direction a type
    // without a key gives an empty optional.
    EXPECT_EQ(ItemKeys::KeyToType("ITEM_DIAMOND"), 0);
    EXPECT_EQ(ItemKeys::TypeToKey(27), "item_chest_key_5");
    EXPECT_EQ(ItemKeys::TypeToKey(33), "item_actor_exp_card5");
    EXPECT_EQ(ItemKeys::TypeToKey(1101), "item_fighter_piece101");
    EXPECT_FALSE(ItemKeys::TypeToKey(26).has_value());
    // Every named item of the item data is a keyed type.
    for (std::string_view name : engine::json::FieldNames<ItemData>()) {
        // `item_pieces` is a field of the same record but holds a list, not a count, so it has no
        // item type.
        if (name != "item_pieces") {
            EXPECT_NE(ItemKeys::KeyToType(name), 0) << name;
        }
    }
}

// The reply carries only the core part, and `extra` is a member the record does not know. The
// parse must still succeed, with the parts that were not sent left at their defaults.
TEST_F(ServerRecordsTest, ALoginReplyWithoutItsPartsLeavesThemEmpty) {
    const auto login = Parse<RmtUserData::LoginResult>(
        R"({"user_regist_time":1699990000,"playerName":"Ann","verifiedData":{"isNewPlayer":true,)"
        R"("airCoreData":{"curr_level":4,"fighter_records":[{"id":2,"star_progress":0.25}]}},"extra":[1]})");
    EXPECT_EQ(login.user_regist_time, 1699990000);
    EXPECT_EQ(login.playerName, "Ann");
    EXPECT_TRUE(login.verifiedData.isNewPlayer);
    EXPECT_EQ(login.verifiedData.airCoreData.curr_level, 4);
    ASSERT_TRUE(login.verifiedData.airCoreData.fighter_records.has_value());
    ASSERT_EQ(login.verifiedData.airCoreData.fighter_records->size(), 1u);
    // 0.25 is exact in binary, so the float can be compared for equality. The fighter's missing
    // `level` reads as 0.
    EXPECT_EQ((*login.verifiedData.airCoreData.fighter_records)[0].star_progress, 0.25f);
    EXPECT_EQ((*login.verifiedData.airCoreData.fighter_records)[0].level, 0);
    // The optional tells a list that was not sent from one that was sent empty. Plain containers
    // such as `chest_infos` cannot show that difference.
    EXPECT_FALSE(login.verifiedData.airEquipData.owned_equip_comps.has_value());
    EXPECT_EQ(login.verifiedData.airEquipData.equip_place_main, 0);
    EXPECT_TRUE(login.verifiedData.airItemData.IsEmpty());
    EXPECT_TRUE(login.verifiedData.airUserSettingData.user_setting.musicOn) << "a keyless settings record";
    EXPECT_TRUE(login.got_items.ToItemBundles().empty());
    EXPECT_TRUE(login.verifiedData.chest_infos.empty());
    EXPECT_TRUE(login.guidePrebattleInfo.battle_id.empty());
}

TEST_F(ServerRecordsTest, ResultRecordsReadTheirMembers) {
    const auto fetch = Parse<RmtUserData::FecthDataResult>(
        R"({"airData":{"airItemData":{"item_diamond":30},"airBattlingData":{"has_battling_stage":true,)"
        R"("battling_record":{"stageId":10002,"waveIndex":3}},"airGemData":{"owned_gems":[{"uuid":"g1","type":2}]}}})");
    EXPECT_EQ(fetch.airData.airItemData.Item("item_diamond"), 30);
    EXPECT_TRUE(fetch.airData.airBattlingData.has_battling_stage);
    EXPECT_EQ(fetch.airData.airBattlingData.battling_record.stageId, 10002);
    // The stage level is missing from the reply and defaults to 1, not to 0 like the other numbers
    // checked here.
    EXPECT_EQ(fetch.airData.airBattlingData.battling_record.stageLevel, 1);
    ASSERT_TRUE(fetch.airData.airGemData.owned_gems.has_value());
    ASSERT_EQ(fetch.airData.airGemData.owned_gems->size(), 1u);
    EXPECT_EQ((*fetch.airData.airGemData.owned_gems)[0].uuid, "g1");

    const auto chest = Parse<RmtUserData::OpenChestResult>(
        R"({"collected_result":1,"chance_superior_types":[2,4],"collected_items_array":[{"item_star":3},{}]})");
    // The reply sends the types as numbers, which are read into the enum: 2 becomes Equip and 4
    // becomes Gem.
    EXPECT_EQ(chest.chance_superior_types,
              (std::vector<Veltrane::Data::SuperiorItemType>{Veltrane::Data::SuperiorItemType::Equip,
                                                             Veltrane::Data::SuperiorItemType::Gem}));
    // The empty object still takes its place in the list, so the collected entries keep their
    // positions.
    ASSERT_EQ(chest.collected_items_array.size(), 2u);
    EXPECT_EQ(chest.collected_items_array[0].Item("item_star"), 3);

    const auto level =
        Parse<RmtUserData::UpgradeFighterLevelResult>(R"({"upgraded_result":1,"fighter_id":5})");
    EXPECT_EQ(level.fighter_id, 5);
    const auto account = Parse<RmtUserData::SwitchAccountResult>(R"({"result":1,"uniquePlayerId":"U9"})");
    EXPECT_EQ(account.uniquePlayerId, "U9");
    const auto sys =
        Parse<SysRmtData::SysInfoResult>(R"({"token":"tk5","abtestGroup":3,"forceUpdate":true})");
    EXPECT_EQ(sys.token, "tk5");
    EXPECT_EQ(sys.abtestGroup, 3);
    const auto beat = Parse<SysRmtData::TokenResult>(R"({"haveMail":true})");
    EXPECT_TRUE(beat.haveMail);
    EXPECT_EQ(beat.purchase_idle_diamond, 0);
}

// Calls ParseResponse directly, because Parse would fail the test on the expected error. The
// string "5" is not converted to a number; the reply is rejected, and the message names the member
// by its dotted path so the bad value can be found.
TEST_F(ServerRecordsTest, AMemberOfTheWrongKindIsAnUnreadableReply) {
    auto parsed = ServiceRequest::ParseResponse<RmtUserData::GetEnergyResult>(
        R"({"result":{"acquired_result":1,"cost_items":{"item_energy":"5"}}})");
    ASSERT_TRUE(parsed.isError);
    EXPECT_EQ(parsed.error.code, static_cast<int32_t>(Service::ServiceError::Type::UnknowResponse));
    EXPECT_NE(parsed.error.message.find("cost_items.item_energy"), std::string::npos) << parsed.error.message;
}

TEST_F(ServerRecordsTest, SharedRecordsComeFromTheEntities) {
    const RowForms::CompEntity entity{7, 101, 5, 2};
    // The aggregates are compared field by field, so values that differ from one another would
    // reveal two swapped fields.
    EXPECT_EQ(RmtUserData::EquipComp::FromCompEntity(entity), (RmtUserData::EquipComp{7, 101, 5, 2}));
    const GemData::GemEntity gem("g7", 31, 2, 4);
    EXPECT_EQ(RmtUserData::GemComp::FromEntity(gem), (RmtUserData::GemComp{"g7", 31, 2, 4}));

    RmtUserData::BattleSettleInfo settle;
    settle.battle_stages.resize(1);
    settle.player_lv_upg = {3};
    settle.player_upgrade_reward.SetItem("item_star", 2);
    settle.consumed_energy = 5;
    // Clear empties the stages and the reward and sets the energy to 0, but leaves `player_lv_upg`
    // as it was. A record that is cleared and used again still carries the earlier levels.
    settle.Clear();
    EXPECT_TRUE(settle.battle_stages.empty());
    EXPECT_TRUE(settle.player_upgrade_reward.items().empty());
    EXPECT_EQ(settle.consumed_energy, 0);
    EXPECT_EQ(settle.player_lv_upg, std::vector<int32_t>{3});
}

TEST_F(ServerRecordsTest, TypeFlagNamesThePartsByBit) {
    using RmtUserData::TypeFlag;
    // 1770 is 1024 + 512 + 128 + 64 + 32 + 8 + 2, seven bits for the seven flags joined here. Two
    // flags sharing a bit would give a different number.
    EXPECT_EQ(TypeFlag::CORE | TypeFlag::EQUIP | TypeFlag::RUNNING | TypeFlag::BATTLING |
                  TypeFlag::USERSETTING | TypeFlag::ACTOR | TypeFlag::DAILY_MISSION,
              1770);
    EXPECT_EQ(TypeFlag::STR_DAILYMISSION, "airDailyMissionData");
    // 65535 is the low sixteen bits all set, so it includes each of the flags above.
    EXPECT_EQ(TypeFlag::ALL, 65535);
}

}  // namespace
