/*
 * Checks how the loader works out the units, paths, bullets and effects a stage needs, and how it
 * then loads what is new and releases what is no longer used. The fixtures build on one another:
 * hand-made asset sets and fake models for the name calculation, the content's own sets for real
 * pooling, then the full sample tables, with a side branch that records scene loads. The loader
 * keeps its name lists from one calculation to the next, so the order of calls within a test
 * matters. Coroutines are stepped frame by frame until they end, up to a limit.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../battle/core/BattleTestSupport.h"
#include "../battle/core/RecordingProgress.h"
#include "PoolBattleTestSupport.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/actors/UnitPathManager.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/EffectPool.h"
#include "battle/core/ItemPool.h"
#include "config/BaseConfig.h"
#include "config/BattleConfig.h"
#include "config/DataInitializer.h"
#include "config/EquipConfig.h"
#include "config/GameConst.h"
#include "config/GemConfig.h"
#include "config/OtherConfig.h"
#include "config/StageConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/AudioManager.h"
#include "foundation/CoroutineStarter.h"
#include "stage/BattleData.h"
#include "stage/StageResLoader.h"
#include "stage/StageRunData.h"
#include "support/BattleDataDoubles.h"
#include "support/SceneLoadLayer.h"

namespace {

using Names = std::vector<std::string>;
using stage_test::PoolBattle;
using PlaceId = QVConfig::EquipData::PlaceId;

// Steps the engine until the routine ends; false when it is still running after the frames.
template <class StepFn>
bool RunToEnd(engine::Coroutine& routine, StepFn step, int maxFrames = 600) {
    // The state is read before each step, so a routine that has already ended costs no frame, and
    // one that never ends fails the caller's assertion after maxFrames instead of hanging the run.
    for (int i = 0; i < maxFrames && routine.IsRunning(); ++i) step();
    return !routine.IsRunning();
}

// An empty path, or an AI id missing from standardAIDic such as 0, adds no path name. With AI 7
// the batch also brings that AI's walk path, so one batch can give up to three paths: entry, exit
// and walk.
std::shared_ptr<const StageData::StandardBatch> Standard(std::string unit, std::string path, int32_t ai,
                                                         std::string exitPath = "") {
    auto batch = std::make_shared<StageData::StandardBatch>();
    batch->unitName = std::move(unit);
    batch->pathRes = std::move(path);
    batch->pathExitRes = std::move(exitPath);
    batch->unitAI = ai;
    return batch;
}

// A trigger as the run data leaves it after the picks: its batches and the unit names they need.
StageData::BatchTrigger Trigger(std::vector<std::shared_ptr<const StageData::StandardBatch>> batches) {
    StageData::BatchTrigger trigger;
    for (const auto& batch : batches) {
        // Ids are numbered from the list's size before the push, so the batches get 1, 2, 3 and so
        // on. The four lists run in parallel: index i in each belongs to the same batch, and they
        // must grow together.
        trigger.batchIDs.push_back(static_cast<int32_t>(trigger.batchIDs.size()) + 1);
        trigger.batches.push_back(batch);
        trigger.batchTypes.push_back(Veltrane::BatchType::Standard);
        trigger.requiredUnitNames.push_back(batch->unitName);
    }
    return trigger;
}

// Holds just the id, unlike an air trigger, which carries its batches. The unit name has to be
// found through the stage configuration, so an id that is not there yields no unit.
StageData::LandBatchTrigger Land(int32_t batchId) {
    StageData::LandBatchTrigger trigger;
    trigger.batchIDs = {batchId};
    return trigger;
}

// Names the bullets and effects the unit pulls in; the calculation follows these lists from unit
// to bullet to effect.
BattleUnitAssetSet::UnitAsset UnitAsset(std::string name, Names bullets, Names effects) {
    BattleUnitAssetSet::UnitAsset asset;
    asset.name = std::move(name);
    asset.initialPoolNum = 1;
    asset.usedBullets = std::move(bullets);
    asset.usedEffects = std::move(effects);
    return asset;
}

// The pools get plain pointers to the three asset sets held here, and the loader gets pointers to
// battle and data, so these members have to stay in place while a test runs. Tests may change the
// fakes or data after SetUp, and the loader sees the change on its next call.
class StageResLoaderTest : public battle_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        host = engine::GameObject::Create("[Pools]");
        battle.units = host->AddComponent<BattleUnitPool>();
        battle.bullets = host->AddComponent<BulletPool>();
        battle.effects = host->AddComponent<EffectPool>();
        // Air1 and Air2 share Shot, so dropping one of them must not drop the bullet. The
        // fighter's SampleBullet has no entry in the bullet set below, yet its name is still
        // expected among the bullets.
        unitSet.m_UnitAssets = {UnitAsset("Air1", {"Shot"}, {"Spark"}),
                                UnitAsset("Air2", {"Shot"}, {}),
                                UnitAsset("Air3", {"Laser"}, {}),
                                UnitAsset("Ground", {}, {}),
                                UnitAsset("Runner", {}, {}),
                                UnitAsset("Fighter", {"SampleBullet"}, {})};
        BulletAssetSet::BulletAsset shot;
        shot.name = "Shot";
        // The empty name must be skipped: the expected effect lists contain no empty entry.
        shot.usedEffects = {"Hit", ""};
        BulletAssetSet::BulletAsset laser;
        laser.name = "Laser";
        bulletSet.m_BulletAssets = {shot, laser};
        // Hit spawns Burst, which spawns Smoke: only Hit is named by anything else.
        for (auto [name, used] : std::vector<std::pair<std::string, Names>>{
                 {"Spark", {}}, {"Hit", {"Burst"}}, {"Burst", {"Smoke", "Hit"}}, {"Smoke", {}}}) {
            // Burst also names Hit, which closes a loop. Following the chain must skip names
            // already held: Hit adds Burst, Burst adds Smoke, and the way back to Hit adds
            // nothing. Without that check the walk would not end.
            EffectAssetSet::EffectAsset effect;
            effect.name = name;
            effect.usedEffects = used;
            effectSet.m_EffectAssets.push_back(effect);
        }
        battle.units->InitAssetSet(&unitSet);
        battle.bullets->InitAssetSet(&bulletSet);
        battle.effects->InitAssetSet(&effectSet);

        stages = std::make_shared<StageConfig>();
        auto ai = std::make_shared<StandardAIConf>();
        // Id 7 is the one the tests pass to Standard to bring in walk_a.
        ai->id = 7;
        ai->walkPathRes = "walk_a";
        stages->standardAIDic.insert_or_assign(7, ai);
        auto ground = std::make_shared<StageData::LandBatch>();
        ground->id = 501;
        ground->unitName = "Ground";
        stages->landBatchDic.insert_or_assign(501, ground);
        auto runner = std::make_shared<StageData::ParkourBatch>();
        runner->id = 601;
        runner->unitName = "Runner";
        stages->parkourBatchDic.insert_or_assign(601, runner);

        fighters = std::make_shared<testsupport::FakeFighterModel>();
        fighters->usedFighterId = 1;
        fighters->unitName = "Fighter";
        data.currSkillPoolId = 0;
        // No run data is given here, since these tests hand their triggers straight to
        // CalcResourceReferences. The fixture for the battle routine calls Init again with run
        // data of its own.
        loader.Init(&battle, &data, nullptr);
        loader.stageConfig = stages;
        loader.fighterModel = fighters;
    }

    // The names of the kind that the last computation holds, dropped and added.
    struct Diff {
        Names current, removed, added;
    };
    static Diff Of(const Names& current, const Names& removed, const Names& added) {
        return {current, removed, added};
    }

    PoolBattle battle{1};
    engine::GameObject* host = nullptr;
    BattleUnitAssetSet unitSet;
    BulletAssetSet bulletSet;
    EffectAssetSet effectSet;
    std::shared_ptr<StageConfig> stages;
    std::shared_ptr<testsupport::FakeFighterModel> fighters;
    Veltrane::Data::BattleData data;
    StageResLoader loader;
};

// Four calculations on one loader, each compared with the result of the one before. Changing or
// reordering a step changes the expected differences of the steps after it.
TEST_F(StageResLoaderTest, ConsecutiveStagesKeepWhatTheyShareAndListOnlyTheDifference) {
    // Stage one: two air waves (one without batches), a ground place and a parkour place.
    std::vector<std::vector<StageData::BatchTrigger>> waves(2);
    // Air1 gives enter_a, leave_a and, through AI 7, walk_a; Air2 gives no path at all.
    waves[0] = {Trigger({Standard("Air1", "enter_a", 7, "leave_a"), Standard("Air2", "", 0)})};
    waves[1] = {StageData::BatchTrigger{}};
    // Id 999 has no batch in the configuration and must be passed over: of the two ground ids,
    // just 501 adds a unit.
    loader.CalcResourceReferences(waves, {Land(501), Land(999)}, {StageData::ParkourBatchTrigger{Land(601)}});

    // The order is part of the check: air waves first, then ground, then parkour, then the
    // player's unit and the shield. As nothing was held before, the added list equals the whole
    // list.
    EXPECT_EQ(loader.unitNames, (Names{"Air1", "Air2", "Ground", "Runner", "Fighter", "shield"}));
    EXPECT_EQ(loader.unitNamesAdded, loader.unitNames);
    EXPECT_TRUE(loader.unitNamesRemoved.empty());
    // Entry, exit and AI walk paths.
    EXPECT_EQ(loader.pathNamesAdded, (Names{"enter_a", "leave_a", "walk_a"}));
    // Air1 and Air2 both fire Shot, but it is listed once; SampleBullet comes from the fighter.
    EXPECT_EQ(loader.bulletNames, (Names{"Shot", "SampleBullet"}));

    // Stage two shares Air2 and the walk path; Air1, the ground and the runner go, Air3 comes.
    waves = {{Trigger({Standard("Air2", "", 7), Standard("Air3", "enter_b", 0)})}};
    loader.CalcResourceReferences(waves, {}, {});
    // Names that stay keep their place and new ones go to the end. Taking Air1, Ground and Runner
    // out of the first list leaves Air2, Fighter, shield, and Air3 is then appended.
    EXPECT_EQ(loader.unitNames, (Names{"Air2", "Fighter", "shield", "Air3"}));
    EXPECT_EQ(loader.unitNamesRemoved, (Names{"Runner", "Ground", "Air1"}));  // scanned from the end
    EXPECT_EQ(loader.unitNamesAdded, (Names{"Air3"}));
    // The old list was enter_a, leave_a, walk_a. Scanned from the end, walk_a is kept because Air2
    // now uses AI 7, then leave_a and enter_a are dropped in that order.
    EXPECT_EQ(loader.pathNamesRemoved, (Names{"leave_a", "enter_a"}));
    EXPECT_EQ(loader.pathNamesAdded, (Names{"enter_b"}));
    // Shot stays through Air2 although Air1 has gone, so Laser, from Air3, is the one change.
    EXPECT_EQ(loader.bulletNamesAdded, (Names{"Laser"}));
    EXPECT_TRUE(loader.bulletNamesRemoved.empty());

    // Stage three needs Air1 again: it is added again, to be loaded again.
    waves = {{Trigger({Standard("Air1", "", 0)})}};
    loader.CalcResourceReferences(waves, {}, {});
    EXPECT_EQ(loader.unitNamesAdded, (Names{"Air1"}));

    // The same stage once more: nothing to load or release.
    loader.CalcResourceReferences(waves, {}, {});
    // Equal input has to give eight empty difference lists; a leftover from the third stage would
    // make the pools load or release again.
    for (const Names* list : {&loader.unitNamesAdded, &loader.unitNamesRemoved, &loader.bulletNamesAdded,
                              &loader.bulletNamesRemoved, &loader.pathNamesAdded, &loader.pathNamesRemoved,
                              &loader.effectNamesAdded, &loader.effectNamesRemoved})
        EXPECT_TRUE(list->empty());
    // These two lists must be empty once a calculation is over, even though the stage's names are
    // still held.
    EXPECT_TRUE(loader.resNames.empty());
    EXPECT_TRUE(loader.pNames.empty());
}

// The first calculation fixes the order in which the sources are read, the second shows which
// effects outlive the waves.
TEST_F(StageResLoaderTest, EffectsComeFromUnitsBulletsTheWholeConfigurationAndOtherEffectsToAnyDepth) {
    auto base = std::make_shared<BaseConfig>();
    auto item = std::make_shared<QVConfig::ItemDef>();
    item->collectEffect = "CoinCollect";
    // Spark is named twice, by Air1 and by this item. It is listed once at first, and the item
    // alone keeps it later when Air1 is gone.
    item->parkourCollectEffect = "Spark";
    base->itemDic.insert_or_assign(1, item);
    auto battles = std::make_shared<BattleConfig>();
    auto skill = std::make_shared<BattlingSkill>();
    // The empty second entry must leave no name behind.
    skill->effectRes = {"CardUsed", ""};
    battles->skillDefDic.insert_or_assign(1, skill);
    auto equips = std::make_shared<Veltrane::Data::EquipConfig>();
    auto comp = std::make_shared<QVConfig::EquipData::CompDef>();
    comp->id = 101;
    comp->effectRes = "EquipCollect";
    equips->compDefDic.insert_or_assign(101, comp);
    auto gems = std::make_shared<QVConfig::GemConfig>();
    auto gem = std::make_shared<GemData::GemDef>();
    gem->effectRes = "GemCollect";
    gems->gemDefDic.insert_or_assign(1, gem);
    loader.baseConfig = base;
    loader.battleConfig = battles;
    loader.equipConfig = equips;
    loader.gemConfig = gems;

    loader.CalcResourceReferences({{Trigger({Standard("Air1", "", 0)})}}, {}, {});
    // Spark comes from the unit and Hit from its bullet. The item, card, equipment and gem effects
    // follow, then eff_playerUpgrade, which nothing set up here names. Burst and Smoke come last
    // because effects used by other effects are added after the direct ones. Names such as
    // CoinCollect are held although the effect set has no entry for them.
    EXPECT_EQ(loader.effectNames, (Names{"Spark", "Hit", "CoinCollect", "CardUsed", "EquipCollect",
                                         "GemCollect", "eff_playerUpgrade", "Burst", "Smoke"}));

    // With no wave triggers at all the player, the shield and every configuration effect are still held.
    loader.CalcResourceReferences({}, {}, {});
    EXPECT_EQ(loader.unitNames, (Names{"Fighter", "shield"}));
    // Without the unit's bullet nothing names Hit, so its chain goes with it; Spark stays for the item.
    EXPECT_EQ(loader.effectNamesRemoved, (Names{"Smoke", "Burst", "Hit"}));
    EXPECT_TRUE(loader.effectNamesAdded.empty());
}

// Calls AddPlayerUnitRes directly, so the lists show the order and the choice of names before any
// comparison with an earlier stage.
TEST_F(StageResLoaderTest, PlayerUnitsAreTheLoadoutsOnesOrEveryComponentsInTheEndlessMode) {
    auto equips = std::make_shared<Veltrane::Data::EquipConfig>();
    auto drone = std::make_shared<QVConfig::EquipData::CompDef>();
    drone->id = 501;
    // Two sets of units under keys 1 and 2. The worn drone is expected to give the names under key
    // 1; those under key 2 appear just in the endless mode.
    drone->unitRes = {{1, {"DroneL", "DroneR"}}, {2, {"OtherL", "OtherR"}}};
    auto armour = std::make_shared<QVConfig::EquipData::CompDef>();
    armour->id = 401;
    armour->unitRes = {{1, {"Ring", "Unused"}}};
    auto thin = std::make_shared<QVConfig::EquipData::CompDef>();
    thin->id = 502;
    thin->unitRes = {{1, {"OnlyLeft"}}};
    // The endless case expects the units in this order of insertion, 501, 401, 502, and not by id:
    // Ring comes after the drones' names.
    for (const auto& def : {drone, armour, thin}) equips->compDefDic.insert_or_assign(def->id, def);
    auto equipModel = std::make_shared<testsupport::FakeEquipModel>();
    auto actors = std::make_shared<testsupport::FakeActorModel>();
    loader.equipConfig = equips;
    loader.equipModel = equipModel;
    loader.actorModel = actors;

    // Sets nothing but the component id, so everything else about the worn piece keeps its
    // default.
    auto piece = [](int32_t compId) {
        QVConfig::EquipData::CompEntity entity;
        entity.compId = compId;
        return entity;
    };
    struct Case {
        const char* name;
        std::map<int32_t, QVConfig::EquipData::CompEntity> worn;
        std::string runner;
        bool includeAll;
        Names expected;
    };
    // The map's keys are places. The same drone at 5 gives the first name of its pair, DroneL, and
    // at 6 the second, DroneR; the armour at 4 gives its first name, Ring, and not Unused. The
    // drones are expected before the armour although 4 sorts first. Component 502 has a single
    // name, so at place 6 there is no second one to take and nothing is added. A runner name, when
    // not empty, goes after the shield.
    const std::vector<Case> cases = {
        {"drones left and right, armour",
         {{5, piece(501)}, {6, piece(501)}, {4, piece(401)}},
         "",
         false,
         {"DroneL", "DroneR", "Ring", "Fighter", "shield"}},
        {"a one-unit drone at the right place gives nothing",
         {{6, piece(502)}},
         "RunnerUnit",
         false,
         {"Fighter", "shield", "RunnerUnit"}},
        {"nothing worn", {}, "", false, {"Fighter", "shield"}},
        {"endless: every component's units",
         {{5, piece(501)}},
         "",
         true,
         {"DroneL", "DroneR", "OtherL", "OtherR", "Ring", "Unused", "OnlyLeft", "Fighter", "shield"}},
    };
    for (const Case& c : cases) {
        // The fakes are shared by the cases, so both values are set anew each time, even when
        // empty; otherwise a case would inherit the loadout or runner of the one before.
        equipModel->usedEntities = c.worn;
        actors->unitName = c.runner;
        Names coll;
        loader.AddPlayerUnitRes(c.includeAll, coll);
        EXPECT_EQ(coll, c.expected) << c.name;
    }
}

// Follows names over two routes: component to pattern to bullet, and skill pool to card to pattern
// to bullet.
TEST_F(StageResLoaderTest, PlayerBulletsExpandTheComponentsAndCardsPatterns) {
    auto equips = std::make_shared<Veltrane::Data::EquipConfig>();
    auto gun = std::make_shared<QVConfig::EquipData::CompDef>();
    gun->id = 101;
    // One pattern that exists, an empty name and an unknown one: the last two must add no bullet.
    gun->defaultEmittingPresets = {"SingleWay", "", "NoSuchPattern"};
    auto other = std::make_shared<QVConfig::EquipData::CompDef>();
    other->id = 102;
    other->defaultEmittingPresets = {"ChainedBeam"};
    equips->compDefDic.insert_or_assign(101, gun);
    equips->compDefDic.insert_or_assign(102, other);
    auto battles = std::make_shared<BattleConfig>();
    auto card = std::make_shared<BattlingSkill>();
    card->id = 9;
    // The kind id is the link between pool and card: pool 3 lists kind 90, card 9 has kind 90, and
    // its BlastBurst pattern gives the second SampleBullet.
    card->kindId = 90;
    card->emittingPreset = {"BlastBurst"};
    battles->skillDefDic.insert_or_assign(9, card);
    auto pool = std::make_shared<BattleSkillData::StagePool>();
    pool->id = 3;
    BattleSkillData::ConfItem item;
    item.kindId = 90;
    pool->cardConf = {item};
    battles->skillPoolDic.insert_or_assign(3, pool);
    auto equipModel = std::make_shared<testsupport::FakeEquipModel>();
    // Component 102 is configured but not in use, so its SampleBeam may show up only when all
    // components are asked for.
    equipModel->usedCompIds = {101};
    loader.equipConfig = equips;
    loader.battleConfig = battles;
    loader.equipModel = equipModel;
    // Selects the pool; the fixture's 0 matches no pool, so the card would then add nothing.
    data.currSkillPoolId = 3;

    Names used;
    loader.AddPlayerBulletRes(false, used);
    Names all;
    loader.AddPlayerBulletRes(true, all);
    // The pattern of the gun in use, then the card's pattern; duplicates are left to the set's replace step.
    EXPECT_EQ(used, (Names{"SampleBullet", "SampleBullet"}));
    // Every component in the endless mode: the unused beam gun too.
    EXPECT_EQ(all, (Names{"SampleBullet", "SampleBeam", "SampleBullet"}));
}

// Runs the whole start-up routine against real content and checks what it leaves behind: asset
// sets, pooled items, messages, progress and timing reports.
TEST_F(StageResLoaderTest, BaseResourcesGiveThePoolsTheirSetsPrepoolTheItemsAndReportRunningTotals) {
    auto* audio = engine::GameObject::Create("[Audio]")->AddComponent<Veltrane::AudioManager>();
    auto sounds = std::make_shared<OtherConfig>();
    auto click = std::make_shared<SoundTemplate>();
    click->id = 1;
    click->res = "Samples/Click";
    sounds->soundDic.insert_or_assign(1, click);
    auto analytics = std::make_shared<testsupport::RecordingBattleAnalytics>();
    loader.otherConfig = sounds;
    loader.analytics = analytics;
    Names messages;
    // The handler is shared by the whole class and captures a local list by reference, so it is
    // taken off again once the routine has ended, before that list goes out of scope.
    StageResLoader::PreloadingMsgHandler() = [&messages](const std::string& key) { messages.push_back(key); };
    auto* items = host->AddComponent<ItemPool>();
    battle.items = items;
    // The routine gets a plain pointer to this object, which therefore has to outlive the routine.
    battle_test::RecordingProgress progress;

    engine::Coroutine routine = CoroutineStarter::StartCoroutine(loader.InitBaseResources(&progress));
    ASSERT_TRUE(RunToEnd(routine, [this] { Step(); }));
    StageResLoader::PreloadingMsgHandler() = nullptr;

    EXPECT_EQ(messages, (Names{"loading_1", "loading_2", "loading_3", "loading_7"}));
    // Comparing with the fixture's own set shows that the pool's set was replaced; a check for
    // non-null alone would pass with the hand-made one.
    EXPECT_NE(battle.units->GetAssetSet(), &unitSet) << "the unit pool takes the content's set";
    EXPECT_NE(battle.units->GetAssetSet(), nullptr);
    EXPECT_NE(battle.bullets->GetAssetSet(), nullptr);
    EXPECT_NE(battle.effects->GetAssetSet(), nullptr);
    ASSERT_NE(items->GetAssetSet(), nullptr);
    // Only the pick-ups are pooled here.
    EXPECT_EQ(items->GetActiveObjectCount("SampleCoin"), 2);
    // A battle unit must not be registered yet: pooling units is left to the battle routine.
    EXPECT_FALSE(battle.units->HasRegisteredPrefab("SampleEnemy"));
    EXPECT_NE(audio->SpawnSingleAudioSource(), nullptr);
    // The range check keeps a report with any other segment number from writing outside the array.
    bool segments[6] = {};
    for (const auto& report : progress.reports)
        if (report.segment >= 0 && report.segment < 6) segments[report.segment] = true;
    EXPECT_TRUE(segments[3]);
    EXPECT_TRUE(segments[4]);
    EXPECT_TRUE(log().Contains(engine::LogType::Debug, "^^Shader warmup elapsed ms:"));

    // The four reports in order, each a running total at least as large as the one before.
    const Names keys = {"Complete_loading_1", "Complete_loading_2", "Complete_loading_3", "Complete_WarmUp"};
    // The sizes are asserted because the loop below indexes the calls by the keys' positions.
    ASSERT_EQ(analytics->calls.size(), keys.size());
    int64_t last = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string prefix = "TrackWithTime(" + keys[i] + ",";
        // A search limited to position 0 is a test for a prefix, so the call must begin with this
        // key.
        ASSERT_EQ(analytics->calls[i].rfind(prefix, 0), 0u) << analytics->calls[i];
        // The number starts right after the comma and stoll stops at the first character that is
        // not a digit, so the rest of the line does no harm.
        const int64_t ms = std::stoll(analytics->calls[i].substr(prefix.size()));
        // Equal values are allowed, since two steps can finish within the same millisecond.
        EXPECT_GE(ms, last);
        last = ms;
    }
}

// The pools over the content's sets, as after the start-up routine.
class BattleResourcesTest : public StageResLoaderTest {
protected:
    // The content's sets replace the hand-made ones after the base SetUp has installed those, and
    // Init runs again so the loader reads its triggers from runData. The player becomes
    // SampleBoss, a unit the content has.
    void SetUp() override {
        StageResLoaderTest::SetUp();
        battle.InitContentAssetSets();
        battle.paths = &paths;
        fighters->unitName = "SampleBoss";
        loader.Init(&battle, &data, &runData);
    }
    // Runs the routine with a fresh recording of its progress.
    void Load() {
        auto progress = std::make_unique<battle_test::RecordingProgress>();
        // The loader takes over the recording; this plain pointer is kept to read it afterwards
        // and is replaced on the next Load.
        reports = progress.get();
        loader.progressCollection = std::move(progress);
        engine::Coroutine routine = CoroutineStarter::StartCoroutine(loader.InitBattleResources());
        ASSERT_TRUE(RunToEnd(routine, [this] { Step(); }));
        Step();
    }
    // Needs an earlier Load, because reports is null until then.
    bool Reported(int32_t segment) const {
        for (const auto& report : reports->reports)
            if (report.segment == segment) return true;
        return false;
    }

    UnitPathManager paths;
    StageRunData runData;
    battle_test::RecordingProgress* reports = nullptr;
};

// Three loads in a row on the same pools: the second depends on what the first made, the third on
// what the second left.
TEST_F(BattleResourcesTest, AddedPathsLoadAndEachPoolReleasesTheDroppedAndPrepoolsTheAdded) {
    runData.batchTriggers = {{Trigger({Standard("SampleEnemy", "Paths/sample_enter", 0)})}};
    Load();
    EXPECT_NE(paths.GetVertexPath("Paths/sample_enter"), nullptr);
    EXPECT_EQ(battle.units->GetActiveObjectCount("SampleEnemy"), 3);
    EXPECT_EQ(battle.units->GetActiveObjectCount("SampleBoss"), 1);
    EXPECT_EQ(battle.bullets->GetActiveObjectCount("SampleBeam"), 64);
    EXPECT_EQ(battle.effects->GetActiveObjectCount("WarningEffect"), 1);
    // Checks segments 1, 3, 5 and 7; the last load of this test checks 2, 4 and 6.
    for (int32_t segment = 1; segment <= 7; segment += 2) EXPECT_TRUE(Reported(segment)) << segment;

    // The next stage flies viruses only: the enemy and its beam go, the boss's bullet stays, the path stays.
    runData.batchTriggers = {{Trigger({Standard("SampleVirus", "", 0)})}};
    Load();
    // Asks for the registration and not for a count, so the prefab itself must have left the pool
    // along with its objects.
    EXPECT_FALSE(battle.units->HasRegisteredPrefab("SampleEnemy"));
    EXPECT_FALSE(battle.bullets->HasRegisteredPrefab("SampleBeam"));
    EXPECT_EQ(battle.units->GetActiveObjectCount("SampleVirus"), 2);
    EXPECT_EQ(battle.bullets->GetActiveObjectCount("SampleBullet"), 384);
    EXPECT_NE(paths.GetVertexPath("Paths/sample_enter"), nullptr) << "loaded paths are kept";

    // The same stage again: nothing is made or released, yet every step still runs.
    const size_t objects = engine().ObjectCount();
    Load();
    EXPECT_EQ(engine().ObjectCount(), objects);
    for (int32_t segment = 2; segment <= 6; segment += 2) EXPECT_TRUE(Reported(segment)) << segment;
}

// The scenes go through an asset layer that records each load.
class StageScenesTest : public StageResLoaderTest {
protected:
    void SetUp() override {
        StageResLoaderTest::SetUp();
        RegisterBattleActorTypes();
        layer = std::make_shared<testsupport::SceneLoadLayer>();
        // The layer goes by the full key with its folder, while the loader is called with the bare
        // scene name.
        layer->failScenes = {"StageScenes/no_such_event"};
        Veltrane::ResourceManager::SetAssetLayer(layer);
    }
    void Run(engine::Routine routine) {
        engine::Coroutine running = CoroutineStarter::StartCoroutine(std::move(routine));
        ASSERT_TRUE(RunToEnd(running, [this] { Step(); }));
    }
    // Also checks how each recorded scene was loaded. Additive mode matters because a single-mode
    // load would close the scenes already open.
    Names LoadedKeys() const {
        Names keys;
        for (const auto& call : layer->sceneLoads) {
            EXPECT_EQ(call.loadMode, engine::LoadSceneMode::Additive) << call.key;
            EXPECT_TRUE(call.activateOnLoad) << call.key;
            EXPECT_EQ(call.priority, 100) << call.key;
            keys.push_back(call.key);
        }
        return keys;
    }
    std::shared_ptr<testsupport::SceneLoadLayer> layer;
};

TEST_F(StageScenesTest, EventScenesLoadOneAfterAnotherAndOnlyTheMissingOnesLoadAgain) {
    Run(loader.InitEventScene({"map_sample_01", "no_such_event"}));
    // Both keys are present, so the names are requested in the order given.
    EXPECT_EQ(LoadedKeys(), (Names{"StageScenes/map_sample_01", "StageScenes/no_such_event"}));
    EXPECT_TRUE(StageResLoader::IsSceneLoaded("map_sample_01"));
    // The scene that cannot be had is reported and the routine still ends.
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "StageScenes/no_such_event could not be loaded"));

    // One of the names is loaded already: the others are still loaded.
    layer->sceneLoads.clear();
    Run(loader.InitEventScene({"map_sample_01", "no_such_event"}));
    EXPECT_EQ(LoadedKeys(), (Names{"StageScenes/no_such_event"}));
}

TEST_F(StageScenesTest, TheSurpriseSceneLoadsOnlyWhileNoSceneOfItsNameIsLoaded) {
    Run(loader.InitSupriseEnvScene());
    EXPECT_EQ(LoadedKeys(), (Names{"StageScenes/qiyuguanjqia"}));
    // An empty scene made by hand is enough to stop the load, as the check goes by the name and
    // not by who loaded the scene.
    engine::SceneManager::CreateScene("qiyuguanjqia");
    layer->sceneLoads.clear();
    Run(loader.InitSupriseEnvScene());
    EXPECT_TRUE(layer->sceneLoads.empty());
}

TEST_F(StageScenesTest, AViewportSettingIsTheAuthoredOneOfItsName) {
    // A known name gives a setting, an unknown one gives null, so callers have to expect null.
    EXPECT_NE(loader.LoadViewportSetting("vp_wide"), nullptr);
    EXPECT_EQ(loader.LoadViewportSetting("no_such_setting"), nullptr);
}

// The sample content as the program loads it: every table, and the stage's asset sets.
class SampleResourcesTest : public BattleResourcesTest {
protected:
    // The order matters: the tables must be loaded before the loader resolves its members, and the
    // fake fighter model is assigned after that step so that it is the one in use. The player's
    // name then comes from the fake.
    void SetUp() override {
        BattleResourcesTest::SetUp();
        RegisterBattleActorTypes();
        tables.PreinitConfig();
        ASSERT_TRUE(tables.LoadConfigTables(engine()));
        loader.ResolveInjectedMembers();
        loader.fighterModel = fighters;
        fighters->unitName = "player01";
    }
    // Undoes the set-up in reverse: the table holders are unregistered before the base fixture is
    // torn down.
    void TearDown() override {
        tables.UnregisterHolders();
        BattleResourcesTest::TearDown();
    }
    DataInitializer tables;
};

TEST_F(SampleResourcesTest, EveryNameTheSampleTablesGiveIsInTheStagesAssetSets) {
    // Every flying batch of the tables in one trigger, and every stage's ground and parkour places.
    std::vector<std::shared_ptr<const StageData::StandardBatch>> batches;
    // The ids inside the trigger are just 1, 2, 3 and so on, not the table's own; the batches
    // themselves supply the unit and path names.
    for (const auto& [id, batch] : loader.stageConfig->batchDic) batches.push_back(batch);
    runData.batchTriggers = {{Trigger(batches)}};
    for (const auto& [id, stage] : loader.stageConfig->stageDic) {
        loader.stageConfig->GetLandBatchTriggers(id, runData.landBatchTriggers);
        loader.stageConfig->GetParkourBatchTriggers(id, runData.parkourBatchTriggers);
    }
    // Drops what set-up logged, so that the errors reported below come from this load.
    log().Clear();
    Load();

    // Each logged error becomes a failure of its own, so one run lists all the names that could
    // not be found.
    for (const std::string& line : log().Messages(engine::LogType::Error)) ADD_FAILURE() << line;
    // Guards against an empty pass: with no batches in the tables there would be no errors either.
    EXPECT_NE(std::find(loader.unitNames.begin(), loader.unitNames.end(), "SampleEnemy"),
              loader.unitNames.end());
    EXPECT_EQ(battle.units->GetActiveObjectCount("player01"), 1);
    EXPECT_EQ(battle.effects->GetActiveObjectCount("eff_playerUpgrade"), 1);
    EXPECT_EQ(battle.effects->GetActiveObjectCount("fx_collect_star"), 2);
}

// Uses no fixture because it needs two engines, one after the other. A handler may capture locals
// of the run that set it, so it must not be callable in the next one.
TEST(StageResLoaderRunState, ThePreloadingMessageHandlerEndsWithItsRun) {
    engine::LogCapture log(true);
    {
        // The inner scope destroys the first engine before the second is made; the handler has to
        // be gone by then although nobody reset it here.
        engine::Engine first;
        StageResLoader::PreloadingMsgHandler() = [](const std::string&) {};
    }
    engine::Engine second;
    EXPECT_FALSE(StageResLoader::PreloadingMsgHandler());
}

}  // namespace
