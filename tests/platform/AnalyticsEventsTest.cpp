/*
 * Checks which lines the analytics facade sends for game events and what properties they carry.
 * The tables pair a call with the heads or the property map it must produce; the loops set up the
 * state, call Mark, make the call and compare what Since returns. A null event or head in a table
 * means that nothing may be sent. Property maps are compared as whole text, so the order of the
 * keys and the written form of a value count as much as the value itself.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "config/GemConfig.h"
#include "config/ItemDropBundle.h"
#include "config/ItemUtil.h"
#include "data/RmtUserData.h"
#include "platform/AnalyticsFixture.h"
#include "support/ContextDouble.h"
#include "support/FakeScreenScripts.h"

namespace platformtest {
namespace {

using QVConfig::ItemBundle;
using QVConfig::ItemDropBundle;
using AnalyticsEventsTest = AnalyticsTest;

constexpr int32_t kModule = 8;    // a material (main module)
constexpr int32_t kDiamond = 14;  // not a material

// Fills one kind of content and leaves the other fields at their defaults, as the two helpers
// below do, so a bundle stands for an item, a pilot piece or a gem and not for a mixture.
ItemDropBundle Item(int32_t type, int32_t count) {
    ItemDropBundle b;
    b.itemType = type;
    b.itemCount = count;
    return b;
}
ItemDropBundle ActorPiece(int32_t id, int32_t count) {
    ItemDropBundle b;
    b.actorPieceId = id;
    b.actorPieceCount = count;
    return b;
}
ItemDropBundle Gem(int32_t id, int32_t count) {
    ItemDropBundle b;
    b.gemId = id;
    b.gemCount = count;
    return b;
}

// The counting rules of the item, gem and reward events, with the player holding `owned` modules: the
// whole property map sent, or nothing.
TEST_F(AnalyticsEventsTest, CountingRulesBuildTheMapOrSendNothing) {
    using AP = AnalyticsProxy;
    // The count in owned is what the player holds when the event is sent; it is reported as
    // item_total_8 as it stands, without the bundle's own count added or taken off.
    struct Case {
        const char* name;
        int32_t owned;
        std::function<void()> call;
        const char* event;  // nullptr: nothing is sent
        const char* props;
    };
    // In the first case 3 + 2 modules give item_8 = 5 and the 50 diamonds are left out, while
    // item_total_8 stays at the held 10 rather than 15. A total of 0 is dropped from an output but
    // written for a cost. Piece counts add up in the same way, 2 + 1 = 3 for id 5, and id 6 with
    // count 0 gets no key. The titan reward has no such filter and goes out for diamonds alone.
    const std::vector<Case> cases = {
        {"output sums one material, its total read once", 10,
         [] { AP::TrackItemOutputByDropBundleArray(2, {Item(kModule, 3), Item(kDiamond, 50), Item(kModule, 2)}); },
         "ItemOutput", R"({"ItemOutputPoint":{"int":2},"item_8":{"int":5},"item_total_8":{"int":10}})"},
        {"output of an item now at 0 has no total", 0, [] { AP::TrackItemOutput(2, {Item(kModule, 3)}); },
         "ItemOutput", R"({"ItemOutputPoint":{"int":2},"item_8":{"int":3}})"},
        {"the same bundle as a cost names the total 0", 0,
         [] { AP::TrackItemCostByDropBundleArray(1, {Item(kModule, 3)}); }, "ItemCost",
         R"({"ItemCostPoint":{"int":1},"item_8":{"int":3},"item_total_8":{"int":0}})"},
        {"item-bundle cost", 0, [] { AP::TrackItemCost(0, {ItemBundle(kModule, 4), ItemBundle(kDiamond, 9)}); },
         "ItemCost", R"({"ItemCostPoint":{"int":0},"item_8":{"int":4},"item_total_8":{"int":0}})"},
        {"pilot pieces, the first placeholder always 1", 0,
         [] { AP::TrackItemOutput(3, {ActorPiece(5, 2), ActorPiece(5, 1), ActorPiece(6, 0)}); }, "ItemOutput",
         R"({"ItemOutputPoint":{"int":3},"piece_1_5":{"int":3}})"},
        {"only non-materials and zero counts", 10,
         [] { AP::TrackItemOutput(2, {Item(kDiamond, 100), Item(kModule, 0)}); }, nullptr, ""},
        {"an item record, materials only", 7,
         [] {
             // The record holds 4 modules while the player holds 7, so the two numbers show which
             // source each property is read from.
             RmtUserData::ItemData data;
             data.SetItem(Veltrane::Data::ItemUtil::TypeToKey(kModule), 4);
             data.SetItem(Veltrane::Data::ItemUtil::TypeToKey(kDiamond), 100);
             AP::TrackItemOutputByItemData(4, data);
         },
         "ItemOutput", R"({"ItemOutputPoint":{"int":4},"item_8":{"int":4},"item_total_8":{"int":7}})"},
        {"gem bundles summed by gem id", 0, [] { AP::TrackGemOutput(1, {Gem(3, 2), Gem(3, 1), Gem(4, 0)}); },
         "GemOutput", R"({"GemOutputPoint":{"int":1},"3":{"int":3}})"},
        {"gem bundles without counts", 0, [] { AP::TrackGemOutput(1, std::vector<ItemDropBundle>{Gem(3, 0)}); },
         nullptr, ""},
        {"a titan reward is always sent", 0,
         [] { AP::TrackTitanChallengeReceiveLevelRewards(2, "5", {Item(kDiamond, 100)}); },
         "TitanChallengeReceiveLevelRewards", R"({"playerTitanLevel":{"text":"5"},"titanRound":{"int":2}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Mark, so that any line this might write is not counted as sent by the call.
        common->SetItemCount(kModule, c.owned);
        Mark();
        c.call();
        const std::vector<Logged> lines = Since();
        if (c.event == nullptr) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Head(), std::string("sdk track ") + c.event);
        EXPECT_EQ(lines[0].PropsText(), c.props);
    }
}

// The server's gem records are counted by the id of their gem definition.
TEST_F(AnalyticsEventsTest, GemRecordsCountByTheirDefinition) {
    auto gems = GameContext::Retrieve<QVConfig::GemConfig>();
    ASSERT_FALSE(gems->gemDefDic.empty());
    // Takes whichever gem the config yields first, so no fixed id is needed. The expected key is
    // built from that id, and two equal records give a count of 2: an id of 12 would read
    // "12":{"int":2}.
    const auto& def = *gems->gemDefDic.begin()->second;
    RmtUserData::GemComp comp;
    comp.type = def.type;
    comp.level = def.level;
    AnalyticsProxy::TrackGemOutput(0, std::vector<RmtUserData::GemComp>{comp, comp});
    const std::vector<Logged> lines = Since();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].PropsText(),
              R"({"GemOutputPoint":{"int":0},")" + std::to_string(def.id) + R"(":{"int":2}})");
    // A record of no known gem counts nothing: no event.
    Mark();
    comp.level = 999;
    AnalyticsProxy::TrackGemOutput(0, std::vector<RmtUserData::GemComp>{comp});
    EXPECT_TRUE(Since().empty());
}

// The end of a stage by its kind: a tower stage reports the tower and its level from the scripts' tower
// model only; a main stage's first finish comes before its finish; a finished record is already passed.
TEST_F(AnalyticsEventsTest, StageFinishDependsOnTheStageKindAndItsRecord) {
    // The fake scripts know a TowerModel and report tower level 4, which must come back as TowerId
    // below. The registration is declared after the object it points to, so it is destroyed first.
    testsupport::FakeScreenScripts scripts;
    scripts.models["TowerModel"] = {};
    scripts.towerLevel = 4;
    testsupport::ContextDouble<IScreenScripts> scriptsReg(&scripts);
    // The local text hides the fixture's member of the same name, even inside its own initializer,
    // hence the this-> on the right.
    const std::string power = "{\"int\":" + std::to_string(this->power->GetTotalPower()) + "}";
    struct Case {
        const char* name;
        int32_t stageId;
        bool completed;
        int32_t reason;
        bool finishedBefore;
        std::vector<std::string> sends;
        std::string finishProps;  // of "StageFinish" or "TrackTowerFinish"
    };
    // A won tower stage reports FinishState 0 although the reason passed is 3; a lost one passes
    // the 3 on. StageFirstFinish needs a main stage that is won and not yet finished: 10002
    // qualifies at first, 10003 is lost, and 90001 is won but is no main stage. The already-passed
    // case records 10002 as finished, so it has to come after the first-finish case.
    const std::vector<Case> cases = {
        {"tower won", 70001, true, 3, false, {"sdk track TrackTowerFinish", "sdk user_set"},
         R"({"TowerStageId":{"int":70001},"FinishState":{"int":0}})"},
        {"tower lost", 70001, false, 3, false, {"sdk track TrackTowerFinish", "sdk user_set"},
         R"({"TowerStageId":{"int":70001},"FinishState":{"int":3}})"},
        {"main, first finish", 10002, true, 0, false,
         {"sdk track StageFirstFinish", "sdk track StageFinish", "adnetwork reportDetectEvent gt_end_play"},
         R"({"stage_id":{"int":10002},"is_completed":{"int":1},"is_already_passed":{"bool":false},"power":)" + power +
             "}"},
        {"main, already passed", 10002, true, 0, true,
         {"sdk track StageFinish", "adnetwork reportDetectEvent gt_end_play"},
         R"({"stage_id":{"int":10002},"is_completed":{"int":1},"is_already_passed":{"bool":true},"power":)" + power +
             "}"},
        {"main, lost", 10003, false, 1, false, {"sdk track StageFinish", "adnetwork reportDetectEvent gt_end_play"},
         R"({"stage_id":{"int":10003},"is_completed":{"int":0},"is_already_passed":{"bool":false},"power":)" + power +
             "}"},
        {"daily, won: no main stage", 90001, true, 0, false,
         {"sdk track StageFinish", "adnetwork reportDetectEvent gt_end_play"},
         R"({"stage_id":{"int":90001},"is_completed":{"int":1},"is_already_passed":{"bool":false},"power":)" + power +
             "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.finishedBefore) {
            PrstData::StageRecord record;
            record.stageID = c.stageId;
            record.isFinished = true;
            battle->SetStageRecord(record, false);
        }
        Mark();
        AnalyticsProxy::TrackStageFinish(c.stageId, c.completed, c.reason);
        const std::vector<Logged> lines = Since();
        EXPECT_EQ(Heads(), c.sends);
        if (lines.empty()) continue;
        // StageFinish is followed by the ad network's line, so it is the last but one: index 0 of
        // two lines, index 1 of three. For a tower stage the finish event leads, and the user
        // property with the tower's level follows.
        const Logged& finish = c.stageId == 70001 ? lines[0] : lines[lines.size() - 2];
        EXPECT_EQ(finish.PropsText(), c.finishProps);
        if (c.stageId == 70001) {
            EXPECT_EQ(PropText(lines[1], "TowerId"), "{\"int\":4}");
        }
        if (lines.size() == 3) {
            EXPECT_EQ(lines[0].PropsText(), R"({"stage_id":{"int":10002},"power":)" + power + "}");
        }
    }
}

// How the values of the catalogue travel: each in its own type, texts as given, the optional detail text
// absent rather than empty, the two progress values rounded in the pilot's property.
TEST_F(AnalyticsEventsTest, LineCarriesEachValueInItsType) {
    using AP = AnalyticsProxy;
    // A case may have a head but null props; then only the head is compared, as for the robbery.
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* head;
        const char* props;
    };
    // The float 0.3f must be written as 0.3, without the extra digits that widening it to double
    // brings out; 5000000000 and 6000000000 do not fit in 32 bits; 0.456f becomes 0.46 in the
    // pilot's text, while 0.5f stays 0.5 with no padded zero. An empty detail text drops extraData
    // altogether.
    const std::vector<Case> cases = {
        {"32-bit float in its shortest form", [] { AP::TrackFighterStarUpgrade(3, "Ace", 2, 0.3f); },
         "sdk track FighterStarLevelUp",
         R"({"fighter_id":{"int":3},"fighter_name":{"text":"Ace"},"starLevelValue":{"int":2},"progress":{"float":0.3}})"},
        {"64-bit ints and a bool",
         [] { AP::TrackTitanChallengeEnd(2, 900, 5000000000LL, true, 7, 6000000000LL, 61, 40, 3, 120); },
         "sdk track TitanChallengeEnd",
         R"({"titanLevel":{"int":2},"power":{"int":900},"harm":{"int":5000000000},"isHaveSuit":{"bool":true},)"
         R"("sufferHitCount":{"int":7},"sufferDamage":{"int":6000000000},"battleTime":{"int":61},"surplusHp":{"int":40},)"
         R"("titanRound":{"int":3},"gold":{"int":120}})"},
        {"no detail text", [] { AP::TrackDiamondCost(2, 50, ""); }, "sdk track DiamondCost",
         R"({"DiamondCostPoint":{"int":2},"CostCount":{"int":50}})"},
        {"a detail text", [] { AP::TrackDiamondOutput(1, 20, "10001"); }, "sdk track DiamondOutput",
         R"({"DiamondOutputPoint":{"int":1},"DiamondOutputCount":{"int":20},"extraData":{"text":"10001"}})"},
        {"the pilot in use", [] { AP::TrackUsedActor(1, 2, 0.456f, 3, 0.5f); }, "sdk user_set",
         R"({"Used_Actor":{"text":"1_2_0.46_3_0.5"}})"},
        {"the equipment level as the action's level", [] { AP::TrackEquipMerged(101, 4, 2, 1, 17); },
         "sdk track EquipMerged",
         R"({"equipId":{"int":101},"grade":{"int":4},"rarity":{"int":2},"star":{"int":1},"levelInRarity":{"int":17}})"},
        {"transport finished", [] { AP::TrackTugMissionFinish(1, 2, 3, 5, 1, 1200, 4, 0, 0, 0); },
         "sdk track TugMissionTransportFinish",
         R"({"CostTime":{"int":5},"BoxLv":{"int":3},"BoxType":{"int":2},"T_GatherLv":{"int":4},"T_FighterCount":{"int":1},)"
         R"("T_FigherPower":{"int":1200},"R_GatherLv":{"int":0},"R_FighterCount":{"int":0},"R_FighterPower":{"int":0},)"
         R"("HaveRober":{"bool":false}})"},
        {"robbery finished", [] { AP::TrackTugMissionFinish(2, 2, 3, 5, 1, 1200, 4, 2, 800, 1); },
         "sdk track TugMissionRobFinish", nullptr},
        {"other transport types send nothing", [] {
             // The first argument picks the event: 1 is the transport, 2 the robbery, and 0 and 3
             // on either side of them send nothing. Both calls fall under one Mark, so a line from
             // either would fail the case.
             AP::TrackTugMissionFinish(0, 2, 3, 5, 1, 1200, 4, 0, 0, 0);
             AP::TrackTugMissionFinish(3, 2, 3, 5, 1, 1200, 4, 0, 0, 0);
         },
         nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mark();
        c.call();
        const std::vector<Logged> lines = Since();
        if (c.head == nullptr) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // More than one line is allowed, because a merge, for one, also logs an action; only the
        // first is compared here.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].Head(), c.head);
        if (c.props != nullptr) {
            EXPECT_EQ(lines[0].PropsText(), c.props);
        }
    }
    // The action after a merge carries the equipment's level, not the player's.
    Mark();
    // Two lines are expected, the merge event and then the action, whose level is the 17 passed
    // last.
    AP::TrackEquipMerged(101, 4, 2, 1, 17);
    ASSERT_EQ(Since().size(), 2u);
    EXPECT_EQ(PropText(Since()[1], "level"), "{\"int\":17}");
    // Date-times as ISO 8601 text.
    Mark();
    AP::TrackLastLoginTime();
    ASSERT_EQ(Since().size(), 1u);
    // regex_match needs the whole text to fit, so a fraction of a second or a zone suffix would
    // fail.
    EXPECT_TRUE(std::regex_match(PropText(Since()[0], "last_login_time"),
                                 std::regex(R"(\{"datetime":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d"\})")))
        << PropText(Since()[0], "last_login_time");
}

}  // namespace
}  // namespace platformtest
