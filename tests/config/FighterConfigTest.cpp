/*
 * Checks that the four fighter texts are joined into linked definitions. FromJson orders the
 * fighters by sort_id, attaches the extra attributes to their owners and links skills and rarity
 * rows, leaving a link empty where the target row is absent. An entity then builds its unlockable
 * items from its definition and refreshes them against its level and stars.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigExceptions.h"
#include "config/FighterConfig.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonRecord.h"

namespace {

constexpr const char* kEmptyFighters = "{\"array\": []}";

}  // namespace

TEST(FighterTable, SortOrderExtraAttributesAndDuplicates) {
    engine::LogCapture log;
    Veltrane::Data::FighterConfig fighters;
    fighters.FromJson(
        R"({"array": [
        {"id": 5, "sort_id": 3, "rarity": 2, "piece": {"itemType": 101, "itemCount": 30}, "productId": 0},
        {"id": 6, "sort_id": 1, "rarity": 9, "piece": {"itemType": 101, "itemCount": 30}, "productId": 70}]})",
        R"({"array": [
        {"ownerId": 5, "unlockWay": 1, "unlockValue": 20, "extraSkillId": 10},
        {"ownerId": 5, "unlockWay": 2, "unlockValue": 3, "extraSkillId": 404},
        {"ownerId": 5, "unlockWay": 3, "unlockValue": 1, "extraSkillId": 10},
        {"ownerId": 77, "unlockWay": 1, "unlockValue": 1, "extraSkillId": 10}]})",
        R"({"array": [{"id": 10, "trigger": 1}]})",
        R"({"array": [{"id": 2, "rarity": 2, "sLightColor": "#FF0000", "sLabelBeginColor": "nope"}]})");
    EXPECT_EQ(fighters.defDic.begin()->first, 6);
    // Both fighters name item 101 as their piece; the answer is 6, the first in sort order.
    EXPECT_EQ(fighters.PieceToFighterId(101), 6);
    EXPECT_EQ(fighters.PieceToFighterId(102), 0);
    EXPECT_EQ(fighters.GetFighterDefByProductId(70)->id, 6);

    const auto five = fighters.GetFighterDef(5);
    ASSERT_TRUE(five->rarityDef);
    EXPECT_EQ(five->rarityDef->sLightColorVal, engine::Color32(255, 0, 0, 255));
    EXPECT_FALSE(fighters.GetFighterDef(6)->rarityDef);
    // The way decides the list: 1 goes to the level list, 2 to the star list, and the row with 3
    // to neither.
    ASSERT_EQ(five->levelExtraAttrs.size(), 1u);
    EXPECT_EQ(five->levelExtraAttrs[0].unlockValue, 20);
    EXPECT_EQ(five->levelExtraAttrs[0].extraSkill->id, 10);
    ASSERT_EQ(five->starExtraAttrs.size(), 1u);
    EXPECT_FALSE(five->starExtraAttrs[0].extraSkill);

    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "\"nope\" is no colour"));
    EXPECT_FALSE(fighters.GetExtraSkill(0));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Not found Fighter extra skill, skillId=0."));
    // Fighter 5 has productId 0 and is still not found: 0 stands for no product.
    EXPECT_FALSE(fighters.GetFighterDefByProductId(0));

    UnitData::FighterEntity entity;
    entity.def = five;
    entity.CreateExtraItems();
    entity.CreateStarExtraItems();
    // Level 20 just reaches the required 20, while 2 stars fall short of 3.
    entity.level = 20;
    entity.star = 2;
    entity.UpdateExtraItems();
    entity.UpdateStarExtraItems();
    EXPECT_TRUE(entity.extraItems.at(0).unlocked);
    EXPECT_FALSE(entity.starExtraItems.at(0).unlocked);

    try {
        fighters.FromJson(R"({"array": [{"id": 1, "productId": 9}, {"id": 2, "productId": 9}]})", kEmptyFighters,
                          kEmptyFighters, kEmptyFighters);
        ADD_FAILURE() << "two fighters share a product";
    } catch (const DuplicatedIdException& e) {
        EXPECT_STREQ(e.what(), "Duplicated id, product id=9");
    }
}
