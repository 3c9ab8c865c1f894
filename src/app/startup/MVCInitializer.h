#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ModelRef.h"
#include "engine/routine/Routine.h"

class DataInitializer;
class ModelData;
class CommonModel;
class BattleModel;
class ProductModel;
class SevenDaysLoginModel;
class DailyMissionModel;
class AbstractModelProxy;
class FighterModel;
class TalentModel;
class EquipModel;
class GemModel;
class CombatPowerModel;
class RankListModel;

// Everything that holds the game's data for the run, made and registered in a fixed order in two
// halves: Setup in the first scene (the table holders, the early records, the common model, the model
// proxy and the models, none initialised), Init in the main scene (the script host and the scripts'
// models, every configuration table, the remaining records, the game-server client, the model proxy and
// the models initialised, the scripts' "LuaInit"). Every later step may use what the earlier ones made.
//
// A failure of the second half (a script table missing, a script error, a table load that failed) ends
// it: the step and the reason are logged and handed to the failure action, which shows the start-up error
// dialog; nothing after that step runs.
class MVCInitializer {
public:
    static void Setup();
    // The second half; the instance must have been set up.
    static engine::Routine Init();

    static MVCInitializer* impl();
    // Forgets the instance and unregisters what it made, so that a new run in the same process starts from
    // nothing (tests, a restart). Nothing depends on it to be freed: the models do not own one another.
    static void Reset();

    std::shared_ptr<DataInitializer> dataInitializer;
    std::shared_ptr<ModelData> modelData;
    // The models and the proxy belong to their registrations in the service locator; these only reach
    // them, so a run that ends without Reset leaves nothing that keeps itself alive.
    ModelRef<CommonModel> commonModel;
    // The offline set's LocalModelProxy, or the server-backed set's proxy.
    ModelRef<AbstractModelProxy> modelProxy;
    ModelRef<BattleModel> battleModel;
    ModelRef<ProductModel> productModel;
    ModelRef<SevenDaysLoginModel> sevenDaysLoginModel;
    ModelRef<DailyMissionModel> dailyMissionModel;
    ModelRef<FighterModel> fighterModel;
    ModelRef<TalentModel> talentModel;
    ModelRef<EquipModel> equipModel;
    ModelRef<GemModel> gemModel;
    ModelRef<CombatPowerModel> combatPowerModel;
    ModelRef<RankListModel> rankListModel;

    // The model keys the scripts registered.
    std::vector<std::string> scriptModels;
    // The steps in the order they ran ("Setup: ...", "Init: ..."), for the console and tests.
    std::vector<std::string> steps;
    bool initFinished = false;
    bool initFailed = false;
    std::string failedStep;
    std::string failure;

private:
    void Step(const std::string& name);
    void Fail(const std::string& step, const std::string& reason);
    engine::Routine RunInit();
};
