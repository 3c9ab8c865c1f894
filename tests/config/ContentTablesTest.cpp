/*
 * Loads the sample content through DataInitializer for each test and follows the ids in its rows
 * to the rows they name. The fixture keeps the main tables as shared pointers, and the tests walk
 * from stages to waves, batches, units and AI, from shops and chests to rewards, and from
 * components to grades and skills. The sprite test reads the catalog and atlas files directly as
 * JSON, so it compares table names with the files and not with loaded assets. The last test feeds
 * the table files to a second initializer and expects the same summary.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/BaseConfig.h"
#include "config/BattleConfig.h"
#include "config/BattleUnitConfig.h"
#include "config/ConfigTestSupport.h"
#include "config/EquipConfig.h"
#include "config/FighterConfig.h"
#include "config/GameConst.h"
#include "config/GemConfig.h"
#include "config/ItemUtil.h"
#include "config/OpenChestChanceConfig.h"
#include "config/OpenChestConfig.h"
#include "config/PurchaseConfig.h"
#include "config/StageConfig.h"
#include "config/StoreConfig.h"

using config_test::ConfigLoadTest;
using namespace Veltrane::Data;

namespace {

// The whole sample game through the real loader, with the tables that name each other's rows.
class ContentTablesTest : public ConfigLoadTest {
protected:
    // The base SetUp has to run first, because Load passes the engine to the loader. A fatal
    // failure here makes GoogleTest skip the test body, so the tests can use the table pointers
    // without checking them again.
    void SetUp() override {
        ConfigLoadTest::SetUp();
        ASSERT_TRUE(Load(config_test::SourceDir() + "/content")) << init().result().reason;
        base = init().baseConfig();
        fighters = init().fighterConfig();
        units = init().unitConfig();
        battle = init().battleConfig();
        equips = init().equipConfig();
        stages = init().stageConfig();
        store = init().storeConfig();
        purchases = init().purchaseConfig();
        chests = init().openChestConfig();
        chances = init().openChestChanceConfig();
        gems = init().gemConfig();
        ASSERT_TRUE(base && fighters && units && battle && equips && stages && store && purchases && chests &&
                    chances && gems);
    }

    // What a reward names exists: the item, the component at its grade and level, the gem, the fighter.
    void ExpectRewardExists(const QVConfig::ItemDropBundle& reward, const std::string& where) const {
        // The trace adds the caller's place to each failure below. The kinds are tried in a fixed
        // order and only the first match is checked. A failed ASSERT leaves just this helper, so
        // the caller goes on with its next reward.
        SCOPED_TRACE(where);
        if (reward.isEquip()) {
            const auto def = equips->GetCompDef(reward.equipId);
            ASSERT_TRUE(def) << "component " << reward.equipId;
            EXPECT_TRUE(equips->GetGradeDef(def->group, reward.equipGr)) << "grade " << reward.equipGr;
            // The level is held against the cap of the reward's own grade, not the cap of the
            // whole group.
            EXPECT_LE(reward.equipLv, equips->GetMaxLvInGrade(def->group, reward.equipGr));
            EXPECT_GT(reward.equipCount, 0);
        } else if (reward.isFighter()) {
            EXPECT_TRUE(fighters->defDic.contains(reward.fighterId)) << "fighter " << reward.fighterId;
        } else if (reward.isGem()) {
            EXPECT_TRUE(gems->gemDefDic.contains(reward.gemId)) << "gem " << reward.gemId;
        } else if (reward.isItem()) {
            // An item reward can name its item by id or only by type. Without a positive id, the
            // type has to resolve to a positive id through ToItemId.
            if (reward.itemId > 0) {
                EXPECT_TRUE(base->itemDic.contains(reward.itemId)) << "item " << reward.itemId;
            } else {
                EXPECT_GT(base->ToItemId(reward.itemType), 0) << "item type " << reward.itemType;
            }
            EXPECT_GT(reward.itemCount, 0);
        } else {
            ADD_FAILURE() << "a reward of no kind";
        }
    }

    // An empty list passes, so a stage or wave without drops is fine; only ids that are listed
    // have to exist.
    void ExpectDropGroups(const std::vector<int32_t>& groups, const std::string& where) const {
        for (int32_t group : groups)
            EXPECT_TRUE(base->itemDropGroupDic.contains(group)) << where << ": " << group;
    }

    // These pointers share ownership with the loader, so the tables outlive the unregistering in
    // TearDown and go when the fixture itself is destroyed.
    std::shared_ptr<BaseConfig> base;
    std::shared_ptr<FighterConfig> fighters;
    std::shared_ptr<BattleUnitConfig> units;
    std::shared_ptr<BattleConfig> battle;
    std::shared_ptr<EquipConfig> equips;
    std::shared_ptr<StageConfig> stages;
    std::shared_ptr<StoreConfig> store;
    std::shared_ptr<PurchaseConfig> purchases;
    std::shared_ptr<OpenChestConfig> chests;
    std::shared_ptr<OpenChestChanceConfig> chances;
    std::shared_ptr<QVConfig::GemConfig> gems;
};

}  // namespace

TEST_F(ContentTablesTest, EveryTableLoadsIntoItsHolder) {
    const ConfigLoadResult& result = init().result();
    // The number of tables is pinned here and again in the last test; adding or removing a table
    // means changing both.
    EXPECT_EQ(result.tables.size(), 66u);
    // A table with zero rows is accepted; a negative count fails.
    for (const ConfigTableReport& t : result.tables) EXPECT_GE(t.rows, 0) << t.key;
    // The catalog's own complaints (asset types only the program registers) are not the tables' business.
    for (const std::string& error : log().Messages(engine::LogType::Error))
        EXPECT_NE(error.find("catalog.json"), std::string::npos) << error;
    // Comparing shared pointers compares addresses, so this proves that GameContext hands out the
    // very objects the initializer holds, not equal copies.
    EXPECT_EQ(GameContext::Retrieve<StageConfig>(), stages);
    EXPECT_EQ(GameContext::Retrieve<EquipConfig>(), equips);
    EXPECT_EQ(GameContext::Retrieve<QVConfig::GemConfig>(), gems);
    // The holders that the fixture does not keep are checked for presence here.
    const DataInitializer& d = init();
    EXPECT_TRUE(d.langConfig() && d.otherConfig() && d.talentConfig() && d.dailyGiftConfig() &&
                d.activityConfig() && d.sevenDaysLoginConfig() && d.dailyMissionConfig() &&
                d.battleStarShopConfig() && d.battleBuffConfig());

    const std::vector<std::string> summary = init().Summary();
    // The size is asserted first because the next line indexes the fourth entry.
    ASSERT_EQ(summary.size(), 5u);
    EXPECT_NE(summary[3].find("8 main stages (guide 10000, first 10001)"), std::string::npos) << summary[3];
    const std::vector<std::string> lines = init().Describe();
    // Describe puts one line of its own before the summary, which is why index 1 there matches
    // index 0 here.
    EXPECT_EQ(lines[1], summary[0]);
}

TEST_F(ContentTablesTest, StagesFlyWavesOfBatchesThatExist) {
    EXPECT_EQ(stages->GetFirstStageId(), 10001);
    // Follows the campaign from the guide stage 10000 until NextStageTemplate returns null. The
    // start itself is not collected, so the result is 10001 to 10005. The summary counts 8 main
    // stages, so the chain does not visit them all; the loop below goes through stageDic instead.
    std::vector<int32_t> campaign;
    for (auto next = stages->NextStageTemplate(10000); next; next = stages->NextStageTemplate(next->id))
        campaign.push_back(next->id);
    EXPECT_EQ(campaign, (std::vector<int32_t>{10001, 10002, 10003, 10004, 10005}));

    for (const auto& [stageId, stage] : stages->stageDic) {
        SCOPED_TRACE("stage " + std::to_string(stageId));
        EXPECT_TRUE(StageConfig::IsMainStage(stageId));
        EXPECT_TRUE(battle->skillPoolDic.contains(stage->skillPool));
        // A null list and an empty one both fail. The check has to stop the test, because the wave
        // loop below dereferences the pointer.
        ASSERT_TRUE(stage->waveId && !stage->waveId->empty());
        // Only the conversion matters here; its result is dropped, and a setting that cannot be
        // converted shows up as an exception.
        EXPECT_NO_THROW(stages->ToMapSettings(*stage));
        for (int32_t item : stage->dropitemids) EXPECT_TRUE(base->itemDic.contains(item)) << item;
        for (const DropsumeConf& drop : stage->dropsume)
            EXPECT_TRUE(base->itemDropGroupDic.contains(drop.dropId));
        ExpectDropGroups(stage->sweepReward, "sweep");

        for (int32_t waveId : *stage->waveId) {
            SCOPED_TRACE("wave " + std::to_string(waveId));
            const auto wave = stages->GetWaveTemplate(waveId);
            ExpectDropGroups(wave->waveRewardIds, "wave rewards");
            ExpectDropGroups(wave->waveDropIds, "wave drops");
            // Both lists start empty for each wave. Nothing may land in the unused one, and a wave
            // that is a fight must keep at least one trigger.
            std::vector<BatchTriggerWeight> kept;
            std::vector<int32_t> unused;
            wave->TrimBatchTriggerWeights(kept, unused);
            EXPECT_TRUE(unused.empty());
            // A surprise, store or surprise-plus wave is a choice, not a fight: it has no batches.
            const auto type = static_cast<StageData::WaveType>(wave->waveType);
            if (type == StageData::WaveType::Surprise || type == StageData::WaveType::Store ||
                type == StageData::WaveType::SurprisePlus)
                EXPECT_TRUE(wave->batchTrigger.empty());
            else
                EXPECT_FALSE(kept.empty());

            for (const StageData::BatchTrigger& trigger : wave->batchTrigger) {
                std::vector<StageData::BatchGroup> groups;
                stages->GetBatchGroups(trigger.groupID, groups);
                // Without this stop an empty group would pass unnoticed, since the loop over its
                // entries would simply not run.
                ASSERT_FALSE(groups.empty()) << "batch group " << trigger.groupID;
                for (const StageData::BatchGroup& group : groups) {
                    // A wave's trigger names only a group; the group supplies the batch ids and
                    // their types. Copying both into a fresh trigger lets GetBatchType answer for
                    // the same index as batchIDs, so type j belongs to batch j.
                    StageData::BatchTrigger picked;
                    picked.batchIDs = group.batchIDs;
                    picked.SetBatchTypes(group.batchTypes);
                    EXPECT_GT(group.weight, 0);
                    for (size_t j = 0; j < group.batchIDs.size(); ++j) {
                        const auto batch =
                            stages->GetBatchConf(group.batchIDs[j], picked.GetBatchType(int32_t(j)));
                        // The type decides which class the batch must have. The cast gives null
                        // both for a missing batch and for one of the wrong class, so one
                        // assertion covers the two cases.
                        if (picked.GetBatchType(int32_t(j)) == Veltrane::BatchType::Virus) {
                            // A virus batch's tree: every node a row with its unit and its AI.
                            const auto virus = std::dynamic_pointer_cast<const StageData::VirusBatch>(batch);
                            ASSERT_TRUE(virus) << "virus batch " << group.batchIDs[j];
                            // A worklist that grows while it is walked: a root 1 with children 2
                            // and 3 turns {1} into {1, 2, 3}, and the loop then reaches 2 and 3.
                            // It uses an index and rereads the size because insert may reallocate
                            // and invalidate iterators. No visited nodes are remembered, so the
                            // walk relies on the rows forming a tree; a cycle would keep it from
                            // ending.
                            std::vector<int32_t> nodes{virus->nodeId};
                            for (size_t n = 0; n < nodes.size(); ++n) {
                                const auto node = stages->GetVirusNodeConf(nodes[n]);
                                ASSERT_TRUE(node) << "virus node " << nodes[n];
                                EXPECT_FALSE(node->unitName.empty());
                                EXPECT_TRUE(stages->GetVirusAIConf(node->unitAI)) << "virus AI " << node->unitAI;
                                nodes.insert(nodes.end(), node->children.begin(), node->children.end());
                            }
                            // Virus batches end here; the unit name, count and AI checks below
                            // apply to standard batches.
                            continue;
                        }
                        const auto standard =
                            std::dynamic_pointer_cast<const StageData::StandardBatch>(batch);
                        ASSERT_TRUE(standard) << "batch " << group.batchIDs[j];
                        EXPECT_FALSE(standard->unitName.empty());
                        EXPECT_GT(standard->unitCount, 0);
                        EXPECT_TRUE(stages->GetStandardAIConf(standard->unitAI)) << "AI " << standard->unitAI;
                        // Whatever entity property a part of the unit names, its row at the wave's level is
                        // there.
                        for (const auto& [propertyId, property] : units->entityPropertyDic)
                            EXPECT_NE(units->GetEntityLevel(propertyId, wave->unitsLevel, standard->unitName),
                                      BattleUnitConfig::undefinedEntityLevel)
                                << "property " << propertyId << " at level " << wave->unitsLevel;
                    }
                }
            }
        }
    }

    for (const auto& [id, reward] : stages->stageRewardDic) {
        // The stage has to exist before its wave is looked up. Index 0 is the first wave and
        // valid, so only a negative index counts as not found.
        ASSERT_TRUE(stages->stageDic.contains(reward->stageId)) << "reward " << id;
        EXPECT_GE(stages->GetWaveIndexById(reward->stageId, reward->waveId), 0) << "reward " << id;
        for (const auto& item : reward->rewards)
            ExpectRewardExists(item, "stage reward " + std::to_string(id));
        // The reward cells can be built from the tables.
        EXPECT_EQ(ItemUtil::ToViewInfos(reward->rewards).size(), reward->rewards.size());
    }
    // Battle levels are numbered from 1 without gaps: with three entries, levels 1, 2 and 3 must
    // each be found. Starting at 0 or stopping before the size would miss the last one.
    for (int32_t level = 1; level <= static_cast<int32_t>(stages->stageLevels.size()); ++level)
        EXPECT_TRUE(stages->GetStageLevelTemplate(level)) << "battle level " << level;
}

TEST_F(ContentTablesTest, TheFightersEquipmentIsComplete) {
    std::vector<int32_t> ids;
    equips->GetAllEquipCompIds(ids);
    // The default equipment comes from a constant and not from a table, so no row would reveal a
    // component that has gone.
    for (int32_t equip : GameConst::DEFAULT_EQUIP) EXPECT_TRUE(equips->GetCompDef(equip)) << equip;
    for (const auto& [id, def] : equips->compDefDic) {
        SCOPED_TRACE("component " + std::to_string(id));
        ASSERT_TRUE(equips->GetCanEquippedPlace(def->compType));
        // The caps must agree: the group's highest level may not lie below the cap of its top
        // grade, and the loop below holds each grade's cap to the same limit.
        const int32_t top = equips->GetMaxGrade(def->group);
        EXPECT_GE(equips->GetMaxLv(def->group), equips->GetMaxLvInGrade(def->group, top));
        for (const auto& grade : equips->GetEquipGradeList(def->group)) {
            EXPECT_LE(grade->maxLevel, equips->GetMaxLv(def->group));
            // The row is read at the grade's last level, the far end of its range. The sum lets a
            // component give only attack or only HP, but not neither.
            const auto row = equips->GetAttrLevel(def->group, grade->grade, grade->maxLevel);
            EXPECT_GT(row->pointAtk + row->pointHpMAX, 0);
            for (const auto& cost : grade->materialId)
                EXPECT_TRUE(base->equipMaterialDic.contains(cost.equipMatId));
        }
        // The row stores a skill id and the loader links the skill to it; a null link means the id
        // found no skill, and the message prints that id.
        for (const auto& extra : def->extraAttrs)
            EXPECT_TRUE(extra.extraSkill) << "skill " << extra.extraSkillId;
        for (const auto& pair : def->unitRes) EXPECT_TRUE(fighters->defDic.contains(pair.fighterId));
        EXPECT_FALSE(def->pointKeys.empty());
    }
    // Every slot of the fighter takes one of the components.
    for (const auto& [placeId, place] : equips->placeDefDic) {
        // The list is new for each place, so components found for an earlier place cannot hide an
        // empty result.
        std::vector<EquipConfig::CompDefPtr> fits;
        equips->GetCompDefs(place->canEquipped, fits);
        EXPECT_FALSE(fits.empty()) << "place " << placeId;
    }
}

TEST_F(ContentTablesTest, ShopChestAndGemsNameWhatExists) {
    // With no rows the loops below would pass without checking anything.
    ASSERT_FALSE(store->storeRowDic.empty());
    for (const auto& item : store->storeItemDefs) {
        const std::string where = "store item " + std::to_string(item->id);
        for (const auto& good : item->goods) ExpectRewardExists(good, where);
        for (const auto& shown : item->rewardshow) ExpectRewardExists(shown, where);
        // The bonus is checked when the row reports one or names an item id; otherwise the field
        // is left alone.
        if (item->IsBonusNumberAvailable() || item->bonusnumber.itemId > 0)
            ExpectRewardExists(item->bonusnumber, where);
        // An id of zero or less means the row has no purchase, and the price type below follows
        // the same rule.
        if (item->purchaseid > 0) {
            EXPECT_TRUE(purchases->GetPurchaseItemDef(item->purchaseid)) << where;
        }
        if (item->price.itemType > 0) {
            EXPECT_GT(base->ToItemId(item->price.itemType), 0) << where;
        }
        for (int32_t chest : item->relativechestids) EXPECT_TRUE(chests->GetOpenChestDef(chest)) << where;
    }
    for (const auto& [id, chest] : chests->openChestDic) {
        // Chests and chance rows are checked in both directions: each chest needs at least one row
        // here, and each row in the next loop needs its chest.
        std::vector<OpenChestChanceConfig::ChancePtr> rows;
        chances->GetOpenChestChangeDefList(id, rows);
        EXPECT_FALSE(rows.empty());
        EXPECT_GT(base->ToItemId(chest->itemConsumed.itemType), 0);
    }
    for (const auto& [id, row] : chances->openChestChanceDic) {
        SCOPED_TRACE("chest row " + std::to_string(id));
        EXPECT_TRUE(chests->GetOpenChestDef(row->chestID));
        // Unlike the kinds in ExpectRewardExists, these columns do not exclude each other: each
        // one above zero is looked up on its own, and the rest are skipped.
        if (row->itemID > 0) {
            EXPECT_TRUE(base->itemDic.contains(row->itemID));
        }
        if (row->equipID > 0) {
            const auto def = equips->GetCompDef(row->equipID);
            // The component has to be there before its group can be used to look up the grade.
            ASSERT_TRUE(def);
            EXPECT_TRUE(equips->GetGradeDef(def->group, row->equipGr));
        }
        if (row->gemID > 0) {
            EXPECT_TRUE(gems->gemDefDic.contains(row->gemID));
        }
        if (row->fighterID > 0) {
            EXPECT_TRUE(fighters->defDic.contains(row->fighterID));
        }
        // The requirement is a stage id, not a level or a count.
        if (row->requirement > 0) {
            EXPECT_TRUE(stages->stageDic.contains(row->requirement));
        }
        if (row->requiredFighter > 0) {
            EXPECT_TRUE(fighters->defDic.contains(row->requiredFighter));
        }
        EXPECT_GT(row->weights, 0);
    }
    for (const auto& [id, group] : gems->gemGoupDefDic)
        EXPECT_EQ(group->slotIds.size(), static_cast<size_t>(QVConfig::GemConfig::GROUP_SLOT_COUNT));
}

namespace {

// Accepts comments and trailing commas, which strict JSON forbids. A file that cannot be opened
// gives an empty text, which the parser rejects with an exception, so a wrong path fails the test
// instead of looking like an empty document.
boost::json::value ReadJson(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    boost::json::parse_options options;
    options.allow_comments = true;
    options.allow_trailing_commas = true;
    return boost::json::parse(text, {}, options);
}

// The sprite names of every atlas the shipped catalog lists, by the atlas's address.
std::map<std::string, std::set<std::string>> CatalogAtlases() {
    const std::string content = config_test::SourceDir() + "/content/";
    std::map<std::string, std::set<std::string>> atlases;
    const boost::json::value catalog = ReadJson(content + "catalog.json");
    for (const boost::json::value& entry : catalog.at("entries").as_array()) {
        const boost::json::object& e = entry.as_object();
        // Entries of other types and atlases without a file are passed over. The type itself is
        // required, since at() throws when it is absent.
        if (e.at("type").as_string() != "atlas" || !e.contains("file")) continue;
        // The entry is created even if the atlas lists no sprites, so such an atlas is reported as
        // lacking a name and not as missing. Two catalog entries with one address would pool their
        // names.
        std::set<std::string>& names = atlases[std::string(e.at("address").as_string())];
        const boost::json::value atlas = ReadJson(content + std::string(e.at("file").as_string()));
        for (const boost::json::value& sprite : atlas.at("sprites").as_array())
            names.insert(std::string(sprite.at("name").as_string()));
    }
    return atlases;
}

}  // namespace

// Every icon, border and background a table row leads the screens to ask for is in the atlas they ask.
TEST_F(ContentTablesTest, TheSpritesTheTablesNameAreInTheAtlasesTheScreensAsk) {
    const auto atlases = CatalogAtlases();
    // A failed ASSERT returns only from the lambda, so the test goes on and reports the remaining
    // sprites too. The address is turned into a std::string because the map's default comparison
    // does not accept a string_view as a key.
    const auto expectSprite = [&](std::string_view atlas, const std::string& name, const std::string& where) {
        const auto found = atlases.find(std::string(atlas));
        ASSERT_NE(found, atlases.end()) << "no atlas " << atlas;
        EXPECT_TRUE(found->second.contains(name)) << where << ": " << atlas << " has no \"" << name << "\"";
    };
    for (const auto& [id, item] : base->itemDic) {
        const std::string where = "item " + std::to_string(id);
        expectSprite(GameConst::UI_SPRITE_ATLAS_BATTLING, item->iconRes, where);
        // The icon of a fighter piece is asked for in two atlases and must be in both.
        if (ItemUtil::IsFighterPiece(item->type))
            expectSprite(GameConst::UI_SPRITE_ATLAS_FIGHTER, item->iconRes, where);
        // Items may leave the corner icon empty, while the actor pieces below must name one. The
        // background is not stored in the row; its name is worked out from the rarity.
        if (!item->cornerIcon.empty()) expectSprite(GameConst::UI_SPRITE_ATLAS_EQUIPS, item->cornerIcon, where);
        expectSprite(GameConst::UI_SPRITE_ATLAS_EQUIPS, ItemUtil::GetItemViewBgByRating(item->rarity), where);
    }
    for (const auto& [id, piece] : base->actorPieceDic) {
        expectSprite(GameConst::UI_SPRITE_ATLAS_BATTLING, piece->icon, "actor piece " + std::to_string(id));
        expectSprite(GameConst::UI_SPRITE_ATLAS_EQUIPS, piece->cornerIcon, "actor piece " + std::to_string(id));
    }
    for (const auto& [id, material] : base->equipMaterialDic)
        expectSprite(GameConst::UI_SPRITE_ATLAS_BATTLING, material->icon, "material " + std::to_string(id));
    for (const auto& [id, fighter] : fighters->defDic) {
        const std::string where = "fighter " + std::to_string(id);
        expectSprite(GameConst::UI_SPRITE_ATLAS_FIGHTER, fighter->iconRes, where);
        expectSprite(GameConst::UI_SPRITE_ATLAS_EQUIPS, ItemUtil::GetProgressBgByRarity(fighter->rarity), where);
        // The border comes from the linked rarity row, so the link is asserted before it is
        // followed.
        ASSERT_TRUE(fighter->rarityDef) << where;
        expectSprite(GameConst::UI_SPRITE_ATLAS_EQUIPS, fighter->rarityDef->sSkillBorder, where);
        expectSprite(GameConst::UI_SPRITE_ATLAS_EQUIPS, ItemUtil::GetItemViewBgByRating(fighter->rarity), where);
    }
    for (const auto& [id, skill] : fighters->extraSkillDic)
        expectSprite(GameConst::UI_SPRITE_ATLAS_BATTLE_REWARD, skill->iconRes, "fighter skill " + std::to_string(id));
    for (const auto& [id, comp] : equips->compDefDic) {
        const std::string where = "component " + std::to_string(id);
        expectSprite(GameConst::UI_SPRITE_ATLAS_EQUIP_COMP, comp->iconRes, where);
        expectSprite(GameConst::UI_SPRITE_ATLAS_EQUIP_COMP, comp->typeRes, where);
        expectSprite(GameConst::UI_SPRITE_ATLAS_EQUIPS, ItemUtil::GetCommonCompTypeImg(comp->compType), where);
    }
    for (const auto& [group, grades] : equips->equipStageDic) {
        for (const auto& grade : grades) {
            const std::string where = "grade group " + std::to_string(group);
            // The background takes the rarity as it is, but the marks take one less: a grade of
            // rarity 3 needs sp_grade_2 and sp_lock_2.
            expectSprite(GameConst::UI_SPRITE_ATLAS_EQUIPS, ItemUtil::GetItemViewBgByRating(grade->rarity), where);
            // The extra effects' marks count from the lowest rarity.
            for (const char* mark : {"sp_grade_", "sp_lock_"})
                expectSprite(GameConst::UI_SPRITE_ATLAS_EQUIPS, mark + std::to_string(grade->rarity - 1), where);
        }
    }
    // The star names are constants with no table row behind them, so they are checked once,
    // outside the loops.
    for (std::string_view star : {GameConst::YELLOW_STAR_NAME, GameConst::RED_STAR_NAME})
        expectSprite(GameConst::UI_SPRITE_ATLAS_COMMON, std::string(star), "rating stars");
}

TEST_F(ContentTablesTest, TextsStoredByHandLoadLikeTheCatalogsOnes) {
    DataInitializer byHand;
    byHand.PreinitConfig();
    byHand.DK = GameConst::GetDK();
    for (const auto& entry :
         std::filesystem::directory_iterator(config_test::SourceDir() + "/content/Config_QUILLON")) {
        // Binary mode keeps the bytes as stored; text mode could translate line ends on Windows
        // and break the two-byte units.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string b = bytes.str();
        std::u16string units;
        // FF FE marks UTF-16 with the low byte first, so the bytes 41 00 become 0x0041. The loop
        // starts after the mark, and a last odd byte is ignored. The casts to uint8_t matter where
        // char is signed: 0xFF would otherwise compare as -1 and spill into the high bits. Texts
        // without the mark are read as UTF-8.
        if (b.size() >= 2 && static_cast<uint8_t>(b[0]) == 0xFF && static_cast<uint8_t>(b[1]) == 0xFE) {
            for (size_t i = 2; i + 1 < b.size(); i += 2)
                units.push_back(static_cast<char16_t>(static_cast<uint8_t>(b[i]) |
                                                      (static_cast<uint8_t>(b[i + 1]) << 8)));
        } else {
            units = engine::Utf8ToUtf16(b);
        }
        // The key is the file name without its extension. If two files shared a stem, the one read
        // later would replace the other.
        byHand.contentDic.insert_or_assign(entry.path().stem().string(), units);
    }
    ASSERT_TRUE(byHand.ParseStoredTexts()) << byHand.result().reason;
    // Parsing uses up the stored texts, so a second run would need them filled in again.
    EXPECT_TRUE(byHand.contentDic.empty());
    EXPECT_EQ(byHand.result().tables.size(), 66u);
    EXPECT_EQ(byHand.Summary(), init().Summary());
    // TearDown unregisters only the fixture's initializer, so this one is released here.
    // Afterwards GameContext must hand out the fixture's stage table, not the one loaded by hand.
    byHand.UnregisterHolders();
    EXPECT_EQ(GameContext::Retrieve<StageConfig>(), stages);
}
