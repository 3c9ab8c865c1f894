// Golden battle traces: the sample stages flown by seed in process (the real stage controller on the battle
// scene over the sample content and its stage, wave, batch and AI tables, the pilot behind the game
// controller seam), and the battle's event trace compared byte for byte with the files under
// tests/fixtures/battle_trace/. The trace is what the battle did, not how: every state change, then once a
// second of battle the kills, the enemies in the field and their HP left (hits on them), the fighter's HP
// (hits on it), the live bullets, the pick-ups in the field and the drops taken, and at the end the
// settlement. A change to how bullets are stored, stepped or collided must leave it as it is; a change to
// what the battle does (drops, damage, HP) changes it on purpose, and the files are then written again:
//
//   ARCLANE_WRITE_GOLDEN=1 build/dev/tests/pilot/pilot_tests
//   --gtest_filter='SampleStages/BattleTraceGoldenTest.*'
//
// (from the source root; scripts/write-battle-traces.sh does the same for a given build folder), and the
// difference is read in the commit like any other change.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../stage/StageSceneTestSupport.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnit.h"
#include "engine/core/Random.h"
#include "foundation/BattleLayers.h"
#include "pilot/HeadlessPilot.h"

namespace {

struct GoldenFlight {
    const char* name;  // the fixture file's name, without the folder and the extension
    int32_t stageId;
    int32_t seed;
    int32_t frames;  // the budget; a flight ends earlier once settled
};

// Normal stages of three and of five waves and the tower stage, each by its own seed.
constexpr GoldenFlight kFlights[] = {
    {"stage_10001_seed_7", 10001, 7, 5400},
    {"stage_10005_seed_3", 10005, 3, 5400},
    {"stage_70001_seed_11", 70001, 11, 5400},
};

constexpr int32_t kFramesPerLine = 60;
constexpr float kEnemyHpP = -0.8f;
constexpr float kEnemyAtkP = -0.9f;

class BattleTraceGoldenTest : public stage_test::StageSceneTest,
                              public ::testing::WithParamInterface<GoldenFlight> {
protected:
    void SetUp() override {
        StageSceneTest::SetUp();
        // The sample content's own stage tables in place of the fixture's small ones; the object stays the
        // one every collaborator already holds.
        const std::string folder = battle_test::SourceDir() + "/content/Config_QUILLON/";
        const auto read = [&](const char* name) { return battle_test::ReadFile(folder + name); };
        *stages = StageConfig();
        stages->BattleEventFromJson(read("battle_event.json"));
        stages->StageFromJson(read("stage_config.json"), read("infinite_stage_config.json"),
                              read("tower_stage_config.json"));
        stages->StageWaveFromJson(
            {read("stage_wave_config.json"), read("stage_wave_c2.json"), read("tower_stage_wave.json")});
        stages->BatchFromJson(read("batch_group_config.json"), read("batch_factory_config.json"),
                              read("batch_trigger_land_config.json"), read("batch_land_factory_config.json"),
                              read("batch_trigger_parkour_config.json"),
                              read("batch_parkour_factory_config.json"));
        stages->VirusBatchFromJson(read("virus_batch_config.json"), read("virus_relation_config.json"));
        stages->BattleAIFromJson(read("ai_config.json"), read("virus_ai_config.json"));
        stages->LvAndRewardFromJson(read("stage_level_config.json"), read("stage_rewards.json"),
                                    read("infinite_rewards.json"));

        // Enemies softer than the sample's, so the pilot lives through several waves of hits and kills.
        BattleAttr softer;
        softer.SetDHpMAXP(kEnemyHpP);
        softer.SetDAtkP(kEnemyAtkP);
        for (auto& [id, wave] : stages->waveDic) {
            auto copy = std::make_shared<StageData::WaveConf>(*wave);
            copy->waveBattleAttr = softer;
            wave = copy;
        }

        layers = std::make_unique<BattleLayers>();
        engine::Random::InitRun(GetParam().seed);
        PilotOptions options;
        options.seed = static_cast<uint64_t>(static_cast<uint32_t>(GetParam().seed));
        pilot = std::make_shared<HeadlessPilot>(options);
        GameContext::Replace<IStageGameController>(std::static_pointer_cast<IStageGameController>(pilot));
        stage->onStateTraced.AddListener(
            [this](const StageStateTrace& t) { out << "state " << t.ToString() << '\n'; });
        pilot->SetStage(stage);
    }
    void TearDown() override {
        pilot->SetStage(nullptr);
        GameContext::Unregister<IStageGameController>();
        layers.reset();
        engine::Random::EndRun();
        StageSceneTest::TearDown();
    }

    static int64_t HpOf(const BattleUnit& unit) {
        int64_t hp = 0;
        for (const auto& part : unit.entities())
            if (const BattleEntity* e = part.get()) hp += e->hp;
        return hp;
    }

    void Sample(int32_t frame) {
        const PlayerAircraft* fighter = data->currPlayer.get();
        int32_t enemies = 0;
        int64_t enemyHp = 0;
        if (BattleUnitManager* manager = stage->unitManager())
            for (const BattleUnit* unit : manager->curUnitList()) {
                if (unit == nullptr || static_cast<const void*>(unit) == static_cast<const void*>(fighter))
                    continue;
                ++enemies;
                enemyHp += HpOf(*unit);
            }
        int32_t drops = 0;
        for (const auto& [id, bundle] : data->battleIDBDic) drops += bundle.itemCount;
        out << 'f' << frame << " kills=" << data->enemyKilled << " enemies=" << enemies
            << " enemyHp=" << enemyHp << " fighterHp=" << (fighter != nullptr ? HpOf(*fighter) : 0)
            << " bullets=" << bulletUpdater->activeBulletCount()
            << " pickups=" << (stage->itemManager() != nullptr ? stage->itemManager()->itemCount() : 0)
            << " drops=" << drops << '\n';
    }

    void Settlement() {
        out << "settled " << (pilot->settled() ? (pilot->victory() ? "victory" : "defeat") : "no")
            << " count=" << battleModel->settleCount << " kills=" << data->enemyKilled
            << " wave=" << data->currWaveIndex << " revivals=" << pilot->revivalsTaken() << '\n';
        for (const auto& [id, bundle] : data->battleIDBDic)
            out << "drop " << id << " type=" << bundle.itemType << " x" << bundle.itemCount << '\n';
    }

    std::string Fly(const GoldenFlight& flight) {
        auto conf = stages->stageDic.contains(flight.stageId) ? stages->stageDic.at(flight.stageId)
                                                              : stages->towerStageDic.at(flight.stageId);
        const auto type = stages->stageDic.contains(flight.stageId) ? StageData::StageType::Normal
                                                                    : StageData::StageType::Tower;
        stage->SelectStage(conf, type);
        pilot->onEnterBattle = [this] { stage->LoadStage(nullptr); };
        pilot->EnterBattle();
        int32_t frame = 0;
        int32_t after = -1;
        for (; frame < flight.frames; ++frame) {
            pilot->Tick();
            Step();
            if (frame % kFramesPerLine == 0) Sample(frame);
            if (battleModel->settleCount > 0 && pilot->settled() && ++after > 10) break;
        }
        Sample(frame);
        Settlement();
        return out.str();
    }

    std::unique_ptr<BattleLayers> layers;
    std::shared_ptr<HeadlessPilot> pilot;
    std::ostringstream out;
};

std::string GoldenPath(const GoldenFlight& flight) {
    return battle_test::SourceDir() + "/tests/fixtures/battle_trace/" + flight.name + ".txt";
}

TEST_P(BattleTraceGoldenTest, TheFlightTracesAsItsGoldenFile) {
    const GoldenFlight& flight = GetParam();
    const std::string trace = Fly(flight);
    ASSERT_NE(trace.find("settled "), std::string::npos);
    const std::string path = GoldenPath(flight);
    if (std::getenv("ARCLANE_WRITE_GOLDEN") != nullptr) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        ASSERT_TRUE(file) << "cannot write " << path;
        file << trace;
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "no golden trace " << path
                      << " (ARCLANE_WRITE_GOLDEN=1 writes it; see the test's header)";
    std::stringstream golden;
    golden << file.rdbuf();
    // Line by line first, so a failure names the first line that differs rather than two whole files.
    std::istringstream want(golden.str()), got(trace);
    std::string w, g;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(want, w));
        const bool moreGot = static_cast<bool>(std::getline(got, g));
        ASSERT_EQ(moreGot, more) << path << ": the trace and the file end apart, at line " << line;
        if (!more) break;
        ASSERT_EQ(g, w) << path << " line " << line;
    }
    EXPECT_EQ(trace, golden.str());
}

INSTANTIATE_TEST_SUITE_P(SampleStages, BattleTraceGoldenTest, ::testing::ValuesIn(kFlights),
                         [](const ::testing::TestParamInfo<GoldenFlight>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
