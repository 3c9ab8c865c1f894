/*
 * Runs the real equipment selector over the loaded sample content and over small pools that tests
 * add. The tests follow a piece along its path: pools are built from the stage template, offers
 * are drawn from them, a chosen piece is worn on a place and upgraded, and worn pieces feed
 * attributes, presets and the record a resumed battle is rebuilt from. Template, pool and owned
 * equipment have to be in place before the selector is made. Upgrades and bought marks are checked
 * in the pools as well as on the worn piece, since both have to agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "config/BattleConfig.h"
#include "config/ConfigTestSupport.h"
#include "config/EquipConfig.h"
#include "config/EquipExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "stage/BattleData.h"
#include "stage/BattleEquipSelector.h"
#include "stage/BattleSkillSelector.h"
#include "support/BattleDataDoubles.h"

namespace {

using CompEntity = QVConfig::EquipData::CompEntity;
using ConfItem = BattleEquipData::ConfItem;
using Veltrane::Data::EquipExtensions;

// Level and grade start at 1. A price of zero leaves the cost list empty instead of adding a cost
// of zero, so a free piece is one without cost items.
ConfItem Item(int32_t group, int32_t equipId, int32_t weight, bool needOwned = false, int32_t price = 0) {
    ConfItem item;
    item.group = group;
    item.equipId = equipId;
    item.equipLv = 1;
    item.equipGr = 1;
    item.weight = weight;
    item.needOwned = needOwned;
    if (price > 0) item.costItems.emplace_back(Veltrane::Data::ItemType::BattleStar, price);
    return item;
}

// The sample content's equipment (main gun 101, assistant gun 201, missile 301, drones 401 and 402) and
// its endless equipment pool 1, with pools of a test's own beside it; the player models are doubles.
class BattleEquipSelectorTest : public config_test::ConfigLoadTest {
protected:
    void SetUp() override {
        ConfigLoadTest::SetUp();
        // A failed load ends the setup here, with the loader's reason in the message, before the
        // configurations are fetched from it.
        ASSERT_TRUE(Load(config_test::SourceDir() + "/content")) << init().result().reason;
        // The fixed seed keeps the weighted draws repeatable; most expectations below are also
        // chosen so that the draw order does not matter.
        engine::Random::InitState(7);
        battleConfig = init().battleConfig();
        equipConfig = init().equipConfig();
        // Empty factories are enough here: the battle data supplies models and stage, and the
        // tests build the selector themselves through Make.
        data = std::make_unique<BattleData>(BattleData::PartFactories{});
        data->ResolveInjectedMembers();
        // The doubles are assigned after ResolveInjectedMembers so that this step cannot replace
        // them.
        data->equipModel = equipModel;
        data->talentModel = talentModel;
        data->currStageType = StageData::StageType::Infinite;
        UseTemplate(1, 2, 3);
    }
    void TearDown() override {
        data.reset();
        ConfigLoadTest::TearDown();
    }

    // Makes a new template on each call instead of editing the current one, so a template already
    // shared with another battle stays unchanged. The two counts cap the entry offer and the shop
    // offer; the reselect pool stays at 1 even when the equipment pool is a test's own.
    void UseTemplate(int32_t equipPool, int32_t entryCount, int32_t count) {
        auto conf = std::make_shared<StageData::InfiniteConf>();
        conf->id = 20001;
        conf->equipPool = equipPool;
        conf->equipUpdPool = 1;
        conf->entryEquipMaxCount = entryCount;
        conf->equipMaxCount = count;
        data->currInfStageConf = conf;
    }
    // A pool of the test's own: group 1 the entry pool, group 2 the normal pool.
    void AddPool(int32_t id, std::vector<ConfItem> items) {
        auto pool = std::make_shared<BattleEquipData::EquipPool>();
        pool->id = id;
        pool->entryGroup = 1;
        pool->normalGroup = 2;
        pool->equipConf = std::move(items);
        // The pool is put into the loaded configuration itself, so its id has to differ from the
        // sample pools unless a test wants to replace one.
        battleConfig->equipPoolDic.insert_or_assign(id, pool);
        // With both caps at three, a group of up to three drawable pieces is offered whole, and
        // the expected offer does not depend on the random draw.
        UseTemplate(id, 3, 3);
    }
    // Without pools the selector generates a new battle's pieces; with them it rebuilds the pieces
    // of a record. The constructor throws when the template names an unknown pool.
    std::unique_ptr<BattleEquipSelector> Make(const IBattleEquipSelector::InitPools* pools = nullptr) {
        return std::make_unique<BattleEquipSelector>(*data, pools);
    }
    // Keeps the order of the pieces, because the order in which ids are handed out is itself under
    // test.
    static std::vector<int32_t> Ids(const std::vector<CompEntity>& entities) {
        std::vector<int32_t> ids;
        for (const CompEntity& entity : entities) ids.push_back(entity.id);
        return ids;
    }
    // Sorted, so a comparison ignores the order of the draw but still notices a missing or doubled
    // component.
    static std::vector<int32_t> CompIds(const std::vector<CompEntity>& entities) {
        std::vector<int32_t> ids;
        for (const CompEntity& entity : entities) ids.push_back(entity.compId);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Returns the first match, or null if there is none. The pointer leads into the caller's
    // vector and is valid until that vector changes, so a temporary must not be passed.
    static const CompEntity* Find(const std::vector<CompEntity>& entities, int32_t compId) {
        for (const CompEntity& entity : entities)
            if (entity.compId == compId) return &entity;
        return nullptr;
    }

    std::shared_ptr<BattleConfig> battleConfig;
    std::shared_ptr<Veltrane::Data::EquipConfig> equipConfig;
    std::shared_ptr<testsupport::FakeEquipModel> equipModel = std::make_shared<testsupport::FakeEquipModel>();
    std::shared_ptr<testsupport::FakeTalentModel> talentModel =
        std::make_shared<testsupport::FakeTalentModel>();
    std::unique_ptr<BattleData> data;
};

// A new battle's pieces: ids -1, -2, ... through the entry pool first, then the normal pool, at battle
// level 1 with the configuration's level, grade, weight and price.
TEST_F(BattleEquipSelectorTest, SampleEndlessPoolsAreGeneratedInOrder) {
    auto selector = Make();
    std::vector<CompEntity> entry, normal;
    selector->GetEntryEquipEntities(entry);
    selector->GetEquipEntities(normal);
    // The id counter runs on from the entry pool into the normal pool. Components 101 and 201
    // occur in both, as separate pieces with separate ids, so a component id alone does not
    // identify a piece.
    EXPECT_EQ(Ids(entry), (std::vector<int32_t>{-1, -2}));
    EXPECT_EQ(Ids(normal), (std::vector<int32_t>{-3, -4, -5}));
    EXPECT_EQ(CompIds(entry), (std::vector<int32_t>{101, 201}));
    EXPECT_EQ(CompIds(normal), (std::vector<int32_t>{101, 201, 301}));
    for (const CompEntity& entity : normal) {
        EXPECT_EQ(entity.battleLevel, 1);
        EXPECT_EQ(entity.dLv(), 1);
        EXPECT_EQ(entity.dGr(), 1);
        EXPECT_TRUE(entity.ownerDef);
        ASSERT_EQ(entity.battleCostItems.size(), 1u);
        EXPECT_EQ(entity.battleCostItems[0].itemType,
                  static_cast<int32_t>(Veltrane::Data::ItemType::BattleStar));
    }
    EXPECT_EQ(Find(normal, 301)->weight, 5);
    // Two reselects are allowed: the second still has a cost, and asking for a third gives an
    // empty result instead of the last cost again.
    EXPECT_EQ(selector->GetEquipReselectMaxCount(), 2);
    EXPECT_EQ(selector->GetEquipReselectCost(2)->at(0).itemCount, 10);
    EXPECT_FALSE(selector->GetEquipReselectCost(3));
}

// The endless run over the sample pools: the entry offer, the piece worn, the shop's offers without the
// worn component, and an upgrade that lifts every main gun of both pools.
TEST_F(BattleEquipSelectorTest, SampleEquipmentIsOfferedWornAndUpgraded) {
    auto selector = Make();
    std::vector<CompEntity> offer;
    selector->SelectEntryEquipEntities(offer);
    // Asserted, not just expected, because the next line dereferences the result of Find.
    ASSERT_EQ(CompIds(offer), (std::vector<int32_t>{101, 201}));
    selector->UseEquipEntity(*Find(offer, 101));

    const CompEntity* worn =
        selector->GetUsedEquipEntity(static_cast<int32_t>(QVConfig::EquipData::PlaceId::Main));
    ASSERT_TRUE(worn);
    EXPECT_EQ(worn->compId, 101);
    EXPECT_TRUE(worn->IsBought());
    // The normal pool holds 101, 201 and 301. The worn gun is the entry pool's piece, yet the
    // normal pool's 101, which has another id, drops out too, so the exclusion goes by component.
    // That leaves two pieces for a cap of three, and each of the 20 rounds must give the same set
    // whatever the draw.
    for (int round = 0; round < 20; ++round) {
        std::vector<CompEntity> shop;
        selector->SelectEquipEntities(round, shop);
        EXPECT_EQ(CompIds(shop), (std::vector<int32_t>{201, 301}));
    }

    // One upgrade has to reach the entry pool's and the normal pool's gun alike, otherwise a later
    // offer or record would show the old level. The assistant gun, another component, stays at
    // battle level 1.
    selector->UpgradeEquipEntity(*worn);
    std::vector<CompEntity> entry, normal;
    selector->GetEntryEquipEntities(entry);
    selector->GetEquipEntities(normal);
    for (const CompEntity* gun : {Find(entry, 101), Find(normal, 101)}) {
        EXPECT_EQ(gun->battleLevel, 2);
        EXPECT_EQ(gun->dLv(), 10);
        EXPECT_EQ(gun->dGr(), 1);
    }
    EXPECT_EQ(Find(normal, 201)->battleLevel, 1);

    std::vector<int32_t> compIds;
    std::map<EmittingPartType, int32_t> parts;
    selector->GetUsedEquipCompIds(compIds, &parts);
    EXPECT_EQ(compIds, std::vector<int32_t>{101});
    // The main place feeds two emitting parts.
    EXPECT_EQ(parts, (std::map<EmittingPartType, int32_t>{{EmittingPartType::Main, 101},
                                                          {EmittingPartType::Sub, 101}}));
}

// Upgrades follow the type's battle-level rows; past the last row the pieces keep their level and values.
TEST_F(BattleEquipSelectorTest, UpgradePastTheLastBattleLevelKeepsThePiece) {
    auto selector = Make();
    std::vector<CompEntity> entry;
    selector->GetEntryEquipEntities(entry);
    // A copy taken at battle level 1 and passed to every upgrade below. The level still climbs to
    // 2 and then 3, so the selector counts from its own piece and not from the level in the
    // argument.
    const CompEntity gun = *Find(entry, 101);
    selector->UseEquipEntity(gun);
    struct Expected {
        int32_t battleLevel, lv, gr;
    };
    // The level drops from 10 to 1 as the grade rises from 1 to 2, so the level alone does not
    // show progress. The repeated last row is the upgrade that finds no further battle level and
    // changes nothing.
    for (const Expected e : {Expected{2, 10, 1}, Expected{3, 1, 2}, Expected{3, 1, 2}}) {
        selector->UpgradeEquipEntity(gun);
        const CompEntity* worn = selector->GetUsedEquipEntity(1);
        EXPECT_EQ(worn->battleLevel, e.battleLevel);
        EXPECT_EQ(worn->dLv(), e.lv);
        EXPECT_EQ(worn->dGr(), e.gr);
    }
}

// A piece marked needOwned enters the pool only if the player's suit holds a piece of the same
// component. With an empty suit, 101 is missing from the pool itself and not just from the offer;
// once the suit contains a 101, a newly made selector offers both.
TEST_F(BattleEquipSelectorTest, NeedOwnedPiecesComeOnlyWithTheSuitPiece) {
    AddPool(90, {Item(1, 101, 10, true), Item(1, 201, 10)});
    {
        auto selector = Make();
        std::vector<CompEntity> entry;
        selector->GetEntryEquipEntities(entry);
        EXPECT_EQ(CompIds(entry), std::vector<int32_t>{201});
        std::vector<CompEntity> offer;
        selector->SelectEntryEquipEntities(offer);
        EXPECT_EQ(CompIds(offer), std::vector<int32_t>{201});
    }
    CompEntity owned;
    owned.id = 55;
    owned.compId = 101;
    equipModel->suitEntities.push_back(owned);
    // A new selector is made because the pools are generated for each selector, and the suit has
    // changed since the first one.
    auto selector = Make();
    std::vector<CompEntity> offer;
    selector->SelectEntryEquipEntities(offer);
    EXPECT_EQ(CompIds(offer), (std::vector<int32_t>{101, 201}));
}

// Drones 401 and 402 share a type: with 401 worn, 402 comes flagged as a second piece of the type, and
// wearing a piece flags every piece of its type in the last offer.
TEST_F(BattleEquipSelectorTest, OfferFlagsFollowTheWornTypes) {
    // Component 401 is in both groups, so the entry piece can be worn while the normal pool still
    // has a 401 of its own.
    AddPool(91, {Item(1, 401, 10), Item(2, 401, 10), Item(2, 402, 10), Item(2, 201, 10)});
    auto selector = Make();
    std::vector<CompEntity> entry;
    selector->SelectEntryEquipEntities(entry);
    ASSERT_EQ(entry.size(), 1u);
    EXPECT_EQ(entry[0].flag, 0);

    std::vector<CompEntity> before;
    selector->SelectEquipEntities(0, before);
    EXPECT_EQ(CompIds(before), (std::vector<int32_t>{201, 401, 402}));
    for (const CompEntity& piece : before) EXPECT_EQ(piece.flag, 0);

    selector->UseEquipEntity(entry[0]);
    std::vector<CompEntity> shop;
    selector->SelectEquipEntities(0, shop);
    // The normal pool's 401 is left out because its component is worn, while 402 is a different
    // component of the same type and stays on offer with the flag. So the component decides on
    // exclusion and the type on flagging.
    EXPECT_EQ(CompIds(shop), (std::vector<int32_t>{201, 402}));
    EXPECT_EQ(Find(shop, 402)->flag, CompEntity::kFlagSameEquip);
    EXPECT_EQ(Find(shop, 201)->flag, 0);

    // Wearing the offered 201 marks it bought and flags it (its type is now worn).
    selector->UseEquipEntity(*Find(shop, 201));
    const CompEntity* assist = selector->GetUsedEquipEntity(2);
    ASSERT_TRUE(assist);
    EXPECT_EQ(assist->flag, CompEntity::kFlagBought | CompEntity::kFlagSameEquip);
    // 402 replaces 401 on the first drone place; 401 stays in its pool, still bought.
    selector->UseEquipEntity(*Find(shop, 402));
    EXPECT_EQ(selector->GetUsedEquipEntity(5)->compId, 402);
    std::vector<CompEntity> entryPool;
    selector->GetEntryEquipEntities(entryPool);
    EXPECT_TRUE(entryPool[0].IsBought());
    std::vector<CompEntity> worn;
    // Three pieces were put on, but 402 took the place of 401, which leaves 201 and 402.
    selector->GetUsedEquipEntities(worn);
    EXPECT_EQ(Ids(worn).size(), 2u);
}

// A piece of weight zero cannot be drawn. The entry group's weights add up to 0, so the draw has
// to stop with nothing instead of going on until it has three pieces; in the normal group it stops
// after 301, the one piece with a weight.
TEST_F(BattleEquipSelectorTest, OfferOverWeightlessPiecesEndsWithoutAPick) {
    AddPool(92, {Item(1, 101, 0), Item(1, 201, 0), Item(2, 301, 4), Item(2, 401, 0)});
    auto selector = Make();
    std::vector<CompEntity> offer;
    selector->SelectEntryEquipEntities(offer);
    EXPECT_TRUE(offer.empty());
    // The vector is still empty from the entry offer, so reusing it cannot mix the two results.
    selector->SelectEquipEntities(0, offer);
    EXPECT_EQ(CompIds(offer), std::vector<int32_t>{301});
}

// What the worn pieces add: the component's sets through the talent enhancement, on the place's parts.
TEST_F(BattleEquipSelectorTest, WornPiecesAddTheirSetsAndPresets) {
    // The same factor goes into the expected values below. They come from EquipExtensions
    // directly, so the test checks that the selector picks the right piece, place and factor, not
    // the attribute numbers themselves.
    talentModel->equipEnhancedValue = 1.5f;
    auto selector = Make();
    std::vector<CompEntity> entry;
    selector->GetEntryEquipEntities(entry);
    selector->UseEquipEntity(*Find(entry, 101));
    const CompEntity* gun = selector->GetUsedEquipEntity(1);

    BattleAttr unit, expectedUnit;
    selector->AddToUnitBattleAttr(1, data->usedEquipData, unit);
    EquipExtensions::AddToUnitBattleAttr(gun, 1.5f, expectedUnit);
    EXPECT_EQ(unit.hpMAX, expectedUnit.hpMAX);
    BattleAttr none;
    // Nothing is worn on place 2, so the attributes must stay at zero.
    selector->AddToUnitBattleAttr(2, data->usedEquipData, none);
    EXPECT_EQ(none.hpMAX, 0);

    BattleAttr part, expectedPart;
    EmitAttr emit, expectedEmit;
    // The main place also feeds the Sub part, so the gun's values have to arrive here although no
    // piece is worn for Sub on its own.
    selector->AddToESAttrs(EmittingPartType::Sub, data->usedEquipData, part, &emit);
    EquipExtensions::AddToESAttrs(gun, 1.5f, expectedPart, &expectedEmit);
    EXPECT_EQ(part.atk, expectedPart.atk);
    // Guards against a hollow match in which both sides are zero.
    EXPECT_GT(part.atk, 0);
    BattleAttr otherPart;
    // No missile is worn, so nothing is added; the null shows that a caller may leave out the emit
    // attributes.
    selector->AddToESAttrs(EmittingPartType::Missile, data->usedEquipData, otherPart, nullptr);
    EXPECT_EQ(otherPart.atk, 0);

    // The old missile preset has to be overwritten with an empty value, or a part would keep the
    // preset of a piece that is no longer worn.
    EmittingPresetMap presets{{EmittingPartType::Missile, std::string("old")}};
    selector->GetUsedEmittingPresets(data->usedEquipData, presets);
    EXPECT_EQ(presets.at(EmittingPartType::Main), std::optional<std::string>("preset_main_gun_101"));
    // Parts without a worn piece get an entry too: one place is filled, yet the map has 13
    // entries.
    EXPECT_EQ(presets.size(), 13u);
    EXPECT_EQ(presets.at(EmittingPartType::Sub),
              std::nullopt);  // the component has one preset, for the first part
    EXPECT_EQ(presets.at(EmittingPartType::Missile), std::nullopt);
}

// A resumed battle rebuilds both pools and the worn places from the record: battle levels from the raw
// level and grade, weight and price from the configuration, unknown components left out.
TEST_F(BattleEquipSelectorTest, ResumedBattleRebuildsPoolsAndPlaces) {
    IBattleEquipSelector::InitPools record;
    {
        auto first = Make();
        std::vector<CompEntity> entry;
        first->GetEntryEquipEntities(entry);
        first->UseEquipEntity(*Find(entry, 101));
        first->UpgradeEquipEntity(*Find(entry, 101));
        // The record is taken after the upgrade, so the guns in both pools are stored with level
        // 10 and grade 1. The last call fills a map from place to piece id, not a list of pieces.
        first->GetEntryEquipEntities(record.entryEquips);
        first->GetEquipEntities(record.equips);
        first->GetUsedEquipEntities(record.placeDic);
    }
    EXPECT_EQ(record.placeDic, (IBattleEquipSelector::PlaceDic{{1, -1}}));
    // A component the configuration does not know must be logged and skipped without losing the
    // rest of the pool.
    CompEntity stale;
    stale.id = -9;
    stale.compId = 999;
    record.equips.push_back(stale);
    record.placeDic[3] = -77;  // no such piece: the place stays empty

    auto resumed = Make(&record);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "unknown component 999"));
    std::vector<CompEntity> entry, normal;
    resumed->GetEntryEquipEntities(entry);
    resumed->GetEquipEntities(normal);
    EXPECT_EQ(Ids(entry), (std::vector<int32_t>{-1, -2}));
    EXPECT_EQ(Ids(normal), (std::vector<int32_t>{-3, -4, -5}));
    // Level 10 with grade 1 matches the second battle-level row, which gives 2; component 201 was
    // left at level 1 and grade 1 and gives 1.
    EXPECT_EQ(Find(normal, 101)->battleLevel, 2);
    EXPECT_EQ(Find(normal, 201)->battleLevel, 1);
    EXPECT_EQ(Find(normal, 301)->weight, 5);
    // The entry pool's 201 comes back without a cost, whereas the normal pool's pieces of a new
    // battle have one cost item each.
    EXPECT_EQ(Find(entry, 201)->battleCostItems.size(), 0u);
    const CompEntity* worn = resumed->GetUsedEquipEntity(1);
    ASSERT_TRUE(worn);
    EXPECT_EQ(worn->id, -1);
    EXPECT_EQ(worn->battleLevel, 2);
    EXPECT_FALSE(resumed->GetUsedEquipEntity(3));
    // The worn piece is the pool's own: an upgrade reaches it.
    resumed->UpgradeEquipEntity(*worn);
    // From the rebuilt level 2 the upgrade leads to 3, seen through the place and not through the
    // pool.
    EXPECT_EQ(resumed->GetUsedEquipEntity(1)->battleLevel, 3);
}

// Through the battle data of an endless battle: the entry piece worn and upgraded refreshes the loadout,
// and the record written after it rebuilds the same pools and worn piece in a fresh battle data.
TEST_F(BattleEquipSelectorTest, EndlessRecordKeepsPoolsAndWornEquipment) {
    BattleData::PartFactories factories;
    factories.skillSelector = &BattleSkillSelector::Create;
    factories.equipSelector = &BattleEquipSelector::Create;
    // Prepares both battles in the same way. The doubles follow ResolveInjectedMembers, and
    // InitPlayer comes last because the stage, the skill pool and any record have to be set by
    // then. Both battles share the fixture's template and therefore the same pools.
    auto start = [&](BattleData& battle) {
        battle.ResolveInjectedMembers();
        battle.equipModel = equipModel;
        battle.talentModel = talentModel;
        battle.currStageType = StageData::StageType::Infinite;
        battle.currInfStageConf = data->currInfStageConf;
        battle.currStageId = 20001;
        battle.currSkillPoolId = 1;
        battle.InitPlayer(nullptr);
    };
    BattleData first(factories);
    start(first);
    ASSERT_TRUE(first.battleEquipSelector);
    std::vector<CompEntity> offer;
    first.SelectEntryEquipEntities(offer);
    first.UseEquipEntity(*Find(offer, 101), false);
    EXPECT_EQ(first.usedEquipData.equipCompIds, std::vector<int32_t>{101});
    EXPECT_EQ(first.usedEquipData.GetEquipCompId(EmittingPartType::Sub), 101);
    std::vector<CompEntity> worn;
    first.GetUpgradeableEquipEntities(worn);
    ASSERT_EQ(worn.size(), 1u);
    first.UpgradeEquipEntity(worn[0], false);
    // The record holds whole pools, the worn piece included: two entry pieces and three normal
    // ones, beside the one worn place.
    const BattlingRecord record = first.RecordToBattlingData(true);
    ASSERT_EQ(record.usedEquips.size(), 1u);
    EXPECT_EQ(record.entryEquipPool.size(), 2u);
    EXPECT_EQ(record.equipPool.size(), 3u);

    BattleData resumed(factories);
    // The record has to be in place before start, as InitPlayer rebuilds the equipment from it.
    resumed.battlingData = record;
    start(resumed);
    std::vector<CompEntity> again;
    resumed.GetUsedEquipEntities(again);
    ASSERT_EQ(again.size(), 1u);
    // The worn list was read before the upgrade and still shows the old battle level, so just its
    // id is compared and the level 2 is checked as a number.
    EXPECT_EQ(again[0].id, worn[0].id);
    EXPECT_EQ(again[0].battleLevel, 2);
    EXPECT_EQ(resumed.usedEquipData.equipCompIds, std::vector<int32_t>{101});
}

// Every endless stage of the sample game names equipment pools that build and offer pieces.
TEST_F(BattleEquipSelectorTest, EverySampleEndlessStageHasItsEquipment) {
    // The suit is empty here, so pieces that need owned equipment are left out, and each stage
    // must still have something to offer.
    for (const auto& [id, stage] : init().stageConfig()->infiniteStageDic) {
        SCOPED_TRACE(id);
        data->currInfStageConf = stage;
        auto selector = BattleEquipSelector::Create(*data, nullptr);
        ASSERT_TRUE(selector);
        EXPECT_TRUE(battleConfig->equipUpdPoolDic.contains(stage->equipUpdPool));
        std::vector<CompEntity> entry;
        selector->SelectEntryEquipEntities(entry);
        ASSERT_FALSE(entry.empty());
        EXPECT_LE(entry.size(), static_cast<size_t>(stage->entryEquipMaxCount));
        selector->UseEquipEntity(entry[0]);
        std::vector<CompEntity> shop;
        selector->SelectEquipEntities(0, shop);
        // Must hold even though the component just worn is excluded from the shop.
        EXPECT_FALSE(shop.empty());
        EXPECT_LE(shop.size(), static_cast<size_t>(stage->equipMaxCount));
    }
}

TEST_F(BattleEquipSelectorTest, MissingPoolIsAConfigurationError) {
    // No pool has the id 77. The constructor reports this with an exception, while Create logs the
    // error and returns null, so a caller of Create has to check the result before using it.
    UseTemplate(77, 2, 3);
    EXPECT_THROW(Make(), UndefinedException);
    EXPECT_FALSE(BattleEquipSelector::Create(*data, nullptr));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Not found battle equip pool, id=77."));
}

}  // namespace
