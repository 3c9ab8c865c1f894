#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    // Forgets the instance and unregisters what it made (tests, a new run).
    static void Reset();

    std::shared_ptr<DataInitializer> dataInitializer;
    std::shared_ptr<ModelData> modelData;
    std::shared_ptr<CommonModel> commonModel;
    // The offline set's LocalModelProxy, or the server-backed set's proxy.
    std::shared_ptr<AbstractModelProxy> modelProxy;
    std::shared_ptr<BattleModel> battleModel;
    std::shared_ptr<ProductModel> productModel;
    std::shared_ptr<SevenDaysLoginModel> sevenDaysLoginModel;
    std::shared_ptr<DailyMissionModel> dailyMissionModel;
    std::shared_ptr<FighterModel> fighterModel;
    std::shared_ptr<TalentModel> talentModel;
    std::shared_ptr<EquipModel> equipModel;
    std::shared_ptr<GemModel> gemModel;
    std::shared_ptr<CombatPowerModel> combatPowerModel;
    std::shared_ptr<RankListModel> rankListModel;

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
