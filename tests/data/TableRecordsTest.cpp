/*
 * Checks records that join saved or server data with rows of the config tables: gems, gem groups,
 * stage records and item views. The gem tests share a GemConfig that SetUp loads from literal
 * tables; a gem finds its row there by kind and rating, and a group slot finds its gem by id in
 * the owned list. A group adds up the ratings of its embedded gems and unlocks reward rows by that
 * total. Further tests check that table rows attached to a record stay out of the JSON written
 * from it, and that item lists become views through the registered BaseConfig.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/BaseConfig.h"
#include "config/GemConfig.h"
#include "data/DataFixture.h"
#include "data/GemData.h"
#include "data/GemPrstData.h"
#include "data/PostData.h"
#include "data/PrstRecords.h"
#include "data/RmtUserData.h"
#include "engine/json/JsonRecord.h"
#include "foundation/GameContext.h"

using namespace datatest;
using GemData::GemEntity;
using GemData::GemGroupEntity;

namespace {

// A well-formed table without rows, for the BaseConfig arguments a test does not need.
constexpr const char* kEmpty = R"({"array": []})";

// Gems of kind 5 at ratings 2 and 3, kind 6 at ratings 4 and 6; group 1 rewards totals of 3, 6 and 10,
// group 2 has its reward levels out of order.
constexpr const char* kGemDefs = R"({"array": [
    {"id": 11, "type": 5, "level": 2, "groupType": 1, "iconRes": "gem_5_2", "dropRes": "drop_gem",
     "cmbAttrDefs": [{"id": 1, "compType": 0, "unitBranch": 99, "valueType": 1, "value": 10, "extraCombatPower": 30},
                     {"id": 2, "compType": 1, "unitBranch": 0, "valueType": 1, "value": 4, "extraCombatPower": 5}]},
    {"id": 12, "type": 5, "level": 3, "groupType": 1, "iconRes": "gem_5_3"},
    {"id": 13, "type": 6, "level": 4, "groupType": 1},
    {"id": 14, "type": 6, "level": 6, "groupType": 1}]})";
// Reward rows pair with `rewardLevels` by position: in group 1 row 7 unlocks at 3, row 8 at 6 and
// row 9 at 10.
constexpr const char* kGemGroups = R"({"array": [
    {"id": 1, "groupType": 1, "rewardLevels": [3, 6, 10], "slotIds": [301, 302],
     "groupCmbAttrDefs": [{"id": 7, "compType": 0, "unitBranch": 99, "valueType": 3, "value": 100, "extraCombatPower": 7},
                          {"id": 8, "compType": 1, "unitBranch": 0, "valueType": 1, "value": 8, "extraCombatPower": 9},
                          {"id": 9, "compType": 0, "unitBranch": 99, "valueType": 1, "value": 50, "extraCombatPower": 11}]},
    {"id": 2, "groupType": 1, "rewardLevels": [5, 3], "slotIds": [303, 304],
     "groupCmbAttrDefs": [{"id": 10, "compType": 0, "unitBranch": 99, "valueType": 1, "value": 1},
                          {"id": 11, "compType": 0, "unitBranch": 99, "valueType": 1, "value": 2}]}]})";

class TableRecordsTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        gems.FromJson(kGemDefs, kGemGroups);
    }
    // The highest rating is kept for the process and never lowered: give the later tests the one they
    // found, not this table's.
    void TearDown() override {
        QVConfig::GemConfig::maxRating = ratingBefore_;
        DataTest::TearDown();
    }

    // Slot id 0 means not embedded. SetDef looks for the row with the same kind and rating, so (5,
    // 2) gets row 11; a pair without a row leaves the gem without a definition.
    GemEntity Gem(std::string id, int32_t type, int32_t level) {
        GemEntity gem(std::move(id), 0, type, level);
        gem.SetDef(gems);
        return gem;
    }
    // Builds a group with empty slots. Each slot takes the id at its own position in the
    // definition, so the definition must list at least as many ids as the group has slots. An
    // unknown group id makes `at` throw.
    GemGroupEntity Group(int32_t id) {
        GemGroupEntity group;
        group.def = gems.gemGoupDefDic.at(id);
        for (size_t i = 0; i < group.gemSlotEntities.size(); ++i) {
            group.gemSlotEntities[i].slotId = group.def->slotIds[i];
            group.gemSlotEntities[i].groupId = id;
        }
        return group;
    }

    // Read when the fixture object is constructed, before SetUp loads the table. As gtest makes a
    // new fixture for each test, this is the value from before the test.
    const int32_t ratingBefore_ = QVConfig::GemConfig::maxRating;
    QVConfig::GemConfig gems;
};

TEST_F(TableRecordsTest, AGemTakesItsValuesAndAttributesFromItsDefinition) {
    GemEntity gem = Gem("a", 5, 2);
    ASSERT_NE(gem.ownDef, nullptr);
    EXPECT_EQ(gem.ownDef->id, 11);
    EXPECT_EQ(gem.GetIconRes(), "gem_5_2");
    EXPECT_EQ(gem.GetRating(), 2);
    EXPECT_EQ(gem.GetGemType(), 5);
    EXPECT_EQ(gem.GetGroupType(), 1);
    // Both rows count here, whatever their component type: 30 + 5 = 35.
    EXPECT_EQ(gem.GetExtraCombatPower(), 35);
    EXPECT_FALSE(gem.IsMaxLevel());
    // The table's highest rating is 6, so the gem at 6 is at the top and the one at 2 is not.
    EXPECT_TRUE(Gem("top", 6, 6).IsMaxLevel());
    EXPECT_EQ(gem.Clone().ownDef, gem.ownDef) << "a clone shares the definition";

    // The unit set takes only the rows of component type 0; a part's set the rows of its component type.
    BattleAttr unit;
    // Row 1 adds its 10 to the attack. Row 2 is of component type 1 and must not reach the unit,
    // or the result would be 14.
    gem.AddToBattleAttr(unit);
    EXPECT_EQ(unit.atk, 10);
    std::map<EmittingPartType, BattleAttr> parts{
        {EmittingPartType::Main, {}}, {EmittingPartType::Sub, {}}, {EmittingPartType::Missile, {}}};
    gem.AddToESBattleAttr(parts);
    // Row 2 gives its full 4 to Main and to Sub alike; it is not divided between them. Missile
    // belongs to another component type and stays at 0.
    EXPECT_EQ(parts[EmittingPartType::Main].atk, 4);
    EXPECT_EQ(parts[EmittingPartType::Sub].atk, 4);
    EXPECT_EQ(parts[EmittingPartType::Missile].atk, 0);

    // Display rows of several gems stack onto one entry per attribute.
    std::vector<CombineAttr> attrs;
    // Extracting adds to what the list already holds: the second gem turns 10 into 20 and 4 into
    // 8, and the list stays at two entries. Use a fresh list for a separate total.
    gem.ExtractAttrDefToAttrs(attrs);
    Gem("b", 5, 2).ExtractAttrDefToAttrs(attrs);
    ASSERT_EQ(attrs.size(), 2u);
    EXPECT_FLOAT_EQ(attrs[0].value, 20.0f);
    EXPECT_FLOAT_EQ(attrs[1].value, 8.0f);

    const QVConfig::GemConfig::GemDefPtr def = gem.ownDef;
    EXPECT_EQ(def->GetDropResName(QVConfig::ItemDropScene::Normal), "drop_gem");
    EXPECT_FLOAT_EQ(def->GetDropScale(QVConfig::ItemDropScene::Parkour), 0.4f);
    EXPECT_FLOAT_EQ(def->GetDropScale(QVConfig::ItemDropScene::Normal), 1.0f);
}

// No row has kind 9 at rating 7, so SetDef logs an error and leaves `ownDef` null. The rating then
// comes from the gem's own level, the icon is empty, and both ways of adding attributes leave the
// set untouched.
TEST_F(TableRecordsTest, AGemWithoutADefinitionKeepsItsOwnFieldsAndAddsNothing) {
    GemEntity gem = Gem("lost", 9, 7);
    EXPECT_EQ(gem.ownDef, nullptr);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Not find gemdef gemType:9 level:7"));
    EXPECT_EQ(gem.GetRating(), 7);
    EXPECT_EQ(gem.GetIconRes(), "");
    EXPECT_EQ(gem.GetExtraCombatPower(), 0);
    BattleAttr unit;
    gem.AddToBattleAttr(unit);
    gem.AddToESBattleAttr(EmittingPartType::Main, unit);
    EXPECT_EQ(unit.atk, 0);
}

TEST_F(TableRecordsTest, AGroupUnlocksTheLeadingRewardLevelsItsGemsReach) {
    struct Case {
        const char* name;
        int32_t group;
        std::vector<std::pair<int32_t, int32_t>> gems;  // (kind, rating) per slot
        int32_t active;
        int32_t power;
    };
    // The ratings are summed and compared with the reward levels in order. In group 1, 4 + 3 = 7
    // passes 3 and 6 and gives a power of 7 + 9 = 16, while 6 + 4 = 10 also meets the last level
    // exactly and gives 27. In group 2, 2 + 2 = 4 is below the leading 5, so counting stops there
    // and the 3 behind it is never reached.
    const Case cases[] = {
        {"empty", 1, {}, 0, 0},
        {"below the first", 1, {{5, 2}}, 0, 0},
        {"ratings 4 and 3 reach 3 and 6", 1, {{6, 4}, {5, 3}}, 2, 16},
        {"all of them", 1, {{6, 6}, {6, 4}}, 3, 27},
        {"counting stops at the first above", 2, {{5, 2}, {5, 2}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GemGroupEntity group = Group(c.group);
        // The list is filled before anything is embedded, because EmbedGem looks the gem up in it
        // by id.
        auto owned = std::make_shared<std::vector<GemEntity>>();
        for (const auto& [type, level] : c.gems)
            owned->push_back(Gem("g" + std::to_string(owned->size()), type, level));
        // No case has more than two gems, the number of slots in a group. With a full group
        // GetOneEmptySlot gives null, and the call through it would be invalid.
        for (const GemEntity& gem : *owned)
            ASSERT_TRUE(group.GetOneEmptySlot()->EmbedGem(owned, gem.uniqueId));
        EXPECT_EQ(group.GetActiveRewardAttrCount(), c.active);
        EXPECT_EQ(group.GetActiveExtraCombatPower(), c.power);
    }
}

TEST_F(TableRecordsTest, GroupSlotsHoldGemsAndApplyOnlyTheActiveRows) {
    GemGroupEntity group = Group(1);
    auto owned = std::make_shared<std::vector<GemEntity>>(
        std::vector<GemEntity>{Gem("big", 6, 4), Gem("small", 5, 3)});
    EXPECT_EQ(group.GetOneEmptySlotId(), 301);
    EXPECT_FALSE(group.gemSlotEntities[1].EmbedGem(owned, "none")) << "only an owned gem goes in";
    ASSERT_TRUE(group.gemSlotEntities[1].EmbedGem(owned, "big"));
    // Embedding also writes the slot id into the owned gem, so the list and the slot agree.
    EXPECT_EQ((*owned)[0].slotId, 302);
    // The second slot was filled first, so the first one is still the empty slot that is reported.
    EXPECT_EQ(group.GetOneEmptySlotId(), 301);
    group.GetOneEmptySlot()->EmbedGem(owned, "small");
    EXPECT_FALSE(group.HasEmptySlot());
    EXPECT_EQ(group.GetOneEmptySlot(), nullptr);
    // With no slot free the id is 0, which is no real slot, and the pointer form gives null.
    EXPECT_EQ(group.GetOneEmptySlotId(), 0);

    // Total 7: the HP and gun rows apply, the attack row waits for 10.
    BattleAttr unit;
    // The unit takes only rows of component type 0, and of those only the unlocked one: 100 HP
    // from row 7. The 8 of row 8 goes to the gun set below.
    group.AddBattleAttr(unit);
    EXPECT_EQ(unit.hpMAX, 100);
    EXPECT_EQ(unit.atk, 0);
    BattleAttr gun;
    group.AddToESBattleAttr(EmittingPartType::Main, gun);
    EXPECT_EQ(gun.atk, 8);
    std::vector<CombineAttr> active;
    group.ExtractAttrDefToAttrs(active, false);
    ASSERT_EQ(active.size(), 2u);
    // An unlocked row reports 0 as its unlock level, while a waiting one reports the total it
    // needs. That lets a display tell the two apart.
    EXPECT_EQ(active[1].unlockLevel, 0);
    std::vector<CombineAttr> waiting;
    group.ExtarctNotActiveDefToAttrs(waiting, false);
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_FLOAT_EQ(waiting[0].value, 50.0f);
    EXPECT_EQ(waiting[0].unlockLevel, 10);

    // Detaching clears both sides: the slot forgets its gem and the owned gem's slot id returns to
    // 0. The first slot keeps its gem, so the empty one is now 302.
    group.gemSlotEntities[1].DetachGem();
    EXPECT_EQ((*owned)[0].slotId, 0);
    EXPECT_FALSE(group.gemSlotEntities[1].hasGem());
    EXPECT_EQ(group.GetOneEmptySlotId(), 302);
}

// The slots name their gems by id: a list that grows (and moves every gem), loses a gem or goes away
// never leaves a slot holding a moved or destroyed gem.
TEST_F(TableRecordsTest, GroupSlotsFollowTheOwnedGemsThroughChanges) {
    auto record = std::make_shared<PrstData::GemPrstData>("gem");
    record->ownedGems = {Gem("a", 6, 4), Gem("b", 5, 3)};
    // Asks for no spare capacity, so that the pushes below make the vector move its gems to new
    // storage.
    record->ownedGems.shrink_to_fit();
    GemGroupEntity group = Group(1);
    {
        // The handle ends with this block. From here on the slots have to find the gems without
        // help from a list the test keeps alive.
        const GemData::OwnedGems owned = PrstData::GemPrstData::SharedOwnedGems(record);
        ASSERT_TRUE(group.gemSlotEntities[0].EmbedGem(owned, "a"));
        ASSERT_TRUE(group.gemSlotEntities[1].EmbedGem(owned, "b"));
    }
    EXPECT_EQ(group.GetGroupGemsTotalLevel(), 7);

    // The new gems are owned but sit in no slot, so the total stays at 4 + 3 = 7 although the list
    // has grown by 64.
    for (int i = 0; i < 64; ++i) record->ownedGems.push_back(Gem("more" + std::to_string(i), 5, 2));
    ASSERT_NE(group.gemSlotEntities[0].gemEntity(), nullptr);
    EXPECT_EQ(group.gemSlotEntities[0].gemEntity(), &record->ownedGems[0]);
    EXPECT_EQ(group.GetGroupGemsTotalLevel(), 7);

    // Erasing "a" moves "b" to index 0. A slot that went by position would now read "b" twice or
    // point past its gem; by id, the first slot is empty and the second still adds its 3.
    record->ownedGems.erase(record->ownedGems.begin());
    EXPECT_FALSE(group.gemSlotEntities[0].hasGem()) << "a gem no longer owned leaves its slot empty";
    EXPECT_EQ(group.GetGroupGemsTotalLevel(), 3);
    EXPECT_EQ(group.GetOneEmptySlotId(), 301);

    // Lets go of the test's pointer to the record. If a slot shared ownership, the record would
    // live on and the gem would still be found.
    record.reset();
    EXPECT_FALSE(group.gemSlotEntities[1].hasGem())
        << "a slot never keeps a record alive, nor points into it";
}

TEST_F(TableRecordsTest, TheGemRecordResolvesDefinitionsWithoutStoringThem) {
    Store("gem", R"({"ownedGems":[{"slotId":301,"uniqueId":"a","type":5,"level":3}],"redDotSlotIds":[303]})");
    PrstData::GemPrstData record("gem");
    record.Read();
    // Reads the definition for each stored gem from the table: kind 5 at rating 3 gives row 12.
    record.SetDefOfGemEntities(gems);
    ASSERT_NE(record.ownedGems[0].ownDef, nullptr);
    EXPECT_EQ(record.ownedGems[0].ownDef->id, 12);

    // Replacing the gems resolves their definitions in the same call and rebuilds the used list
    // from the gems with a slot: "y" sits in 302 and is listed, "x" has slot 0 and is not. The red
    // dots are not part of the replaced data and stay as they were read.
    record.ReplaceSavedData(std::vector<GemEntity>{{"x", 0, 6, 4}, {"y", 302, 5, 2}}, gems);
    ASSERT_EQ(record.ownedGems.size(), 2u);
    EXPECT_EQ(record.ownedGems[0].ownDef->id, 13);
    EXPECT_EQ(record.ownedGems[1].ownDef->id, 11);
    EXPECT_EQ(record.usedGems, (std::vector<PrstData::GemUsedRecord>{{"y", 302}}));
    EXPECT_EQ(record.redDotSlotIds, std::vector<int32_t>{303});
    record.SaveData();
    // The text is compared whole, so the order of the fields counts and a written definition would
    // show up.
    EXPECT_EQ(Stored("gem"), R"({"ownedGems":[{"slotId":0,"uniqueId":"x","type":6,"level":4},)"
                             R"({"slotId":302,"uniqueId":"y","type":5,"level":2}],)"
                             R"("usedGems":[{"uniqueId":"y","slotId":302}],"redDotSlotIds":[303]})");
}

TEST_F(TableRecordsTest, AStageRecordTellsItsModeByItsId) {
    // The rows differ in their ten-thousands digit: 20003 gives Hidden and 70002 gives Tower. A
    // digit without a mode, as in 40001, gives Unknown, and so does the id 0.
    const std::pair<int32_t, StageMode> cases[] = {
        {10001, StageMode::Normal},  {20003, StageMode::Hidden},   {30001, StageMode::Elite},
        {70002, StageMode::Tower},   {80001, StageMode::Infinite}, {90001, StageMode::Daily},
        {40001, StageMode::Unknown}, {0, StageMode::Unknown},
    };
    for (const auto& [id, mode] : cases) {
        PrstData::StageRecord record;
        record.stageID = id;
        EXPECT_EQ(record.stageMode(), mode) << id;
    }
}

TEST_F(TableRecordsTest, TableRowsKeptBesideServerRecordsAreNeverWritten) {
    RmtUserData::BattleSettleStageInfo settle;
    settle.stage_id = 10003;
    // Both pointers are set to real objects, so a writer that included them would have something
    // to write.
    settle.stage_tmpl = std::make_shared<StageData::Conf>();
    settle.inf_stage_tmpl = std::make_shared<StageData::InfiniteConf>();
    const std::string text = engine::json::ToJson(settle);
    EXPECT_EQ(text.find("tmpl"), std::string::npos) << text;

    PostData::ComposeEquip compose;
    compose.composeData.compEntityIds = {4, 5};
    PostData::DecomposeEquip decompose;
    decompose.decomposeData.newLevels = {1};
    EXPECT_EQ(engine::json::ToJson(compose).find("compose"), std::string::npos);
    // The shorter "ompose" matches the key whether a capital or a small letter stands before it.
    EXPECT_EQ(engine::json::ToJson(decompose).find("ompose"), std::string::npos);
}

TEST_F(TableRecordsTest, ItemDataViewsListTheItemsThenThePieces) {
    auto base = std::make_shared<BaseConfig>();
    // Only three of the seven tables have rows here: the items first, then the icons for pieces of
    // type 1, then those for type 2.
    base->FromJson(R"({"array": [{"id": 1001, "type": 1, "iconRes": "icon_star"}]})", kEmpty, kEmpty, kEmpty,
                   kEmpty, R"({"array": [{"id": 1, "icon": "icon_pilot"}]})",
                   R"({"array": [{"id": 2, "icon": "icon_mat"}]})");
    GameContext::Register<BaseConfig>(base);
    RmtUserData::ItemData data = engine::json::FromJson<RmtUserData::ItemData>(
        R"({"item_star":5,"item_pieces":[{"piece_type":2,"id":2,"count":3},{"piece_type":1,"id":1,"count":4}]})");

    // The icons are looked up through the registered config, so this has to run before it is
    // unregistered. Unregistering ahead of the checks means that a failed ASSERT cannot leave the
    // config behind for later tests.
    const std::vector<QVConfig::ItemViewInfo> views = data.ToItemViewInfo();
    GameContext::Unregister<BaseConfig>();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0].spriteName, "icon_star");
    EXPECT_EQ(views[0].count, 5);
    // The pieces follow the items in the order of the reply, type 2 before type 1, and are not
    // sorted.
    EXPECT_EQ(views[1].spriteName, "icon_mat");
    EXPECT_EQ(views[1].count, 3);
    EXPECT_EQ(views[2].spriteName, "icon_pilot");
    EXPECT_EQ(views[2].count, 4);
}

}  // namespace
