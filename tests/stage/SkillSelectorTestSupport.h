#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "config/BattleConfig.h"
#include "data/UserEquippedData.h"
#include "engine/core/Random.h"
#include "foundation/GameContext.h"
#include "stage/BattleData.h"
#include "support/EngineFixture.h"

namespace stage_test {

// A JSON array of the given texts.
inline std::string JsonArray(std::initializer_list<std::string> items) {
    std::string text = "[";
    bool first = true;
    for (const std::string& item : items) {
        if (!first) text += ",";
        text += item;
        first = false;
    }
    return text + "]";
}

// Rows of a table text: {"array": [rows...]}.
inline std::string Table(std::initializer_list<std::string> rows) {
    return "{\"array\": " + JsonArray(rows) + "}";
}

// A card row of the kind, open to every fighter, with the components it needs (-1: any).
inline std::string CardRow(int32_t id, int32_t kindId, const std::string& more = "",
                           const std::string& equips = "[-1]", int32_t skillGroup = 0,
                           const std::string& fighters = "[-1]") {
    return "{\"id\": " + std::to_string(id) + ", \"kindId\": " + std::to_string(kindId) +
           ", \"skillGroup\": " + std::to_string(skillGroup) + ", \"canUseEquipIds\": " + equips +
           ", \"canUseFighterIds\": " + fighters + (more.empty() ? "" : ", " + more) + "}";
}

// A battle table of its own in the service locator and a battle record that reads it; the engine's
// generator is seeded so every draw repeats.
class SkillSelectorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::InitState(20261228);
        battleConfig = std::make_shared<BattleConfig>();
        GameContext::Register<BattleConfig>(battleConfig);
        data = std::make_unique<BattleData>(BattleData::PartFactories{});
        data->ResolveInjectedMembers();
        data->currSkillPoolId = 1;
        Loadout().fighterId = 1;
        Loadout().equipCompIds = {101};
    }
    void TearDown() override {
        data.reset();
        GameContext::Unregister<BattleConfig>();
        EngineTest::TearDown();
    }

    void LoadSkills(const std::string& defs, const std::string& pools, const std::string& costs = Table({})) {
        battleConfig->SkillConfFromJson(defs, pools, costs, Table({}));
    }

    // A new empty battle table in place of the old one.
    void ResetTables() {
        battleConfig = std::make_shared<BattleConfig>();
        GameContext::Replace<BattleConfig>(battleConfig);
        data->battleConfig = battleConfig;
    }

    UserEquippedData& Loadout() { return data->usedEquipData; }
    void SetLevel(int32_t level) { data->SetCurrLevel(level); }

    std::shared_ptr<BattleConfig> battleConfig;
    std::unique_ptr<BattleData> data;
};

}  // namespace stage_test
