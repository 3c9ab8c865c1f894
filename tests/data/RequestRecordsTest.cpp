/*
 * Compares whole request bodies, as text, with what PostDataExt makes of the request records, so a
 * moved, added or lost field fails a test. Build fills the base fields of the record it is given
 * and then writes the record as JSON, while SetBaseField does the first half alone. Stamped
 * records draw on a source that remembers the last stamp, so the order of Build calls within a
 * test decides the expected numbers: with the clock standing still, the second stamped body
 * carries kNowSec + 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/DataFixture.h"
#include "data/PostData.h"
#include "data/PostDataExt.h"
#include "data/RmtUserDataParts.h"
#include "engine/json/Fields.h"
#include "net/SysRmtData.h"

using namespace datatest;

namespace {

// The base fields as SetBaseField fills them here, with the stamp given.
std::string Base(const std::string& opType, int32_t stamp = kNowSec) {
    // The braces are left to the caller, who appends the record's own fields after playerID. The
    // stamp is written as a bare number, so this text does not fit a record that sends its stamp
    // as a string.
    return R"("gameID":"1000000017","token":"tk1","timestamp":)" + std::to_string(stamp) + R"(,"opType":")" +
           opType + R"(","playerID":"device-0001")";
}

class RequestRecordsTest : public DataTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, then the app data is registered. The token "tk1" in
        // the expected bodies depends on this registration: without it the token stays empty.
        DataTest::SetUp();
        appData = std::make_shared<FixedAppData>();
        GameContext::Register<IAppData>(appData);
    }
    std::shared_ptr<FixedAppData> appData;
};

TEST_F(RequestRecordsTest, BaseFieldsComeFirstInTheirOrder) {
    PostData::EnterBattle enter;
    enter.opType = PostData::OP_ENTER_BATTLE;
    enter.stage_id = 10001;
    EXPECT_EQ(PostDataExt::Build(enter), "{" + Base("ENTER_BATTLE") + R"(,"stage_id":10001})");

    PostData::GetDailyBoxInfo activityInfo;  // the body of the activity query too
    activityInfo.opType = PostData::OP_GET_ACTIVITY_INFO;
    // The clock has not moved since the first Build, so this stamp is one second higher. The
    // record adds nothing after the base fields.
    EXPECT_EQ(PostDataExt::Build(activityInfo), "{" + Base("GET_ACTIVITY_INFO", kNowSec + 1) + "}");
}

TEST_F(RequestRecordsTest, RecordsWithTheirOwnOrder) {
    PostData::UserFeedbackData feedback;
    feedback.opType = PostData::OP_USER_FEEDBACK;
    feedback.content = "Ships are \"fast\"";
    feedback.emailAddr = "p@example.org";
    // Here the record's own fields come first and the stamp last, which is why Base() cannot be
    // used. The quotes inside the content must arrive escaped.
    EXPECT_EQ(PostDataExt::Build(feedback),
              R"({"content":"Ships are \"fast\"","emailAddr":"p@example.org","playerID":"device-0001",)"
              R"("gameID":"1000000017","token":"tk1","opType":"USER_FEEDBACK","timestamp":1700000000})");

    PostData::EquipChangeNum changeNum;
    changeNum.opType = PostData::OP_EQUIP_GET_EXCHANGE_NUM;
    // The feedback above took 1700000000, so this record gets the next second. Its stamp stands
    // before the token, unlike in Base().
    EXPECT_EQ(
        PostDataExt::Build(changeNum),
        R"({"gameID":"1000000017","timestamp":1700000001,"token":"tk1","opType":"EQUIP_GET_EXCHANGE_NUM",)"
        R"("playerID":"device-0001"})");
}

TEST_F(RequestRecordsTest, RecordsWithoutATimeStampTakeNone) {
    PostData::ErrorCode gm;
    gm.opType = "TESTGM";
    gm.code = 103;
    EXPECT_EQ(
        PostDataExt::Build(gm),
        R"({"gameID":"1000000017","token":"tk1","opType":"TESTGM","playerID":"device-0001","code":103})");

    PostData::UpdatePlayerExtralInfo extra;
    extra.opType = PostData::OP_UPDATE_PLAYER_EXTRAL_INFO;
    extra.info.systemType = "gem";
    extra.info.powerNum = 120;
    // The nested info is written in full: the empty uuid and the zero numbers stay, since only
    // powerNum and systemType were set.
    EXPECT_EQ(
        PostDataExt::Build(extra),
        R"({"gameID":"1000000017","token":"tk1","opType":"UPDATE_PLAYER_EXTRAL_INFO","playerID":"device-0001",)"
        R"("info":{"systemType":"gem","uuid":"","useType":0,"slotId":0,"entityId":0,"powerNum":120}})");

    PostData::SwitchAccountData switchAccount;
    switchAccount.opType = PostData::OP_SWITCH_ACCOUNT;
    switchAccount.wxOpenId = "wx-9";
    // A callback is set so that the comparison below also shows it stays out of the body.
    switchAccount.callback = [](bool) {};
    EXPECT_EQ(PostDataExt::Build(switchAccount),
              R"({"gameID":"1000000017","token":"tk1","wxOpenId":"wx-9","opType":"SWITCH_TO_PLATFORM",)"
              R"("playerID":"device-0001"})");

    // Checked after all three builds, so a stamp taken by any one of them would show here.
    EXPECT_EQ(RequestTimestamp::Shared().last(), 0) << "no stamp was taken";
}

TEST_F(RequestRecordsTest, TheMinorDataSaveWritesItsStampAsTextAndItsPartsByName) {
    PostData::SaveMinor save;
    save.opType = PostData::OP_SAVE_MINOR_DATA;
    RmtUserData::CoreDataMinor core;
    core.fighter_id = 3;
    core.curr_guide_id = 12;
    save.SetPart(RmtUserData::TypeFlag::STR_CORE, core);
    RmtUserData::UserSettingDataMinor settings;
    settings.user_setting.musicOn = false;
    save.SetPart(RmtUserData::TypeFlag::STR_USERSETTING, settings);

    // Only the two parts that were set appear under airData, each under the name its flag stands
    // for. Inside a part nothing is trimmed: untouched fields go out with their defaults, such as
    // face_id 0 and soundOn true.
    EXPECT_EQ(
        PostDataExt::Build(save),
        R"({"gameID":"1000000017","token":"tk1","timestamp":"1700000000","opType":"SAVE_MINOR_DATA",)"
        R"("playerID":"device-0001","airData":{"airCoreData":{"fighter_id":3,"face_id":0,"sel_stage_id":0,)"
        R"("new_unlock_stage_id":0,"curr_guide_id":12,"sel_elite_stage_id":0},)"
        R"("airUserSettingData":{"user_setting":{"musicOn":false,"soundOn":true,"shakeOn":true,)"
        R"("showDmgOn":false}}}})");
}

TEST_F(RequestRecordsTest, ItemDataIsTrimmedOfZeroCountsAndEmptyPieceLists) {
    PostData::CollectReward reward;
    reward.opType = PostData::OP_COLLECT_REWARD;
    reward.reward_id = 3;
    reward.player_lv_upg = {2};
    reward.requestVer = 2;
    // No item was set, so reward_items shrinks to {}. Trimming stops at the item data:
    // collect_by_rv keeps its 0 and reward_equip_comps its empty list.
    EXPECT_EQ(PostDataExt::Build(reward),
              "{" + Base("GET_REWARD") +
                  R"(,"reward_id":3,"player_lv_upg":[2],"collect_by_rv":0,"reward_items":{},)"
                  R"("reward_equip_comps":[],"requestVer":2})");

    reward.reward_items.SetItem("item_star", 10);
    // Only a count of exactly zero is dropped. The -1 must survive, while item_energy with 0
    // vanishes from the body below.
    reward.reward_items.SetItem("item_diamond", -1);
    reward.reward_items.SetItem("item_energy", 0);
    reward.reward_items.item_pieces.push_back({1, 3, 2});
    const std::string body = PostDataExt::ToJson(reward);
    // The pieces come first, then diamond before star, although star was set first: the order of
    // the SetItem calls does not matter.
    EXPECT_NE(body.find(R"("reward_items":{"item_pieces":[{"piece_type":1,"id":3,"count":2}],)"
                        R"("item_diamond":-1,"item_star":10},)"),
              std::string::npos)
        << body;
}

TEST_F(RequestRecordsTest, TrimmingNeverTouchesTextValues) {
    PostData::Login login;
    login.opType = PostData::OP_LOGIN;
    // This text imitates what trimming removes, a zero count and a comma before a closing brace.
    // Trimming by plain text replacement would damage it.
    login.device = "Pixel ,} \"item_x\":0,";
    login.lang = "item_pieces";
    login.offlineBattleInfo.player_upgrade_reward.SetItem("item_star", 0);
    const std::string body = PostDataExt::Build(login);
    EXPECT_NE(body.find(R"("device":"Pixel ,} \"item_x\":0,")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("lang":"item_pieces")"), std::string::npos) << body;
    EXPECT_NE(
        body.find(
            R"("offlineBattleInfo":{"battle_stages":[],"player_lv_upg":[],"player_upgrade_reward":{},)"),
        std::string::npos)
        << body;

    // The text form gives the same body.
    PostData::Login untrimmed = login;
    // The copy was taken after Build, so it already holds the base fields and the same stamp.
    // Copied earlier, it could not give an equal body.
    const std::string full = engine::json::ToJson(untrimmed);
    // Shows that the untrimmed text really has zero counts, so the next check has something to
    // remove.
    EXPECT_NE(full.find(R"("item_titan_shop_score":0)"), std::string::npos);
    EXPECT_EQ(PostDataExt::FormatItemDataJson(full), body);
    // Input that is not JSON comes back unchanged.
    EXPECT_EQ(PostDataExt::FormatItemDataJson("not json ,}"), "not json ,}");
}

TEST_F(RequestRecordsTest, RecordsWithoutItemDataTrimmingSendAllNamedItems) {
    PostData::ExchangeFighter exchange;
    exchange.opType = PostData::OP_EXCHANGE_FIGHTER;
    const std::string body = PostDataExt::Build(exchange);
    for (std::string_view name : engine::json::FieldNames<RmtUserData::ItemData>())
        EXPECT_NE(body.find("\"" + std::string(name) + "\""), std::string::npos) << name;
    // The one extra field is the list item_pieces, which is not a named item.
    EXPECT_EQ(engine::json::FieldNames<RmtUserData::ItemData>().size(),
              RmtUserData::ItemData::kNamedItemCount + 1);
}

TEST_F(RequestRecordsTest, KeptFieldsNeverReachTheBody) {
    PostData::VerifyBattle verify;
    verify.opType = PostData::OP_VERIFY_BATTLE;
    // The value is searched for as well as the field name, so it would be found even under another
    // key.
    verify.curr_battle_stage.battle_id = "kept";
    verify.by_curr_battle = true;
    const std::string verifyBody = PostDataExt::Build(verify);
    EXPECT_EQ(verifyBody.find("curr_battle_stage"), std::string::npos);
    EXPECT_EQ(verifyBody.find("by_curr_battle"), std::string::npos);
    EXPECT_EQ(verifyBody.find("kept"), std::string::npos);

    PostData::FetchData fetch;
    fetch.opType = PostData::OP_FETCH_DATA;
    fetch.dataType = {std::string(RmtUserData::TypeFlag::STR_CORE)};
    fetch.typeFlag = RmtUserData::TypeFlag::CORE;
    EXPECT_EQ(PostDataExt::Build(fetch),
              "{" + Base("FETCH_DATA", kNowSec + 1) + R"(,"dataType":["airCoreData"]})");

    PostData::MergeGemData merge;
    merge.opType = PostData::OP_GEM_MERGE;
    merge.gemIds = {"a", "b", "c"};
    // Three entries are filled in, yet the body below has no trace of them; the spent gems are
    // sent by gemIds alone.
    merge.spendGemsEntities.resize(3);
    merge.newGem.uuid = "d";
    EXPECT_EQ(PostDataExt::Build(merge),
              "{" + Base("GEM_MERGE", kNowSec + 2) +
                  R"(,"gemIds":["a","b","c"],"newGem":{"uuid":"d","slotId":0,"type":0,"level":0}})");
}

TEST_F(RequestRecordsTest, StampsOfOneSecondDifferAndNeverRunAheadOfTheClock) {
    GameContext::Unregister<IAppData>();  // the shared stamp source
    PostData::GetChestInfo a, b, c;
    PostDataExt::SetBaseField(a);
    PostDataExt::SetBaseField(b);
    clock->AdvanceMilliseconds(10000);
    // A stamp is the larger of the clock and the last stamp plus one. Here the clock, at kNowSec +
    // 10, has passed kNowSec + 2 and wins.
    PostDataExt::SetBaseField(c);
    EXPECT_EQ(a.timestamp, kNowSec);
    EXPECT_EQ(b.timestamp, kNowSec + 1);
    EXPECT_EQ(c.timestamp, kNowSec + 10);
    EXPECT_TRUE(a.token.empty()) << "no login, no token";

    clock->AdvanceMilliseconds(-60000);  // the device clock is set back
    PostDataExt::SetBaseField(a);
    // The clock now reads kNowSec - 50, so the last stamp plus one wins, 10 + 1 = 11. The stamp
    // the record held from before is overwritten.
    EXPECT_EQ(a.timestamp, kNowSec + 11);
}

TEST_F(RequestRecordsTest, SystemRequestBodiesCarryNoTimeStamp) {
    SysRmtData::PostData time;
    time.opType = SysRmtData::OP_GET_TIME;
    time.version = "2.0.1";
    time.os = "android";
    time.channelID = UserAttribute::CHANNEL_ID;
    time.bundleID = "com.arclane";
    // In these records opType leads, and unset account fields are sent as empty strings.
    EXPECT_EQ(
        PostDataExt::Build(time),
        R"({"opType":"GET_TIME","gameID":"1000000017","token":"tk1","playerID":"device-0001",)"
        R"("gameCenterUserId":"","gameCenterLegacyId":"","googlePlayGameUserId":"","googlePlayGameUserName":"",)"
        R"("googlePlayGameEmail":"","appleUserId":"","appleUserName":"","appleEmail":"","version":"2.0.1",)"
        R"("os":"android","channelID":14,"bundleID":"com.arclane","isTourist":false})");

    SysRmtData::PostData heartbeat;
    heartbeat.opType = SysRmtData::OP_HEART_BEAT;
    PostDataExt::SetBaseField(heartbeat);
    EXPECT_EQ(heartbeat.playerID, "device-0001");
    // SetBaseField leaves version, os and channelID alone, so the caller must set them, as done
    // for the first record.
    EXPECT_TRUE(heartbeat.version.empty());
    EXPECT_TRUE(heartbeat.os.empty());
    EXPECT_EQ(heartbeat.channelID, 0);
    EXPECT_EQ(RequestTimestamp::Shared().last(), 0);
}

}  // namespace
