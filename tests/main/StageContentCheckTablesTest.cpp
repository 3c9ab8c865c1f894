// The program's stage-content check over small tables: it names the stage and the template of every unit
// a stage may pool that the battle unit set or the content lacks, an endless stage's equipment units too.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/EquipConfig.h"
#include "config/StageConfig.h"
#include "main/StageContentCheck.h"

namespace {

constexpr const char* kEmpty = R"({"array": []})";

// Stage 10001 flies wave 11, whose batch group draws the scout or, with another weight, the heavy; its map
// places a turret. Endless stage 80001 flies wave 11 in its first segment and wave 12 (no batches) in its
// loop segment. The main gun hands over its fighter units in any endless battle.
struct Tables {
    Tables() {
        stages.StageFromJson(R"({"array": [{"id": 10001, "waveId": [11]}]})",
                             R"({"array": [{"id": 80001, "segments": [{"id": 1, "waveIds": [11]},
                                                                     {"id": 2, "waveIds": [12], "type": 1}]}]})",
                             kEmpty);
        stages.StageWaveFromJson({std::string(R"({"array": [
            {"id": 11, "batchTrigger": [{"time": 0, "weightGroup": 1, "groupID": 1}],
             "batchTriggerWeight": [{"group": 1, "weight": 100}]},
            {"id": 12}]})")});
        stages.BatchFromJson(
            R"({"array": [{"id": 1, "batchIDs": [1], "weight": 3}, {"id": 1, "batchIDs": [2], "weight": 1}]})",
            R"({"array": [{"id": 1, "unitName": "scout"}, {"id": 2, "unitName": "heavy"}]})",
            R"({"array": [{"ownerStage": 10001, "mapTile": "tile_a", "weightGroup": 1, "batchIDs": [7]}]})",
            R"({"array": [{"id": 7, "unitName": "turret"}]})", kEmpty, kEmpty);
        equip.FromJson(R"({"array": [{"id": 101, "compType": 1, "unitRes": [
                           {"fighterId": 1, "unitNames": ["player01_gun_main"]},
                           {"fighterId": 2, "unitNames": ["player02_gun_main"]}]}]})",
                       kEmpty, kEmpty, kEmpty, kEmpty, kEmpty);
    }
    StageConfig stages;
    Veltrane::Data::EquipConfig equip;
};

// The lookups of a unit set and a content catalog holding the given names.
arclane::StageContentLookup Holding(std::set<std::string> listed, std::set<std::string> templates) {
    arclane::StageContentLookup lookup;
    lookup.unitSetLists = [listed](const std::string& name) { return listed.contains(name); };
    lookup.contentHas = [templates](const std::string& address) {
        return templates.contains(address.substr(std::string("BattleUnits/").size()));
    };
    return lookup;
}

TEST(StageContentCheckTables, EveryMissingTemplateIsNamedWithItsStage) {
    const Tables tables;
    const std::set<std::string> all{"scout", "heavy", "turret", "player01_gun_main", "player02_gun_main"};
    struct Case {
        const char* name;
        std::set<std::string> listed;
        std::set<std::string> templates;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"everything there", all, all, {}},
        {"a batch the group draws less often",
         {"scout", "turret", "player01_gun_main", "player02_gun_main"},
         all,
         {"stage content: stage 10001 may pool the unit template heavy, which the battle unit set does not list",
          "stage content: stage 80001 segment 1 may pool the unit template heavy, which the battle unit set "
          "does not list"}},
        {"an equipment unit without its template",
         all,
         {"scout", "heavy", "turret", "player01_gun_main"},
         {"stage content: stage 80001 segment 1 may pool the unit template player02_gun_main, but no asset "
          "has the address BattleUnits/player02_gun_main",
          "stage content: stage 80001 segment 2 may pool the unit template player02_gun_main, but no asset "
          "has the address BattleUnits/player02_gun_main"}},
        {"a ground unit", {"scout", "heavy", "player01_gun_main", "player02_gun_main"}, all,
         {"stage content: stage 10001 may pool the unit template turret, which the battle unit set does not "
          "list"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const arclane::StageContentReport report =
            arclane::CheckStageContent(tables.stages, &tables.equip, Holding(c.listed, c.templates));
        EXPECT_EQ(report.stagesChecked, 3);  // stage 10001 and both segments of stage 80001
        EXPECT_EQ(report.errors, c.errors);
    }
}

TEST(StageContentCheckTables, AWaveTheTablesLackIsNamed) {
    Tables tables;
    tables.stages.StageFromJson(R"({"array": [{"id": 10001, "waveId": [11, 99]}]})", kEmpty, kEmpty);
    const arclane::StageContentReport report =
        arclane::CheckStageContent(tables.stages, nullptr, Holding({"scout", "heavy", "turret"},
                                                                   {"scout", "heavy", "turret"}));
    EXPECT_EQ(report.stagesChecked, 1);
    EXPECT_EQ(report.errors,
              std::vector<std::string>{"stage content: stage 10001 names the wave 99, which the wave tables lack"});
}

}  // namespace
