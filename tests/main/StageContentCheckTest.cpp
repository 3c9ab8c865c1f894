// The sample stages' content, loaded as a battle's loading does: each stage's triggers are drawn, its
// resource set is worked out and loaded into battle pools (only the difference from the stage before), its
// event and surprise scenes are loaded, and its map is loaded and unloaded once; no content error is logged.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../stage/PoolBattleTestSupport.h"
#include "battle/actors/BattleMapData.h"
#include "battle/actors/BattleMapLoader.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/actors/UnitPathManager.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/EffectPool.h"
#include "battle/core/ItemPool.h"
#include "battle/core/MulticoreMono.h"
#include "config/DataInitializer.h"
#include "config/GameConst.h"
#include "config/StageConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/path/PathCreator.h"
#include "engine/text/Format.h"
#include "foundation/CoroutineStarter.h"
#include "foundation/GameContext.h"
#include "foundation/ProgressCollection.h"
#include "foundation/ResourceManager.h"
#include "stage/BattleData.h"
#include "stage/StageResLoader.h"
#include "stage/StageRunData.h"

namespace {

// The battle id of the check's pools; a real battle's controller owns its own.
constexpr int32_t kCheckBattleId = 35;
// Frames one routine of the check may take before it counts as stuck.
constexpr int kMaxFrames = 6000;

// The battle the check loads into: its own pools and path manager, registered under its own id.
class CheckBattle {
public:
    explicit CheckBattle(engine::GameObject* host)
        : units(host->AddComponent<BattleUnitPool>()),
          bullets(host->AddComponent<BulletPool>()),
          effects(host->AddComponent<EffectPool>()),
          items(host->AddComponent<ItemPool>()),
          battle(kCheckBattleId) {
        MulticoreMono<BattleUnitPool>::Register(kCheckBattleId, units);
        MulticoreMono<BulletPool>::Register(kCheckBattleId, bullets);
        MulticoreMono<EffectPool>::Register(kCheckBattleId, effects);
        MulticoreMono<ItemPool>::Register(kCheckBattleId, items);
        battle.units = units;
        battle.bullets = bullets;
        battle.effects = effects;
        battle.items = items;
        battle.paths = &paths;
    }

    BattleUnitPool* units;
    BulletPool* bullets;
    EffectPool* effects;
    ItemPool* items;
    UnitPathManager paths;
    stage_test::PoolBattle battle;
};

bool RunToEnd(engine::Engine& engine, float dt, engine::Routine routine) {
    engine::Coroutine running = CoroutineStarter::StartCoroutine(std::move(routine));
    for (int frame = 0; running.IsRunning() && frame < kMaxFrames; ++frame) engine.Step(dt);
    return !running.IsRunning();
}

// The event scenes of the stage's waves, each name once.
std::vector<std::string> EventSceneNames(const std::vector<StageData::WaveConf>& waves) {
    std::vector<std::string> names;
    for (const auto& wave : waves)
        if (wave.hasEvent() && !wave.battleEventConf.tile_scene_name.empty() &&
            std::find(names.begin(), names.end(), wave.battleEventConf.tile_scene_name) == names.end())
            names.push_back(wave.battleEventConf.tile_scene_name);
    return names;
}

// Loads the stage's map, looks at what the map manager needs of it and unloads
// it again.
std::string CheckMap(engine::Engine& engine, float dt, const std::string& mapSceneName) {
    BattleMapData* mapData = BattleMapLoader::LoadMapData(mapSceneName);
    if (mapData == nullptr) return "map " + mapSceneName + " missing";
    Common::ProgressCollection progress;
    progress.RegisterSegment(static_cast<int32_t>(Common::BattleSceneProgressSegment::MapScene), 1.0f);
    if (!RunToEnd(
            engine, dt,
            BattleMapLoader::LoadMapAsync(
                mapData, &progress, static_cast<int32_t>(Common::BattleSceneProgressSegment::MapScene)))) {
        engine::Debug::LogError("<color=red>stage content: the map " + mapSceneName +
                                " does not load</color>");
        return "map " + mapSceneName + " stuck";
    }
    engine::Transform* tileRoot = BattleMapLoader::GetTileRoot();
    const int32_t tiles = tileRoot != nullptr ? tileRoot->childCount() : 0;
    if (tileRoot == nullptr)
        engine::Debug::LogError("<color=red>stage content: the map " + mapSceneName +
                                " has no TileRoot</color>");
    std::string line = engine::Format("map {0} ({1} tiles{2}{3})", mapSceneName, tiles,
                                      BattleMapLoader::GetMainLight() != nullptr ? ", main light" : "",
                                      BattleMapLoader::GetDayWater() != nullptr ? ", water" : "");
    BattleMapLoader::DestroyCurrMap(false);
    Veltrane::ResourceManager::UnloadAsset(mapData);
    // The unload runs in the background; a few frames let it finish before the
    // next stage.
    for (int i = 0; i < 5; ++i) engine.Step(dt);
    return line;
}

std::vector<std::string> RunStageContentCheck(engine::Engine& engine, float dt, int& errors) {
    std::vector<std::string> lines;
    errors = 0;
    if (!GameContext::Main().Contains<StageConfig>()) {
        lines.push_back("no stage table to check");
        ++errors;
        return lines;
    }
    const auto stages = GameContext::Retrieve<StageConfig>();
    engine::LogCapture capture(false);
    engine::GameObject* host = engine::GameObject::Create("[StageContentCheck]");
    CheckBattle check(host);
    IBattleManager* battle = &check.battle;
    Veltrane::Data::BattleData data;
    data.ResolveInjectedMembers();
    StageRunData runData;
    runData.Init(battle, &data);
    StageResLoader loader;
    loader.ResolveInjectedMembers();
    loader.Init(battle, &data, &runData);
    {
        // The pools take their asset sets as at start-up.
        Common::ProgressCollection progress;
        for (int32_t segment : {3, 4, 5}) progress.RegisterSegment(segment, 1.0f);
        RunToEnd(engine, dt, loader.InitBaseResources(&progress));
    }
    int32_t checked = 0;
    // One stage, or one segment of an endless stage, whose waves the battle data holds.
    auto checkWaves = [&](const std::string& label, const std::string& mapSceneName,
                          const std::string& vpSetting) {
        const size_t before = capture.Count(engine::LogType::Error);
        runData.InitBattleBatchTriggers();
        std::string line = label + ": ";
        if (RunToEnd(engine, dt, loader.InitBattleResources()))
            line += engine::Format(
                "units {0} (+{1} -{2}), bullets {3} (+{4} -{5}), "
                "effects {6} (+{7} -{8}), "
                "paths +{9}",
                static_cast<int32_t>(loader.unitNames.size()),
                static_cast<int32_t>(loader.unitNamesAdded.size()),
                static_cast<int32_t>(loader.unitNamesRemoved.size()),
                static_cast<int32_t>(loader.bulletNames.size()),
                static_cast<int32_t>(loader.bulletNamesAdded.size()),
                static_cast<int32_t>(loader.bulletNamesRemoved.size()),
                static_cast<int32_t>(loader.effectNames.size()),
                static_cast<int32_t>(loader.effectNamesAdded.size()),
                static_cast<int32_t>(loader.effectNamesRemoved.size()),
                static_cast<int32_t>(loader.pathNamesAdded.size()));
        else
            line += "the resource routine did not end";
        // As a stage load does: the event waves' scenes (not for the guide stage),
        // then the surprise scene.
        const std::vector<std::string> events =
            data.IsGuideStage() ? std::vector<std::string>{} : EventSceneNames(data.currWaves);
        if (!events.empty()) {
            RunToEnd(engine, dt, loader.InitEventScene(events));
            line += engine::Format(", event scenes {0}", static_cast<int32_t>(events.size()));
        }
        RunToEnd(engine, dt, loader.InitSupriseEnvScene());
        line += StageResLoader::IsSceneLoaded(StageResLoader::kSurpriseSceneName) ? ", surprise scene"
                                                                                  : ", no surprise scene";
        if (!vpSetting.empty()) {
            line += loader.LoadViewportSetting(vpSetting) != nullptr ? ", viewport " + vpSetting
                                                                     : ", viewport missing";
        }
        line += ", " + CheckMap(engine, dt, mapSceneName);
        const size_t stageErrors = capture.Count(engine::LogType::Error) - before;
        line += engine::Format("; {0} content errors", static_cast<int32_t>(stageErrors));
        lines.push_back(std::move(line));
        ++checked;
    };
    // The main, daily and tower stages, each as the hub selects it.
    const std::pair<const decltype(stages->stageDic)*, StageData::StageType> tables[] = {
        {&stages->stageDic, StageData::StageType::Normal},
        {&stages->dailyStageDic, StageData::StageType::Normal},
        {&stages->towerStageDic, StageData::StageType::Tower},
    };
    for (const auto& [table, type] : tables) {
        for (const auto& [id, stage] : *table) {
            if (!stage) continue;
            data.currStageType = type;
            data.currStageConf = stage;
            data.PrepareStageData();
            checkWaves(engine::Format("stage {0}", id), stage->mapSceneName, stage->vpSetting);
        }
    }
    // An endless stage draws one segment of each group per run: every segment is checked, the loop ones too.
    for (const auto& [id, stage] : stages->infiniteStageDic) {
        if (!stage) continue;
        data.currStageType = StageData::StageType::Infinite;
        data.currInfStageConf = stage;
        data.PrepareStageData();
        for (const StageData::Segment& segment : stage->segments) {
            data.currInfSegments.insert_or_assign(segment.id, segment);
            data.currInfSegmentId = segment.id;
            data.PrepareDataForSegment();
            checkWaves(engine::Format("stage {0} segment {1}", id, segment.id), segment.mapSceneName,
                       stage->vpSetting);
        }
    }
    data.currStageType = StageData::StageType::Normal;
    for (const std::string& message : capture.Messages(engine::LogType::Error)) {
        lines.push_back("content error: " + message);
        ++errors;
    }
    lines.push_back(engine::Format("{0} stages checked, {1} content errors", checked, errors));
    // Everything goes again, as at the end of a battle.
    check.units->RemoveAllPool();
    check.bullets->RemoveAllPool();
    check.effects->RemoveAllPool();
    check.items->RemoveAllPool();
    engine::Object::Destroy(host);
    engine.Step(dt);
    return lines;
}

// The sample content's tables, as the data set-up loads them.
class StageContentCheckTest : public battle_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        engine::RegisterPathTypes();
        RegisterBattleActorTypes();
        tables.PreinitConfig();
        ASSERT_TRUE(tables.LoadConfigTables(engine()));
    }
    void TearDown() override {
        tables.UnregisterHolders();
        ContentTest::TearDown();
    }
    DataInitializer tables;
};

TEST_F(StageContentCheckTest, EverySampleStageLoadsItsResourcesScenesAndMapWithoutAContentError) {
    int errors = -1;
    const std::vector<std::string> lines = RunStageContentCheck(engine(), kFrame, errors);
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    SCOPED_TRACE(all);
    EXPECT_EQ(errors, 0);
    ASSERT_FALSE(lines.empty());
    // Every row of the stage tables has its line, each segment of an endless stage its own.
    const auto stages = GameContext::Retrieve<StageConfig>();
    std::vector<std::string> expected;
    for (const auto* table : {&stages->stageDic, &stages->dailyStageDic, &stages->towerStageDic})
        for (const auto& [id, row] : *table) expected.push_back(engine::Format("stage {0}: ", id));
    for (const auto& [id, row] : stages->infiniteStageDic)
        for (const StageData::Segment& segment : row->segments)
            expected.push_back(engine::Format("stage {0} segment {1}: ", id, segment.id));
    EXPECT_EQ(lines.back(), engine::Format("{0} stages checked, 0 content errors",
                                           static_cast<int32_t>(expected.size())));
    for (const std::string& prefix : expected) {
        const auto found = std::find_if(lines.begin(), lines.end(),
                                        [&](const std::string& line) { return line.starts_with(prefix); });
        EXPECT_NE(found, lines.end()) << prefix << "is not checked";
        if (found != lines.end()) {
            EXPECT_TRUE(found->ends_with("; 0 content errors")) << *found;
        }
    }
    // The kinds of stage the sample content is to have: daily, tower and endless ones beside the main ones.
    EXPECT_FALSE(stages->dailyStageDic.empty());
    EXPECT_FALSE(stages->towerStageDic.empty());
    EXPECT_FALSE(stages->infiniteStageDic.empty());
    const auto stage = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("stage 10001: units ");
    });
    ASSERT_NE(stage, lines.end());
    EXPECT_NE(stage->find("map map_sample_01 (5 tiles, main light, water); 0 content errors"),
              std::string::npos)
        << *stage;
    for (const std::string& line : lines) EXPECT_FALSE(line.starts_with("content error:")) << line;
}

}  // namespace
