/*
 * Tests how a BattleData takes in the player: choosing the start wave, building the loadout and
 * attribute layers, applying cards and equipment, and writing and reading the battle record. A
 * stage is selected, PrepareStageData reads its rows, InitStage takes a saved record or none, and
 * InitPlayer then makes the selectors and sets the fighter up; later calls rely on that order. The
 * test doubles write their calls into a shared log, so the order of steps can be compared as a
 * list of strings. Saved records collect in battleModel->savedRecords, where the tests count and
 * read them.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "config/BattleConfig.h"
#include "stage/BattleData.h"
#include "stage/BattleDataTestSupport.h"

namespace {

using Veltrane::Data::ItemType;
using Log = std::vector<std::string>;
using CompEntity = QVConfig::EquipData::CompEntity;

// Adds a battle config, three skills, a deck and a loadout with distinct ids, so that an id in a
// log or record shows where it came from: 51 from the fighter, 61, 101 and 102 from the equipment,
// 9 from the suit.
class BattleDataPlayerTest : public stage_test::BattleDataTest {
protected:
    // The base SetUp runs first, so nothing it sets can overwrite the values given here.
    void SetUp() override {
        BattleDataTest::SetUp();
        battleConfig = std::make_shared<BattleConfig>();
        data->battleConfig = battleConfig;
        fighterModel->usedFighterId = 5;
        fighterModel->skillSetIds = {51};
        equipModel->usedCompIds = {101, 102};
        equipModel->partComps = {{EmittingPartType::Main, 101}, {EmittingPartType::Missile, 102}};
        equipModel->skillSetIds = {61};
        suitModel->suitId = 9;
        suitModel->compCount = 2;
        // Skills 1..3 of kinds 10, 20, 30; skill 3 also answers to its old component id 300.
        for (int32_t id = 1; id <= 3; ++id) {
            auto skill = Skill(id, id * 10);
            if (id == 3) skill->cmptIds = {300};
            skills.push_back(skill);
            battleConfig->skillDefDic.insert_or_assign(id, skill);
        }
        // Six cards share three skills: i % 3 gives cards 1 and 4 skill 1, cards 2 and 5 skill 2,
        // and cards 3 and 6 skill 3, so a card id and its skill id can differ.
        for (int32_t i = 0; i < 6; ++i) deck.push_back({i + 1, skills[static_cast<size_t>(i % 3)]});
    }

    // A battle of a normal stage at wave 2 with a level, HP, a revival, items and two cards.
    void PlayNormalBattle() {
        SelectNormal();
        data->PrepareStageData();
        data->InitStage(nullptr);
        data->InitPlayer(fighter);
        data->AddItem(ItemType::Star, 40);
        data->AddEquip(201, 1, 1, 1);
        data->AddGem(31, 2);
        // Level 1 costs 100 experience, so SettleLevel turns 120 into level 2 with 20 left over,
        // which stays in the battle as an item.
        data->AddItem(ItemType::Exp, 120);
        data->SettleLevel();
        data->UseBattleSkill(1, skills[0], false, false);
        data->UseBattleSkill(3, skills[2], false, false);
        data->AddDropItemCount(7, 1);
        data->destroyBattleUnitIdList = {4, 4, 8};
        data->enemyKilled = 3;
        fighter->revivalCount = 1;
        // Set after InitPlayer, which fills HP to the maximum and would overwrite an earlier
        // value.
        fighter->SetHP(640);
        data->NextWave();
        data->NextWave();
    }

    std::shared_ptr<BattleConfig> battleConfig;
    std::vector<std::shared_ptr<BattlingSkill>> skills;
};

// debugWaveId counts waves from 1 and the index from 0, so 4 starts at index 3; 0 means no
// override.
TEST_F(BattleDataPlayerTest, AFreshStageStartsAtTheFirstWaveOrTheDevelopersWave) {
    SelectNormal();
    data->PrepareStageData();
    data->InitStage(nullptr);
    EXPECT_EQ(data->battlingData.savedKey, "battling_c");
    EXPECT_FALSE(data->battlingData.IsValid());
    EXPECT_EQ(data->currWaveIndex, 0);
    EXPECT_EQ(data->dropsumeArray.size(), 2u);
    EXPECT_TRUE(data->battleIDBDic.empty());

    data->debugWaveId = 4;
    data->InitStage(nullptr);
    EXPECT_EQ(data->currWaveIndex, 3);

    BattlingRecord invalid;
    // The record gets a wave but no stage id and is not taken: the battle starts at index 0, not
    // at 9 + 1 = 10, and the working record has a waveIndex of -1.
    invalid.waveIndex = 9;
    data->debugWaveId = 0;
    data->InitStage(&invalid);
    EXPECT_EQ(data->currWaveIndex, 0);
    EXPECT_EQ(data->battlingData.waveIndex, -1);
}

// InitStage enters the first drawn segment, which fills currWaves. Either candidate for that
// segment has 3 waves, so the size holds for any draw.
TEST_F(BattleDataPlayerTest, AnEndlessStageStartsWithAnEndlessRecordAndItsSegmentsWaves) {
    SelectEndless();
    data->PrepareStageData();
    data->InitStage(nullptr);
    EXPECT_EQ(data->battlingData.savedKey, "infbattling_c");
    EXPECT_TRUE(data->battlingData.IsInfinite());
    EXPECT_EQ(data->currInfSegmentId, data->currInfSegmentIds[0]);
    EXPECT_EQ(data->currWaves.size(), 3u);
    EXPECT_EQ(data->dropsumeArray.size(), 1u);
}

// A saved waveIndex is the last wave passed, so 3 resumes at 4. Items, equipment and gems are
// separate lists in the record but share one map in the battle: 2 + 2 + 1 = 5 entries.
TEST_F(BattleDataPlayerTest, ASavedRecordIsCopiedAndItsItemsAndCountersRestored) {
    BattlingRecord saved;
    saved.stageId = 10001;
    saved.waveIndex = 3;
    saved.stageLevel = 2;
    saved.items = {{static_cast<int32_t>(ItemType::Star), 70}, {static_cast<int32_t>(ItemType::Exp), 30}};
    saved.equipItems = {{201, 2, 0, 0}, {202, 1, 4, 2}};
    saved.gemItems = {{31, 3}};
    saved.dropsumes = {{7, 2}, {9, 1}, {44, 5}};
    SelectNormal();
    data->PrepareStageData();
    data->InitStage(&saved);
    saved.items.clear();  // the working copy shares nothing with the given record

    EXPECT_EQ(data->currWaveIndex, 4);
    EXPECT_EQ(data->battlingData.savedKey, "battling_c");
    EXPECT_EQ(data->battlingData.items.size(), 2u);
    EXPECT_EQ(data->ItemCount(ItemType::Star), 70);
    EXPECT_EQ(data->ItemCount(ItemType::Exp), 30);
    // Entries are found by uniqueKey. The record has level and grade 0 for equipment 201, yet its
    // entry is found under 1 and 1, so zeros are raised to 1 on restoring.
    QVConfig::ItemDropBundle equip;
    equip.equipId = 201;
    equip.equipLv = 1;
    equip.equipGr = 1;
    ASSERT_TRUE(data->battleIDBDic.contains(equip.uniqueKey()));
    EXPECT_EQ(data->battleIDBDic.at(equip.uniqueKey()).equipCount, 2);
    EXPECT_EQ(data->battleIDBDic.size(), 5u);
    // The restored counts, 2 for id 7 and 1 for id 9, have used up what the stage lets drop.
    EXPECT_FALSE(data->IsCanDropItem(7));
    EXPECT_FALSE(data->IsCanDropItem(9));
}

// The second entry for a key is neither added, which would give 75, nor does it replace the first,
// which would give 5. InitStage still returns normally.
TEST_F(BattleDataPlayerTest, ARecordHoldingAKeyTwiceKeepsTheFirstAndLogs) {
    BattlingRecord saved;
    saved.stageId = 10001;
    saved.items = {{static_cast<int32_t>(ItemType::Star), 70}, {static_cast<int32_t>(ItemType::Star), 5}};
    SelectNormal();
    data->PrepareStageData();
    data->InitStage(&saved);
    EXPECT_EQ(data->ItemCount(ItemType::Star), 70);
    EXPECT_TRUE(EngineTest::log().Contains(engine::LogType::Error, "twice"));
}

TEST_F(BattleDataPlayerTest, PlayerSetUpRunsItsStepsInOrder) {
    SelectNormal();
    data->PrepareStageData();
    data->InitStage(nullptr);
    // Drops whatever the stage set-up logged, so the comparison covers InitPlayer alone.
    log.clear();
    data->InitPlayer(fighter);
    // The whole list is compared, so a step added, lost or moved fails. The selector comes first,
    // the attribute layers come before the presets and skills, and OnPlayerInit comes last, when
    // all of these are in place.
    EXPECT_EQ(log, (Log{"new skill selector", "SetUnitAttrs(128)", "SetUnitSpecialAttr(65535)",
                        "SetUnitAttrs(65535)", "SetESAttrs(65535)", "SetupEmittingPresets()",
                        "SetupActiveSkills()", "SetBuffs()", "SetUltimateSkillData()", "OnPlayerInit()"}));
    EXPECT_EQ(data->currPlayer.get(), fighter);
    EXPECT_EQ(data->currLevel(), 1);
    // A normal stage takes its equipment from equipModel and makes no equipment selector.
    EXPECT_EQ(equipsDouble, nullptr);
    const UserEquippedData& loadout = data->usedEquipData;
    EXPECT_EQ(loadout.fighterId, 5);
    EXPECT_EQ(loadout.equipCompIds, (std::vector<int32_t>{101, 102}));
    EXPECT_EQ(loadout.GetEquipCompId(EmittingPartType::Missile), 102);
    // A part without a component answers 0 instead of failing.
    EXPECT_EQ(loadout.GetEquipCompId(EmittingPartType::Sub), 0);
    EXPECT_EQ(loadout.suitId, 9);
    EXPECT_EQ(loadout.suitCompCount, 2);
    // The fighter's skill set comes before the equipment's.
    EXPECT_EQ(loadout.skillSetIds, (std::vector<int32_t>{51, 61}));
    EXPECT_EQ(fighter->hp(), fighter->hpMAX());
    // InitPlayer adds one listener to each event; a second one would handle a form change twice.
    EXPECT_EQ(fighter->onActiveSkillReleased().Count(), 1u);
    EXPECT_EQ(fighter->onActiveSkillFinished().Count(), 1u);
}

// With an equipment selector, components 101 and 102 of equipModel are ignored: the loadout starts
// empty and gets 401 once the gun is used.
TEST_F(BattleDataPlayerTest, AnEndlessSetUpMakesBothSelectorsAndTakesTheLoadoutFromTheEquipmentSelector) {
    CompEntity gun;
    gun.id = 900;
    gun.compId = 401;
    equipDraws = {{gun}};
    SelectEndless();
    data->PrepareStageData();
    data->InitStage(nullptr);
    log.clear();
    data->InitPlayer(fighter);
    // The next two checks index the log, so a shorter one has to end the test here.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "new equip selector");
    EXPECT_EQ(log[1], "new skill selector");
    EXPECT_TRUE(data->usedEquipData.equipCompIds.empty());
    // The false asks for no save, so savedRecords stays empty although an endless battle can be
    // saved.
    data->UseEquipEntity(gun, false);
    EXPECT_EQ(data->usedEquipData.equipCompIds, (std::vector<int32_t>{401}));
    EXPECT_TRUE(battleModel->savedRecords.empty());
}

// Using a piece rebuilds the special attributes, the unit layers, the presets, the ultimate and
// the active skills. Upgrading it leaves the special attributes and both kinds of skill alone and
// takes three steps.
TEST_F(BattleDataPlayerTest, EquippingAndUpgradingRebuildTheirLayersAndSaveWhenAsked) {
    SelectEndless();
    data->PrepareStageData();
    data->InitStage(nullptr);
    data->InitPlayer(fighter);
    CompEntity gun;
    gun.id = 900;
    gun.compId = 401;
    log.clear();
    data->UseEquipEntity(gun, true);
    EXPECT_EQ(log, (Log{"UseEquipEntity(900)", "OnUsedEquipChanged()", "SetUnitSpecialAttr(20)",
                        "SetUnitAttrs(20)", "SetESAttrs(20)", "SetupEmittingPresets()",
                        "SetUltimateSkillData()", "SetupActiveSkills()"}));
    ASSERT_EQ(battleModel->savedRecords.size(), 1u);
    // The record keeps a worn piece as a place and an entity id. This gun has no ownerDef and is
    // still listed under place 1.
    EXPECT_EQ(battleModel->savedRecords[0].usedEquips, (std::vector<BattlingRecord::UsedEquip>{{1, 900}}));
    log.clear();
    data->UpgradeEquipEntity(gun, false);
    EXPECT_EQ(log, (Log{"SetUnitAttrs(4)", "SetESAttrs(4)", "SetupEmittingPresets()"}));
    EXPECT_EQ(equipsDouble->upgraded, (std::vector<int32_t>{900}));
    // The upgrade was called with false, so the one record saved before stays the only one.
    EXPECT_EQ(battleModel->savedRecords.size(), 1u);
}

// With debugWaveId set, an endless InitPlayer draws equipment until a piece of compType 1 appears.
// Two draws hold a missile alone and the third also the gun, so drawCount is 3 and the gun lands
// in place 1.
TEST_F(BattleDataPlayerTest, TheDevelopersEndlessStartDrawsUntilAMainGunComesButNotForEver) {
    auto mainGunDef = std::make_shared<QVConfig::EquipData::CompDef>();
    mainGunDef->compType = 1;
    auto otherDef = std::make_shared<QVConfig::EquipData::CompDef>();
    otherDef->compType = 3;
    CompEntity missile;
    missile.id = 1;
    missile.ownerDef = otherDef;
    CompEntity gun;
    gun.id = 2;
    gun.ownerDef = mainGunDef;
    equipDraws = {{missile}, {missile}, {missile, gun}};
    data->debugWaveId = 2;
    SelectEndless();
    data->PrepareStageData();
    data->InitStage(nullptr);
    data->InitPlayer(fighter);
    EXPECT_EQ(equipsDouble->drawCount, 3);
    ASSERT_TRUE(equipsDouble->usedByPlace.contains(1));
    EXPECT_EQ(equipsDouble->usedByPlace[1].id, 2);

    // Now no draw can hold a main gun. The limit ends the loop, an error is logged, and the
    // missile is put on in place 3, its compType, so the battle still starts with equipment.
    // debugWaveId survives Clear and need not be set again.
    equipDraws = {{missile}};
    data->Clear();
    SelectEndless();
    data->PrepareStageData();
    data->InitStage(nullptr);
    data->InitPlayer(fighter);
    EXPECT_EQ(equipsDouble->drawCount, BattleData::kDebugEquipDrawLimit);
    EXPECT_TRUE(EngineTest::log().Contains(engine::LogType::Error, "drew no main gun"));
    EXPECT_EQ(equipsDouble->usedByPlace.at(3).id, 1);
}

// The override is applied in InitPlayer and sets the count: 30, not 7 + 30 = 37.
TEST_F(BattleDataPlayerTest, TheDevelopersBattleStarsReplaceTheHeldCount) {
    SelectNormal();
    data->PrepareStageData();
    data->InitStage(nullptr);
    data->AddItem(ItemType::BattleStar, 7);
    data->debugBattleStar = 30;
    data->InitPlayer(fighter);
    EXPECT_EQ(data->ItemCount(ItemType::BattleStar), 30);
}

// Of the seven cards in the deck just card 40 is applied: its skill fits component 102, which the
// loadout holds. The config row and the deck entry have to exist before InitPlayer, which applies
// the skill.
TEST_F(BattleDataPlayerTest, ATowerStageAppliesItsInherentSkillsToTheEquipmentTheyFit) {
    auto inherent = Skill(7, 70);
    inherent->skillGroup = 50;
    inherent->canUseEquipIds = {102};
    battleConfig->skillDefDic.insert_or_assign(7, inherent);
    deck.push_back({40, inherent});
    SelectTower();
    data->PrepareStageData();
    data->InitStage(nullptr);
    data->InitPlayer(fighter);
    ASSERT_EQ(skillsDouble->used.size(), 1u);
    EXPECT_EQ(skillsDouble->used[0].first, 40);
    EXPECT_EQ(skillsDouble->used[0].second->id, 7);
    // A tower battle is not saved, even on request.
    data->SaveBattlingData(true);
    EXPECT_TRUE(battleModel->savedRecords.empty());
}

// At level 1 the request to save is ignored. At level 2 the record holds {1, 2}, so the card taken
// at level 1 is not lost. A waveIndex of -1 means that no wave has been passed yet.
TEST_F(BattleDataPlayerTest, ASkillCardSavesOnlyPastTheFirstLevelOfANormalStage) {
    SelectNormal();
    data->PrepareStageData();
    data->InitStage(nullptr);
    data->InitPlayer(fighter);
    data->UseBattleSkill(1, skills[0], false, true);
    EXPECT_TRUE(battleModel->savedRecords.empty());
    data->SetCurrLevel(2);
    data->UseBattleSkill(2, skills[1], false, true);
    ASSERT_EQ(battleModel->savedRecords.size(), 1u);
    EXPECT_EQ(battleModel->savedRecords[0].usedSkills, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(battleModel->savedRecords[0].waveIndex, -1);
    log.clear();
    data->UseBattleSkill(4, skills[0], false, false);
    // The flags are bit masks: a card rebuilds with 16, an equipment upgrade with 4, and putting
    // equipment on with both, 20.
    EXPECT_EQ(log, (Log{"UseSkill(4)", "SetUnitSpecialAttr(16)", "SetUnitAttrs(16)", "SetESAttrs(16)",
                        "SetupEmittingPresets()", "SetupAssistSkills()"}));
    EXPECT_EQ(battleModel->savedRecords.size(), 1u);
}

// hpMAX is taken at a check, not summed on reading: with recovery ignored it stays at before,
// although extra is already in the collection. The second card runs the check, which raises the
// maximum by 500 and HP with it, 800 + 500 = 1300.
TEST_F(BattleDataPlayerTest, ASkillCardRaisingHpMaxChecksHpUnlessRecoveryIsIgnoredAndRegenHeals) {
    SelectNormal();
    data->PrepareStageData();
    data->InitStage(nullptr);
    data->InitPlayer(fighter);
    auto tougher = Skill(8, 80);
    tougher->unitBattleAttr = BattleAttr{};
    tougher->unitBattleAttr->hpMAXP = 0.5f;
    BattleAttr extra;
    extra.hpMAX = 500;
    fighter->battleAttrColl().Add(&extra, 14);  // what the layers would add for the card
    fighter->SetHP(800);
    const int64_t before = fighter->hpMAX();
    data->UseBattleSkill(1, tougher, true, false);
    EXPECT_EQ(fighter->hpMAX(), before);
    data->UseBattleSkill(2, tougher, false, false);
    EXPECT_EQ(fighter->hpMAX(), before + 500);
    EXPECT_EQ(fighter->hp(), 1300);  // the difference was recovered

    auto regen = Skill(9, 90);
    regen->type = {static_cast<int32_t>(BattleSkillType::HpRegen)};
    KeyVariantPair hpP;
    hpP.key = "hpP";
    // The heal is a share of the raised maximum: a maximum of 1500 would give 150 on top of the
    // 100.
    hpP.floatVal = 0.1f;
    regen->reqVars = {hpP};
    regen->effectRes = {"Effect/Heal", "Effect/Other"};
    fighter->SetHP(100);
    data->UseBattleSkill(3, regen, false, false);
    EXPECT_EQ(fighter->hp(), 100 + (before + 500) / 10);
    // One effect is queued, the first of effectRes; the second is left out.
    EXPECT_EQ(data->delayShowEffectList, (std::vector<std::string>{"Effect/Heal"}));
    fighter->SetHP(100);
    data->UseBattleSkill(4, regen, true, false);
    EXPECT_EQ(fighter->hp(), 100);
}

// 300 experience pays for two levels, 100 + 200. The first two cards each use up one pending
// level-up and heal 50, from 100 to 200; the third finds none left, so the count stops at 0. The
// true argument, which keeps an HpRegen card from healing, does not hold back this recovery.
TEST_F(BattleDataPlayerTest, PendingLevelUpsAreConsumedOnePerCardAndHealWithLevelUpRegen) {
    SelectNormal();
    data->PrepareStageData();
    data->InitStage(nullptr);
    data->InitPlayer(fighter);
    BattleAttr regen;
    regen.levelUpHpRegen = 50;
    fighter->battleAttrColl().Add(&regen, 14);
    data->AcquireItem(ItemType::Exp, 300, nullptr);
    ASSERT_EQ(data->waveLevelUpCount, 2);
    fighter->SetHP(100);
    data->UseBattleSkill(1, skills[0], true, false);
    data->UseBattleSkill(2, skills[1], true, false);
    data->UseBattleSkill(3, skills[2], true, false);
    EXPECT_EQ(data->waveLevelUpCount, 0);
    EXPECT_EQ(fighter->hp(), 200);
    EXPECT_EQ(data->delayShowEffectList, (std::vector<std::string>{"Cure", "Cure"}));
}

// A battle that levels up and one resumed from its record after the level-up have the same fighter: the
// new level's HP maximum takes effect at the level change, with the increase healed, as the resumed
// battle computes the maximum from its level and restores the HP.
TEST_F(BattleDataPlayerTest, LevelUpRaisesTheHpMaximumAsTheResumedBattleHasIt) {
    // The level layer as the attribute rebuild puts it on the battle's fighter (rows give 10 HP a level).
    const auto levelLayer = [](BattleData& battle, BattleAttr& layer) {
        // battle and layer are captured by reference, so both must outlive any call of the
        // callback.
        return [&battle, &layer](int32_t flag) {
            PlayerAircraft* player = battle.currPlayer.get();
            // Rebuilds without the level bit leave the layer as it is, and a call before the
            // battle has a fighter does nothing.
            if ((flag & IUserAttrsData::BATTLING_LEVEL) == 0 || player == nullptr) return;
            // Removing the old layer first lets the new level's row replace it; otherwise the rows
            // of successive levels would pile up.
            player->battleAttrColl().ClearAttrsBySource(static_cast<int32_t>(AttrSource::BattlingLevel));
            layer = BattleAttr{};
            if (battle.currBattlingLevelConf) layer.hpMAX = battle.currBattlingLevelConf->hpMAX;
            player->battleAttrColl().Add(&layer, static_cast<int32_t>(AttrSource::BattlingLevel));
        };
    };
    // The HP maximum and HP above those at level 1 (HP 700 of the maximum then).
    const struct {
        // Levels 1 and 2 cost 100 and 200: 50 stays below the first step, 100 meets it exactly,
        // 250 leaves 150 at level 2, and 320 reaches level 3 with 20 left.
        int32_t experience;
        int32_t level;
        int64_t gain;
    } cases[] = {{50, 1, 0}, {100, 2, 10}, {250, 2, 10}, {320, 3, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.experience);
        BattleAttr layer;
        SelectNormal();
        data->PrepareStageData();
        data->InitStage(nullptr);
        // Set before InitPlayer, which runs the first attribute rebuilds, so that levelOneMax
        // already includes the row of level 1.
        attrsDouble->onSetUnitAttrs = levelLayer(*data, layer);
        data->InitPlayer(fighter);
        const int64_t levelOneMax = fighter->hpMAX();
        // HP starts below the maximum, so a heal larger than the increase would show as well.
        fighter->SetHP(700);
        data->AcquireItem(ItemType::Exp, c.experience, nullptr);
        EXPECT_EQ(data->currLevel(), c.level);
        EXPECT_EQ(fighter->hpMAX(), levelOneMax + c.gain);
        EXPECT_EQ(fighter->hp(), 700 + c.gain);
        const BattlingRecord saved = data->RecordToBattlingData(true);

        BattleAttr resumedLayer;
        // The BattleData owns the double through the unique_ptr. This plain pointer gives the test
        // access to it once the factory has run, and holds for as long as resumed keeps the
        // double.
        testsupport::RecordingUserAttrsData* resumedAttrs = nullptr;
        BattleData::PartFactories f;
        f.attrsData = [&resumedAttrs](BattleData&) {
            auto attrs = std::make_unique<testsupport::RecordingUserAttrsData>(nullptr);
            resumedAttrs = attrs.get();
            return attrs;
        };
        f.skillSelector = [](BattleData&) { return std::make_shared<testsupport::FakeSkillSelector>(); };
        auto resumed = std::make_unique<BattleData>(f);
        resumed->stageConfig = stages;
        resumed->battleConfig = battleConfig;
        resumed->battleModel = battleModel;
        resumed->fighterModel = fighterModel;
        resumed->equipModel = equipModel;
        PlayerAircraft* fresh = MakeFighter();
        // The new fighter gets its base maximum by hand; the level's part has to come from the
        // resumed battle itself.
        BattleAttr hp;
        hp.hpMAX = 1000;
        fresh->battleAttrColl().Add(&hp, 4);
        resumed->currStageType = StageData::StageType::Normal;
        resumed->currStageConf = stages->GetStageTemplate(10001);
        resumed->PrepareStageData();
        resumed->InitStage(&saved);
        ASSERT_NE(resumedAttrs, nullptr);
        resumedAttrs->onSetUnitAttrs = levelLayer(*resumed, resumedLayer);
        resumed->InitPlayer(fresh);
        EXPECT_EQ(resumed->currLevel(), c.level);
        EXPECT_EQ(resumed->ItemCount(ItemType::Exp), data->ItemCount(ItemType::Exp));
        EXPECT_EQ(fresh->hpMAX(), fighter->hpMAX());
        EXPECT_EQ(fresh->hp(), fighter->hp());
        resumed->Clear();
        data->Clear();
        // The fighter is shared by all cases while layer ends with this pass, so the layer is
        // taken out of the collection here.
        fighter->battleAttrColl().ClearAttrsBySource(static_cast<int32_t>(AttrSource::BattlingLevel));
    }
}

// Passing false records the battle as it stands but leaves the wave alone: the battle is at index
// 3 while the record still says 2.
TEST_F(BattleDataPlayerTest, TheRecordSplitsTheDropTableAndKeepsTheWaveWhenNotAsked) {
    PlayNormalBattle();
    BattlingRecord& first = data->RecordToBattlingData(true);
    EXPECT_EQ(first.waveIndex, 2);
    data->NextWave();
    const BattlingRecord& record = data->RecordToBattlingData(false);
    EXPECT_EQ(record.waveIndex, 2);
    EXPECT_EQ(record.stageId, 10001);
    EXPECT_EQ(record.stageLevel, 2);
    EXPECT_EQ(record.revivalCount, 1);
    EXPECT_EQ(record.playerHP, 640);
    EXPECT_EQ(record.playerHPMax, fighter->hpMAX());
    EXPECT_EQ(record.items.size(), 2u);  // stars and the leftover experience
    // The battle's four entries are split by kind: two plain items, one piece of equipment and one
    // gem.
    EXPECT_EQ(record.equipItems, (std::vector<BattlingRecord::EquipItem>{{201, 1, 1, 1}}));
    EXPECT_EQ(record.gemItems, (std::vector<BattlingRecord::GemItem>{{31, 2}}));
    EXPECT_EQ(record.usedSkills, (std::vector<int32_t>{1, 3}));
    // Both rows of the drop table are recorded, although a drop was counted for just one of them.
    ASSERT_EQ(record.dropsumes.size(), 2u);
    EXPECT_EQ(record.dropsumes[0].count, 1);
    // The repeated 4 is kept: the list is a tally, not a set.
    EXPECT_EQ(record.destroyBattleUnitIds, (std::vector<int32_t>{4, 4, 8}));
    EXPECT_EQ(record.prebattleInfo.battle_id, "battle-1");
}

TEST_F(BattleDataPlayerTest, ARecordSavedAfterAWaveRestoresIntoAFreshBattle) {
    PlayNormalBattle();
    data->SaveBattlingData(true);
    ASSERT_EQ(battleModel->savedRecords.size(), 1u);
    BattlingRecord saved = battleModel->savedRecords[0];
    saved.usedSkills = {1, 300, 999};  // an old component id is converted, an unknown one dropped
    // Copied first, since Clear empties battleIDBDic.
    const auto collected = data->battleIDBDic;
    data->Clear();

    // A fresh battle state and a fresh fighter, as after a restart.
    std::vector<std::tuple<int32_t, int32_t, int32_t, bool>> events;
    // The lambda is called on the spot to build the factories. It points skillsDouble at the new
    // selector, so the checks below see the cards of the resumed battle.
    auto resumed = std::make_unique<BattleData>([this] {
        BattleData::PartFactories f;
        f.attrsData = [this](BattleData&) {
            return std::make_unique<testsupport::RecordingUserAttrsData>(&log);
        };
        f.skillSelector = [this](BattleData&) {
            skillsDouble = std::make_shared<testsupport::FakeSkillSelector>(&log);
            skillsDouble->deck = deck;
            return skillsDouble;
        };
        return f;
    }());
    resumed->stageConfig = stages;
    resumed->battleConfig = battleConfig;
    resumed->battleModel = battleModel;
    resumed->fighterModel = fighterModel;
    resumed->equipModel = equipModel;
    // Added before InitStage and InitPlayer, so that a report made during either is caught.
    resumed->onBattleExpChanged.AddListener(engine::Delegate<void(int32_t, int32_t, int32_t, bool)>(
        [&events](int32_t e, int32_t m, int32_t l, bool p) { events.emplace_back(e, m, l, p); }));
    PlayerAircraft* fresh = MakeFighter();
    BattleAttr hp;
    hp.hpMAX = 1000;
    fresh->battleAttrColl().Add(&hp, 4);
    resumed->currStageType = StageData::StageType::Normal;
    resumed->currStageConf = stages->GetStageTemplate(10001);
    resumed->PrepareStageData();
    resumed->InitStage(&saved);
    resumed->InitPlayer(fresh);

    EXPECT_EQ(resumed->currWaveIndex, 3);
    EXPECT_EQ(resumed->currLevel(), 2);
    // InitPlayer fills HP to the maximum in a new battle; with a record it puts back the saved
    // value instead.
    EXPECT_EQ(fresh->hp(), 640);
    EXPECT_EQ(fresh->revivalCount, 1);
    EXPECT_EQ(resumed->battleIDBDic.size(), collected.size());
    for (const auto& [key, bundle] : collected) {
        ASSERT_TRUE(resumed->battleIDBDic.contains(key));
        EXPECT_EQ(resumed->battleIDBDic.at(key).itemCount, bundle.itemCount);
    }
    // Ids 1 and 300 give skills 1 and 3, in that order, and 999 adds nothing.
    ASSERT_EQ(skillsDouble->used.size(), 2u);
    EXPECT_EQ(skillsDouble->used[0].second->id, 1);
    EXPECT_EQ(skillsDouble->used[1].second->id, 3);
    EXPECT_EQ(resumed->destroyBattleUnitIdList, (std::vector<int32_t>{4, 4, 8}));
    EXPECT_EQ(resumed->enemyKilled, 3) << "the stored waves' kills count in the resumed battle";
    EXPECT_EQ(resumed->dropsumeArray[0].count, 1);
    // The restore reports experience once, with the final state: 20 of 200 at level 2, without a
    // step for level 1.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_tuple(20, 200, 2, false));
    resumed->Clear();
}

// The record lists the worn piece by place and id alone, and the pools are saved beside it with
// the piece in equipPool. On resuming, the selector is made with those pools, piece 900 is back in
// place 1 and its component 401 is in the loadout.
TEST_F(BattleDataPlayerTest, TheEndlessRecordKeepsItsPoolsAndWornEquipment) {
    auto def = std::make_shared<QVConfig::EquipData::CompDef>();
    def->compType = 1;
    CompEntity worn;
    worn.id = 900;
    worn.compId = 401;
    worn.ownerDef = def;
    CompEntity spare;
    spare.id = 901;
    spare.compId = 402;
    SelectEndless();
    data->PrepareStageData();
    data->InitStage(nullptr);
    data->InitPlayer(fighter);
    // Filled after InitPlayer, which makes the selector that these pools belong to.
    equipsDouble->entryPool = {spare};
    equipsDouble->pool = {worn, spare};
    data->UseEquipEntity(worn, false);
    data->SaveBattlingData(true);
    ASSERT_EQ(battleModel->savedRecords.size(), 1u);
    const BattlingRecord saved = battleModel->savedRecords[0];
    EXPECT_TRUE(saved.IsInfinite());
    EXPECT_EQ(saved.entryEquipPool.size(), 1u);
    EXPECT_EQ(saved.equipPool.size(), 2u);
    EXPECT_EQ(saved.usedEquips, (std::vector<BattlingRecord::UsedEquip>{{1, 900}}));

    data->Clear();
    SelectEndless();
    data->PrepareStageData();
    data->InitStage(&saved);
    log.clear();
    data->InitPlayer(fighter);
    EXPECT_EQ(log[0], "new equip selector with pools");
    EXPECT_EQ(equipsDouble->usedByPlace.at(1).id, 900);
    EXPECT_EQ(data->usedEquipData.equipCompIds, (std::vector<int32_t>{401}));
}

// Works through the listeners added by InitPlayer. Releasing a transform takes the fighter's form
// into the loadout without a rebuild; finishing it takes the form again and rebuilds the presets.
// Another skill changes nothing, so the loadout stays at form 0 while the fighter is at 2.
TEST_F(BattleDataPlayerTest, TransformSkillsTrackTheFightersForm) {
    SelectNormal();
    data->PrepareStageData();
    data->InitStage(nullptr);
    data->InitPlayer(fighter);
    InternalSkillData transform;
    transform.skillIdFlags = static_cast<int32_t>(InternalSkillId::Transform);
    InternalSkillData other;
    other.skillIdFlags = static_cast<int32_t>(InternalSkillId::Danmaku);
    fighter->SetCurrForm(2);
    log.clear();
    fighter->onActiveSkillReleased().Invoke(&other);
    EXPECT_EQ(data->usedEquipData.fighterForm, 0);
    fighter->onActiveSkillReleased().Invoke(&transform);
    EXPECT_EQ(data->usedEquipData.fighterForm, 2);
    EXPECT_TRUE(log.empty());
    fighter->SetCurrForm(1);
    fighter->onActiveSkillFinished().Invoke(&transform);
    EXPECT_EQ(data->usedEquipData.fighterForm, 1);
    EXPECT_EQ(log, (Log{"SetupEmittingPresets()"}));
}

// InitPlayer has not run, so there are no selectors. cardId and skill start with real values to
// show that the call overwrites them with -1 and null instead of leaving them.
TEST_F(BattleDataPlayerTest, ChoicesWithoutSelectorsAnswerNothing) {
    BattleData::SkillDic offers;
    data->SelectBattleSkills(3, 0, offers);
    EXPECT_TRUE(offers.empty());
    int32_t cardId = 5;
    BattleData::SkillPtr skill = skills[0];
    data->SelectBattleSkill(10, cardId, skill);
    EXPECT_EQ(cardId, -1);
    EXPECT_EQ(skill, nullptr);
    EXPECT_FALSE(data->GetSkillReselectCost(1));
    EXPECT_FALSE(data->GetEquipReselectCost(1));
    EXPECT_EQ(data->GetSkillCardState(3), IBattleSkillSelector::UNUSED);
    std::vector<CompEntity> entities;
    data->SelectEntryEquipEntities(entities);
    EXPECT_TRUE(entities.empty());
}

}  // namespace
