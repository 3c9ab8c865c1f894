#pragma once

#include <any>
#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/EquipData.h"
#include "config/ItemBundle.h"
#include "config/ItemViewInfo.h"
#include "engine/core/Component.h"
#include "engine/core/RunScope.h"
#include "engine/routine/Routine.h"
#include "foundation/FoundationTypes.h"
#include "foundation/GlobalEventDetector.h"
#include "foundation/NotificationEvents.h"
#include "foundation/ReflectionMapper.h"
#include "stage/IGameController.h"
#include "ui/framework/frame/IActivityController.h"
#include "ui/framework/frame/ICombatPowerController.h"
#include "ui/framework/frame/IGuideManager.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/IEquipPanelHub.h"
#include "ui/framework/frame/IFighterPanelHub.h"
#include "ui/framework/frame/IGemScreensHub.h"
#include "ui/framework/frame/ILevelWindowHub.h"

#ifndef ARCLANE_DEVELOPER_BUILD
#define ARCLANE_DEVELOPER_BUILD 0
#endif

enum class EnergyAcquireWay : int32_t;
class BattleMapData;
class IModelProxy;
class HubScreenOpeners;
class PopScreenOpeners;
class PreviewGenerator;
namespace Common {
class CameraCullingFixer;
}
namespace UnitData {
struct FighterEntity;
}
namespace GemData {
class GemEntity;
class GemGroupEntity;
}  // namespace GemData
class BaseConfig;
class StageConfig;
class ActivityConfig;
class OtherConfig;
namespace Veltrane::Data {
class EquipConfig;
class OpenChestConfig;
}  // namespace Veltrane::Data
class FighterModel;
class ProductModel;
class BattleModel;
class CommonModel;
class EquipModel;
class GemModel;
class IFighterShowController;
class IHubClock;
class IHubPlatform;
class ITugController;
class IHubStage;
namespace QVConfig {
class GemConfig;
}
namespace Veltrane::BattleCore {
class ChangeNavigationByEvent;
}
namespace Veltrane::Data {
class BattleData;
struct FighterUpRecord;
}  // namespace Veltrane::Data

// The out-of-battle hub: the one-second tick (play time, energy recovery, the tick broadcasts), the day
// change, pause and resume, the energy countdown and purchase, badge events from data changes, the
// settings, sounds by table id, and entering and leaving battles. It is the stage's game controller and
// the screens' hub controller; every public operation is open to the scripts. Main thread only.
class GameController : public engine::MonoBehaviour,
                       public IStageGameController,
                       public IHubGameController,
                       public ILevelWindowHub,
                       public IEquipPanelHub,
                       public IFighterPanelHub,
                       public IGemScreensHub {
    ENGINE_COMPONENT_DECLARED(GameController)
public:
    // The cached instance, else the first in the loaded scenes, else one made on a new persistent object
    // named "[GameController]".
    static GameController* Instance();

    GameController();
    ~GameController() override;

    // -- injected --
    std::shared_ptr<IModelProxy> userDataProxy;
    std::shared_ptr<BaseConfig> baseConfig;
    std::shared_ptr<Veltrane::Data::EquipConfig> equipConfig;
    std::shared_ptr<StageConfig> stageConfig;
    std::shared_ptr<ActivityConfig> activityConfig;
    std::shared_ptr<QVConfig::GemConfig> gemConfig;
    std::shared_ptr<Veltrane::Data::OpenChestConfig> openChestConfig;
    std::shared_ptr<OtherConfig> otherConfig;
    std::shared_ptr<FighterModel> fighterModel;
    std::shared_ptr<ProductModel> productModel;
    std::shared_ptr<BattleModel> battleModel;
    std::shared_ptr<CommonModel> commonModel;
    std::shared_ptr<EquipModel> equipModel;
    std::shared_ptr<GemModel> gemModel;
    static void DeclareInjection(InjectionTable<GameController>& t);

    // -- authored references --
    engine::Ptr<PreviewGenerator> m_PreviewGenerator;
    engine::Ptr<BattleMapData> defaultMapData;
    // The hangar's preview battle; when unset at initialisation, the one registered in the service locator.
    std::shared_ptr<IFighterShowController> m_FighterShowController;
    engine::Ptr<Common::CameraCullingFixer> cullingFixer;
    PreviewGenerator* previewGenerator() const override;
    PreviewGenerator* equipPanelPreview() override { return previewGenerator(); }
    IFighterShowController* fighterShowController() const { return m_FighterShowController.get(); }
    PreviewGenerator* fighterPreview() override { return previewGenerator(); }
    // The hangar's preview battle, once a loaded scene holds it.
    FighterShowController* fighterShow() override;

    // -- events --
    Veltrane::BattleCore::ViewBadgeStateEvent onViewBadgeStageChangedEvent;
    Veltrane::BattleCore::EnergyEvent onEnergyRcvrTimeUpdateEvent;
    Veltrane::BattleCore::StringEvent refreshLoadingTextEvent;
    engine::Event<> onChangeLanguage;

    // -- life and tick --
    engine::Routine InitAsync();
    bool initFinished() const { return initFinished_; }
    void StartGame();
    // The start-up pop-up sequence (the pop-up openers' own).
    void StartGameProgress();
    // The queued pop-ups, each waiting behind its trigger screen; forwarded to the pop-up openers.
    void OpenSevenDaysLoginView(const std::string& triggerScreenId, const std::string& curScreenId);
    void ShowFighterPosterView();
    void OpenFighterUpView(const std::string& triggerScreenId, const std::string& curScreenId,
                           const Veltrane::Data::FighterUpRecord& record);
    void ShowPlayerUpgradeView(int32_t oldLv, int32_t newLv, const std::string& triggerScreenId,
                               const std::string& curScreenId) override;
    void ShowAchieveRewardView(const std::string& triggerScreenId, const std::string& curScreenId,
                               int32_t displayScene) override;
    void CreateRateView(const std::string& triggerScreenId, const std::string& curScreenId);
    void ShowActivityTipsView(const std::string& triggerScreenId, const std::string& curScreenId);
    void LocalDayChanged(int32_t days);
    void OnAppResume();
    void OnAppPauseOrQuit();
    int32_t SessionSec() const { return sessionSec; }
    Veltrane::Data::BattleData* battleData() const;

    // -- energy --
    int32_t GetEnergyRcvrRemaining() const { return energyRcvrRemaining; }
    void AddFreeEnergy(bool isSuccess);
    // Handed to the energy-purchase window: buy with diamonds, or watch a video for free energy.
    void DiamondBuyEnergy();
    bool ShowVideoByFreeEnergy();

    // -- settings --
    void SetMusicState(bool on) override;
    bool GetMusicState() override;
    void SetSoundState(bool on) override;
    bool GetSoundState() override;
    void SetShakeState(bool on) override;
    bool GetShakeState() override;
    void SetShowDmgState(bool on) override;
    bool GetShowDmgState() override;
    void SetLanguage(const std::string& code) override;
    std::string GetLanguage() override;

    // -- sounds by sound-table id --
    void PlaySound(int32_t id) override;
    void PreLoadSound(int32_t id) override;

    // -- notices --
    void ShowSyncTimeView();
    void OnUserDataVerifyNotCorrect();

    // -- battle entry and return --
    void EnterBattle() override;
    void ActiveCameraCulling(bool isOn) override;
    void ReturnFromSettleView() override;
    void RestartFromSettleView() override;
    void ApplyDefaultLightingSetting();
    void EnterWorldBossBattle();
    void ShowSweepView(int32_t activityId) override;
    void LoadPiggyBankInfo();
    void CheckAndShowMaxItemWarning(std::function<void()> processAction);
    void EnterTugScene() override;
    void ExitTugScene() override;
    // Handed to the continue-battle window: selects the unfinished battle's stage by its kind and enters.
    void ContinueUnfinishedBattle();
    // Queues the continue-battle window behind the trigger screen when a valid unfinished battle remains.
    void CheckBattlingStage(const std::string& triggerScreenId, const std::string& curScreenId);

    // -- the player data's and the stage's game controller --
    void OnViewBadgeStageChanged(int32_t viewBadgeFlags) override;
    void ShowTipsText(const std::string& key) override;
    void ShowTipsText(const std::string& key, const std::vector<std::any>& args) override;
    void ShowRewardWindowByViewInfos(const std::vector<QVConfig::ItemViewInfo>& infos,
                                     int32_t source) override;
    void HandleGuideForSettleBattle(IBattleData& data) override;
    void ShowBattleEquipView() override;
    void ShowBattleShopView() override;
    void ShowBattleRevivalView(bool flag, float revivalHpPct) override;
    void ShowBattleSkillDoubleView(int32_t doubleCardId, SkillPtr doubleSkill) override;
    void ShowBattleSkillView(RewardSource source) override;
    void ShowBattleVictoryView(const std::vector<QVConfig::ItemDropBundle>& stageRewardItems) override;
    void ShowBattleFailedView() override;
    void ShowBattleView() override;
    void ShowRateWindow(int32_t battleWinStageId, int32_t newUnlockStageID,
                        const std::string& triggerScreenId, const std::string& curScreenId) override;
    void ShowStageUnlockView(const StageData::Conf& stage, const std::string& triggerScreenId,
                             const std::string& curScreenId) override;

    // -- the screens' hub controller --
    void HandleStarPlusBtnClick() override;
    void HandleDiamondPlusBtnClick() override;
    void HandleEnergyPlusBtnClick() override;
    void HandleSettingBtnClick() override;
    void HandleMailBtnClick() override;
    void HandleNavigateTabValueChanged(int32_t index) override;
    bool ChangeNavigationBarState(bool infoVisible, bool navVisible) override;
    void ShowBackdoorView() override;
    // Whether this build carries the developer console: off in release builds, where the console window
    // never opens and no command line runs. Tests switch it.
    static inline bool developerConsole = ARCLANE_DEVELOPER_BUILD != 0;
    // The developer console's command line; true when the command ran and the success tip was shown.
    bool ExecuteBackdoorCmd(const std::string& cmdStr);
    void ShowRewardWindow(const std::vector<QVConfig::ItemDropBundle>& itemDropBundles,
                          GetRewardSource getRewardSource) override;
    void OpenNavigate();
    Veltrane::BattleCore::ViewBadgeStateEvent& onViewBadgeStageChanged() override {
        return onViewBadgeStageChangedEvent;
    }
    Veltrane::BattleCore::EnergyEvent& onEnergyRcvrTimeUpdate() override {
        return onEnergyRcvrTimeUpdateEvent;
    }
    Veltrane::BattleCore::NavigateViewStateEvent* onNavigateViewStateChanged() override;
    Veltrane::BattleCore::ChangeNavigationByEvent& changeNavigationByEvent() override;

    // -- the other screen openers --
    void HandleEquipComposeBtnClick() override;
    void HandleFighterUpgradeBtnClick(int32_t selectedFid);
    void OpenDailyGiftView();
    void OpenLuckyLotteryView();
    void OpenDailyMissionView();
    void ShowActivityView();
    void ShowBuyActivityCountView(int32_t activityId);
    void OpenResetFighterWindow(const std::shared_ptr<UnitData::FighterEntity>& fighterEntity,
                                std::function<void()> confirmAction);
    void OpenChatView();
    void ShowRankingListView();
    void ShowGemGroupView(std::shared_ptr<GemData::GemGroupEntity> gemGroupEntity) override;
    void ShowGemDetailView(std::shared_ptr<GemData::GemEntity> gemEntity,
                           std::shared_ptr<GemData::GemGroupEntity> groupEntity) override;
    void ShowGemMergeView() override;
    void OpenExitGameView(bool isForce);
    void ShowBattleEquipDetailWindow(const QVConfig::EquipData::CompEntity& compEntity);
    void ShowRewardWindow(const QVConfig::ItemDropBundle& itemDropBundle, GetRewardSource getRewardSource);
    void ShowRewardWindow(const std::vector<QVConfig::ItemBundle>& itemBundles,
                          GetRewardSource getRewardSource);
    void ShowNotEnoughTipsByItemType(int32_t itemType);
    void ShowCombatPowerView(int32_t startPower, int32_t increasePower);
    void ShowDialogView(const DialogViewParamDef& def);
    void ShowDialogView(const std::string& content, const std::string& title,
                        std::function<void()> confirmCallback, std::function<void()> cancelCallback,
                        bool needCancel, std::vector<QVConfig::ItemViewInfo> cellList);
    void ShowLoading(LoadingCloseType closeType, std::function<void()> closeAction);
    void HideLoading();

    // Forgets the cached instance and the hub's registrations (tests, a new run).
    static void ResetInstance();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnUpdate();
    void OnTick();
    void UpdatePowerRcvrTimeDisplay();
    void OnEnergyGot(EnergyAcquireWay way);
    void OnCoreDataChanged(int32_t flag);
    void OnTalentDataChanged(int32_t talentSkillId);
    void OnActorDataChanged(int32_t flag);
    void OnEquipDataChanged(int32_t flag);
    void OnItemDataChanged(int32_t itemChangeFlag);
    void UpdateForEquipCompose();
    void LoadStage();
    void OnStageResourceLoadFinished();
    void OnTugSceneLoadFinished(bool success);

    void OnEnterBattleResponded(int32_t stageId, bool success);
    void TrackUsedEquip();
    // The hub's own screens: the level window, the activity window, and the continue-battle offer queued
    // behind a trigger screen.
    void OpenLevelWindow();
    void OpenActivityWindow();
    void QueueContinueBattle(const std::string& triggerScreenId, const std::string& curScreenId);
    // Through the pop-up openers' queue.
    void QueuePopScreen(const std::string& screenId,
                        std::shared_ptr<Ombrel::UIFramework::IScreenProperties> properties,
                        const std::string& triggerScreenId, const std::string& curScreenId);
    GlobalEventDetector::Action UpdateAction();
    // Adds or removes the hub's registrations with the event detector, the clock and the model proxy.
    void SetListening(bool on);

    // The seams registered in the service locator; none when not registered.
    IHubClock* clock() const;
    IHubPlatform* platform() const;
    // The registered stage seam, else the stage controller's.
    IHubStage& stage();
    // The registered box-transport seam, else the tug controller's.
    ITugController& tug();
    // The clock's UTC seconds, else the player data's clock.
    int32_t NowUtcSec() const;
    // Paused or resumed by an ad or a native pop-up.
    bool PausedByPlatform() const;

    // Hands the hub's own actions to the openers, once.
    void SetUpOpeners();
    // The pop-up openers, made on first use (they take the models the start-up registered) with the hub's
    // stage, battle entry, unfinished-battle check and clock.
    PopScreenOpeners& popOpeners();

    // The screen openers (GameControllerImpl.h), which users of the controller need not see.
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<IHubStage> stage_;
    std::shared_ptr<ITugController> tug_;

    int32_t energyLimit = 0;
    int32_t energyRcvrInterval = 0;
    int32_t lastEnergyRcvrSec = 0;
    int32_t energyRcvrRemaining = 0;
    float deltaTime = 0.0f;
    int32_t sessionSec = 0;
    bool initFinished_ = false;

    static inline engine::Ptr<GameController> instance_;
    static const engine::RunScope::Entry runScope_;

    BOOST_DESCRIBE_CLASS(GameController, (engine::MonoBehaviour),
                         (m_PreviewGenerator, defaultMapData, cullingFixer), (), ())
};
