#pragma once

#include <functional>
#include <memory>
#include <string>

#include "config/FighterConfig.h"
#include "config/StageConfig.h"
#include "ui/framework/frame/ScreenInterfaces.h"

class IModelProxy;
class CommonModel;
class BattleModel;
class FighterModel;
class ProductModel;

// The hub's openers of queued screens and the start-up sequence that decides what waits over the level
// window after login: a new player at the first tutorial step goes straight into the tutorial battle;
// otherwise the idle reward, the seven-day login, the fighter poster and the rate-up offers are queued,
// each at most once a day, and last the offer to continue an unfinished battle. The game controller owns
// one and its operations of the same names forward here.
class PopScreenOpeners {
public:
    // The fighter the poster advertises.
    static constexpr int32_t kPosterFighterId = 4;

    // The models from the service locator.
    PopScreenOpeners();

    // What the sequence starts beyond the queue; the defaults are the stage controller's selection with
    // the game controller's battle entry, and the game controller's unfinished-battle check.
    std::function<void(const StageConfig::ConfPtr&)> enterTutorialBattle;
    std::function<void(const std::string& triggerScreenId, const std::string& curScreenId)>
        checkBattlingStage;
    // The clock that closes the rate-up offers; by default the player data's.
    std::function<int32_t()> nowUtcSec;

    // Queues the screen behind the trigger screen through the pop-up queue the UI front uses, else the
    // hub's own queue.
    void Queue(std::string_view screenId, std::shared_ptr<Ombrel::UIFramework::IScreenProperties> properties,
               const std::string& triggerScreenId, const std::string& curScreenId);

    void StartGameProgress();

    void OpenSevenDaysLoginView(const std::string& triggerScreenId, const std::string& curScreenId);
    void ShowFighterPosterView();
    void OpenFighterUpView(const std::string& triggerScreenId, const std::string& curScreenId,
                           const Veltrane::Data::FighterUpRecord& record);
    void ShowStageUnlockView(const StageConfig::ConfPtr& st, const std::string& triggerScreenId,
                             const std::string& curScreenId);
    void ShowPlayerUpgradeView(int32_t oldLv, int32_t newLv, const std::string& triggerScreenId,
                               const std::string& curScreenId);
    // The settlement's reward window when displayScene is not 0, else the level window's.
    void ShowAchieveRewardView(const std::string& triggerScreenId, const std::string& curScreenId,
                               int32_t displayScene);
    void CreateRateView(const std::string& triggerScreenId, const std::string& curScreenId);
    void ShowActivityTipsView(const std::string& triggerScreenId, const std::string& curScreenId);

private:
    // Fills the record through the screen binder, with the frame's current window.
    static void Bind(Ombrel::UIFramework::WindowProperties& properties);
    bool PoppedToday(std::string_view screenId) const;
    void RecordPopped(std::string_view screenId) const;
    StageConfig::ConfPtr SelectedMainStage() const;

    std::shared_ptr<IModelProxy> userDataProxy;
    std::shared_ptr<CommonModel> commonModel;
    std::shared_ptr<BattleModel> battleModel;
    std::shared_ptr<FighterModel> fighterModel;
    std::shared_ptr<ProductModel> productModel;
    std::shared_ptr<StageConfig> stageConfig;
};
