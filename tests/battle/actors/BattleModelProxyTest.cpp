/*
 * Checks that BattleModelProxy picks up the config tables registered in GameContext and passes
 * their answers on unchanged. SetUp fills the tables, from short JSON strings and from content
 * files, and registers them before a test makes a proxy; TearDown clears the run scope so that
 * they do not carry over.
 */
#include <gtest/gtest.h>

#include "../core/BattleTestSupport.h"
#include "battle/actors/BattleModelProxy.h"
#include "engine/core/RunScope.h"
#include "foundation/GameContext.h"

namespace {

class BattleModelProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto stages = std::make_shared<StageConfig>();
        // The link runs backwards: stage 10001 names 10000 as its prevID, and so
        // NextStageConf(10000) gives 10001 while 10001 has no successor.
        stages->StageFromJson(R"({"array": [{"id": 10000, "prevID": 0, "waveId": [1]},
                                            {"id": 10001, "prevID": 10000, "waveId": [1]}]})",
                              R"({"array": []})", R"({"array": []})");
        stages->StageWaveFromJson({std::string(R"({"array": [{"id": 1}]})"), std::nullopt, std::nullopt});
        auto units = std::make_shared<BattleUnitConfig>();
        const std::string folder = battle_test::SourceDir() + "/content/Config_QUILLON/";
        units->FromJson(battle_test::ReadFile(folder + "entity_property.json"),
                        battle_test::ReadFile(folder + "entity_property_levels.json"));
        auto buffs = std::make_shared<BattleBuffConfig>();
        buffs->FromJson(R"({"array": [{"id": 5}]})");
        GameContext::Register<StageConfig>(stages);
        GameContext::Register<BattleUnitConfig>(units);
        GameContext::Register<BattleBuffConfig>(buffs);
        GameContext::Register<BaseConfig>(std::make_shared<BaseConfig>());
    }
    // The tables go with the test, and so does the shared proxy made from them: the next test's are its own.
    void TearDown() override { engine::RunScope::Clear(); }
};

TEST_F(BattleModelProxyTest, TheInstanceIsMadeOnceAndAnInstanceMadeDirectlyIsFilledToo) {
    BattleModelProxy& a = BattleModelProxy::Inst();
    EXPECT_EQ(&a, &BattleModelProxy::Inst());
    BattleModelProxy direct;
    // Comparing the pointers shows that the constructor took the registered tables themselves, not
    // copies, and that this holds without going through Inst.
    EXPECT_EQ(direct.stageConfig, GameContext::Retrieve<StageConfig>());
    EXPECT_EQ(direct.baseConfig, GameContext::Retrieve<BaseConfig>());
}

TEST_F(BattleModelProxyTest, LookupsForwardTheHoldersAnswersAndFailuresUnchanged) {
    BattleModelProxy proxy;
    ASSERT_NE(proxy.NextStageConf(10000), nullptr);
    EXPECT_EQ(proxy.NextStageConf(10000)->id, 10001);
    EXPECT_EQ(proxy.NextStageConf(10001), nullptr);
    EXPECT_NE(proxy.GetWaveConf(1), nullptr);
    // A miss looks different for each table: an unknown wave throws, an unknown buff gives null
    // and an unknown entity level gives a shared placeholder. Callers have to handle each in its
    // own way.
    EXPECT_THROW(proxy.GetWaveConf(99), std::exception);
    EXPECT_TRUE(BattleModelProxy::IsMainStage(10001));
    IBattleModelProxy& core = proxy;
    EXPECT_NE(core.GetBattleBuffDef(5), nullptr);
    EXPECT_EQ(core.GetBattleBuffDef(6), nullptr);
    const UnitData::EntityLevel& missing = core.GetEntityLevel(-5, 1, "Nobody");
    EXPECT_EQ(&missing, BattleUnitConfig::undefinedEntityLevel.get());
}

}  // namespace
