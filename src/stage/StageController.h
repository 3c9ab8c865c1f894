#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/BattleUnitEvents.h"
#include "battle/core/InternalSkillData.h"
#include "config/BattleAttr.h"
#include "config/ConfigEvents.h"
#include "config/EquipData.h"
#include "config/SpecialAttr.h"
#include "config/StageConfig.h"
#include "config/StageData.h"
#include "engine/core/Object.h"
#include "engine/core/RunScope.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "foundation/NotificationEvents.h"
#include "stage/BattleFailedReason.h"
#include "stage/IBattleSkillSelector.h"
#include "stage/IScriptTable.h"
#include "stage/StageControllerBase.h"

namespace Common {
class IProgressCollection;
}

class BaseConfig;
class BatchFactory;
class FlyingAttitudeManager;
class IActorAttitudeManager;
class IBattleActorModel;
class IFlyingAttitudeManager;
class IBattleCommonModel;
class IBattleFighterModel;
class IBattleModelProxySide;
class IBattleStageModel;
class IBattleAnalytics;
class IBattleSceneLoading;
class IStageGameController;
class IStageUIFrame;
class IViewBinder;
class LandUnitFactory;
class OtherConfig;
class ParkourUnitFactory;
struct BattleParkourDoneParam;
struct BattleScreenBinding;
struct UltimateSkillData;

// The one concrete stage component: it runs every battle of the game and lives in the main scene for the
// whole run. Start-up sets its framework and base resources up once; the game controller selects, loads,
// clears, restarts and sweeps stages; the battle screens get its events and actions through the screen
// binding; the engine calls its per-frame update, which steps the battle's managers, the stage state machine
// and the wave spawners. Main thread only.
class StageController : public StageControllerBase {
    ENGINE_COMPONENT_DECLARED(StageController)
public:
    using StageState = ::StageState;
    using FailedReason = Veltrane::Data::BattleFailedReason;
    using CleanItemsReason = ::CleanItemsReason;
    using SkillPtr = IBattleSkillSelector::SkillPtr;
    using SkillDic = IBattleSkillSelector::SkillDic;
    using CompEntity = QVConfig::EquipData::CompEntity;

    // Seconds of unscaled time before a level-up choice opens, when the scene sets none.
    static constexpr float kDefaultPrepareSkillDur = 0.5f;

    StageController();
    ~StageController() override;

    // The current instance; none before the first is made.
    static StageController* Instance() { return ins.get(); }
    // Why the current battle could not be flown (its load failed, it was never settled); empty when it
    // could.
    const std::string& loadFailure() const;

    // ---- authored scene references ----
    int32_t m_Id = 0;
    engine::Ptr<BackgroundManager> bgM;
    engine::Ptr<EffectManager> effectM;
    engine::Ptr<ItemManager> itemM;
    engine::Ptr<BulletManager> bulletM;
    engine::Ptr<BattleUnitManager> unitM;
    engine::Ptr<EmittingUpdater> emittingUpdater;
    engine::Ptr<BulletUpdater> bulletUpdater;
    float tileRootPosy = -10.0f;
    engine::Ptr<engine::Camera> stageCamera;

    // ---- set at framework set-up ----
    engine::Ptr<BattleViewportController> vpController_;
    engine::Ptr<EffectPool> effectPool_;
    engine::Ptr<BulletPool> bulletPool_;
    engine::Ptr<ItemPool> itemPool_;
    engine::Ptr<BattleUnitPool> unitPool_;
    std::unique_ptr<UnitPathManager> pathManager_;

    // ---- per stage ----
    bool playerInited = false;
    bool actorInited = false;
    std::shared_ptr<LandUnitFactory> landUnitFactory;
    std::unique_ptr<BatchFactory> batchFactory;
    std::shared_ptr<ParkourUnitFactory> parkourUnitFactory;
    bool isFirstWave = true;
    bool bgScrollFinished = true;
    std::shared_ptr<FlyingAttitudeManager> flyAttitudeMgr;
    bool isEnterBattleEvent = false;
    SpecialAttr cleanItemsSpecialAttr;
    // Set by the game controller; called once when loading ends.
    std::function<void()> StageResourceLoadFinished;

    // ---- events (listeners: the battle screens through the screen binding, the factories, scripts) ----
    BattleEvents::HPChangedEvent onBattleEntityHPChanged;
    BattleEvents::DamageDodgedEvent onBattleEntityDamageDodged;
    BattleEvents::FuryTimeEvent onBattleUnitFuryTimeChanged;
    Veltrane::BattleCore::IntEvent battleInit;          // stage id
    Veltrane::BattleCore::IntEvent battleEvent;         // 1 started, 2 ready, 0 entering
    Veltrane::BattleCore::BoolEvent playerRunaway;      // slow motion on or off
    Veltrane::BattleCore::BattleWaveEvent waveInfo;     // wave entered or offered
    Veltrane::BattleCore::BattleIntEvent waveFinished;  // stage id, wave id
    Veltrane::BattleCore::BattleUnitEvent showInfo;     // a unit to present
    Veltrane::BattleCore::BattleIntEvent playerReward;  // stage id, skill id
    Veltrane::BattleCore::BattleIntEvent playerOver;    // stage id, wave id (0 without)
    Veltrane::BattleCore::IntEvent playerVictory;       // stage id

    bool waveFinishTiming = false;
    float prepareSkillTimer = 0.0f;
    float prepareSkillDur = kDefaultPrepareSkillDur;  // authored
    engine::Vector3 debugActorStartPos;
    engine::Vector3 debugMapStartPos;

    // ---- injected services ----
    std::shared_ptr<BaseConfig> baseConfig;
    std::shared_ptr<OtherConfig> otherConfig;
    std::shared_ptr<IBattleModelProxySide> modelProxy;
    std::shared_ptr<IBattleStageModel> battleModel;
    std::shared_ptr<IBattleFighterModel> fighterModel;
    std::shared_ptr<IBattleCommonModel> commonModel;
    std::shared_ptr<IBattleActorModel> actorModel;
    std::shared_ptr<StageConfig> stageConf;

    // ---- read-only properties over the battle data ----
    StageData::StageType currStageType() const;
    int32_t currStageId() const;
    StageConfig::ConfPtr currStageConf() const;
    StageConfig::InfiniteConfPtr currInfStageConf() const;
    const std::vector<WaveConf>& currWaves() const;
    MapSettings currMapSettings() const;
    StageData::WaveFinishWay currWaveFinishWay() const;
    float currWaveTimeLimit() const;
    float currWaveDuration() const;
    float waveElapsedTime() const;
    void SetWaveElapsedTime(float value);
    float waveFinishDelayTimer() const;
    void SetWaveFinishDelayTimer(float value);
    bool IsNormalStage() const;
    bool IsTowerStage() const;
    bool IsInfiniteStage() const;
    bool IsWorldBossStage() const;
    bool IsGuideStage() const override;
    // The screen seams registered in the service locator; none without one.
    IStageUIFrame* uiFrame() const;
    IViewBinder* viewBinder() const;
    IBattleSceneLoading* sceneLoading() const;
    // The battle's analytics (the battle data's); none without one.
    IBattleAnalytics* analytics() const;

    // ---- the scene references as the base reads them ----
    int32_t id() const override { return m_Id; }
    EffectPool* effectPool() const override { return effectPool_.get(); }
    BulletPool* bulletPool() const override { return bulletPool_.get(); }
    ItemPool* itemPool() const override { return itemPool_.get(); }
    BattleUnitPool* unitPool() const override { return unitPool_.get(); }
    UnitPathManager* pathManager() const override { return pathManager_.get(); }
    BattleUnitManager* unitManager() const override { return unitM.get(); }
    BackgroundManager* bgManager() const override { return bgM.get(); }
    BattleViewportController* vpController() const override { return vpController_.get(); }
    void SetVpController(BattleViewportController* value) override;
    void SetEffectPool(EffectPool* value) override;
    void SetBulletPool(BulletPool* value) override;
    void SetItemPool(ItemPool* value) override;
    void SetUnitPool(BattleUnitPool* value) override;
    void SetPathManager(std::unique_ptr<UnitPathManager> value) override;
    ItemManager* itemManager() const override { return itemM.get(); }
    EffectManager* effectManager() const override { return effectM.get(); }
    BulletManager* bulletManager() const override { return bulletM.get(); }
    EmittingUpdater* mEmittingUpdater() const override { return emittingUpdater.get(); }
    BulletUpdater* mBulletUpdater() const override { return bulletUpdater.get(); }
    engine::Camera* mainCamera() const override { return stageCamera.get(); }
    float bgMapPosy() const override { return tileRootPosy; }

    // ================= entry and set-up =================
    // The base's wiring, the attitude manager, and the viewport's slow motion forwarded as playerRunaway.
    void InitFramework() override;
    // Runs the resource loader's base resources to their end.
    engine::Routine InitBaseResources(Common::IProgressCollection* progressColl);
    void SelectStage(StageConfig::ConfPtr aTmpl, StageData::StageType stageType);
    // An endless stage.
    void SelectStage(StageConfig::InfiniteConfPtr aTmpl);
    // prevBattlingData: the resumable record of an unfinished battle, or none.
    void LoadStage(const BattlingRecord* prevBattlingData);
    void ClearStage();
    void RestartStage();
    void SweepStage(int32_t activityId, int32_t selectedId);
    void Clear() override;
    void NextSegment();
    // False, after the red line, when the pool has no template of the model's unit name.
    bool CreatePlayerAircraft();
    bool CreateActor();
    void ResetParkour();

    // What the battle screens are handed: the controller's events and actions, the battle, its data and
    // camera. Bound while a battle is set up; Clear removes the listeners of most of these events.
    BattleScreenBinding ScreenBinding();

    // ---- the routines of entry ----
    engine::Routine StageResourceRoutine(bool parkourStart);
    engine::Routine StartRoutine();
    void InitStageData();
    engine::Routine SegmentResourceRoutine();
    engine::Routine SegmentStartRoutine();
    // Starts the start routine (the state machine, on Load finished).
    void StartStageStart();
    // Starts the segment start routine (the state machine, on LoadSegment finished).
    void StartSegmentStart();

    // ================= state machine and waves =================
    void Update() override;
    void UpdateState(float deltaTime);
    void UpdateWave(float deltaTime);
    void CommitWave();
    void HandleWaveCleared();
    bool IsWaveFinished();
    bool IsWaveOutTimeLimit() const;
    bool IsWaveTimeout() const;
    bool IsWaveUnitsDestroy() const;
    bool IsWaveUnitsCleared() const;
    void ApplyWaveEnteringState();
    void EnterSurpriseWave(const WaveConf& waveTmpl);
    void EnterBossWave(const WaveConf& waveTmpl, bool isFinalBoss);
    void FinishSurpriseWave();
    void FinishNonsurpriseWave();
    void HandleSurpriseWaveFinish();
    void ApplyNormalState();
    void ApplyEnteringState();
    void ApplyVictoryState();
    void ApplyFailedState(FailedReason reason);
    void FinishStage();
    static bool IsEventWaveTemp(const WaveConf& waveConf) { return waveConf.event_id != 0; }
    // The steps the state machine's blocks share.
    void ChooseStart();
    void GoToReady();
    void WaveFinishingNextStep();
    void StartEnteredWave();
    void TestWaveEnd();

    // Unit events.
    void OnBattleEntityHPChanged(BattleUnit* unit, BattleEntity* entity, DamageInfo damageInfo) override;
    void OnBattleEntityDamageDodged(BattleUnit* unit, BattleEntity* entity, bool isPlayer) override;
    void OnBattleUnitRevival(BattleUnit* battleUnit) override;
    void OnBattleUnitBeginToDied(BattleUnit* unit) override;
    void OnBattleEntityDestroy(BattleEntity* entity) override;
    void OnItemCollided(BattleItem* battleItem) override;
    void OnFuryTimeChanged(BattleUnit* unit, float leftTime) override;
    void OnBattleUnitGenerated(int32_t batchIndex, BattleUnit* unit);
    void OnBattleUnitSleep(BattleUnit* unit);

    // ================= rewards, revival and skills =================
    // True when a double offer was opened.
    bool FinishSkillReward(int32_t cardId, SkillPtr skillDef);
    void FinishDoubleSkillReward(int32_t cardId, SkillPtr skillDef);
    void SkipDoubleSkillReward();
    void FinishMultiSkillReward(const SkillDic& skills, const std::string& closeViewName);
    void FinishEquipReward(const CompEntity& compEntity);
    void FinishBattleShop();
    bool RevivalPlayer(float revivalHpPct);
    bool DiamondRevivalPlayer();
    bool SetStageFailed();
    void ReleaseUltimateSkill(UltimateSkillData* skillData);
    void ReleaseActiveSkill(InternalSkillData* skillData);
    void HandleEnterBattleAction();
    void AcquireSkillRewardItem();
    void FinishGuideStage();
    engine::Routine FinishGuideStageRoutine();
    void ApplyPrepareSkillSelectState(RewardSource rwdSource);
    void ApplyWaitSkillSelectState();
    void ApplyWaitEquipSelectState();
    void ApplyWaitRevivalState(bool flag, float revivalHpPct);
    // The state machine's blocks of the two reward states.
    void UpdatePrepareSkillSelect();
    void UpdateWaitSkillSelect();

    // ================= parkour events =================
    // Seconds of scaled time between the event wave's announcement and its offer.
    static constexpr float kEventSelectDelay = 1.8f;
    // The engine's fixed step while the runner is on the course; the flight's step when none was seen.
    static constexpr float kParkourFixedStep = 0.0167f;
    static constexpr float kFlightFixedStep = 0.033f;
    // waveIndex: the index of the offered wave.
    void ApplyPrepareEventSelectState(const WaveConf& waveConfWithEvent, int32_t waveIndex);
    // Starts the offer's routine.
    void ApplyWaitEventSelectState();
    engine::Routine WaitEventSelectRoutine();
    // The event selection window's answer.
    void FinishParkourWaveSelect(bool isEnterParkour);
    void ApplyItemsCleaningState(CleanItemsReason reason);
    void FinishItemsCleaningState();
    void EnterPortal();
    void ChangeAircraftToActor(bool reinitViewport);
    void ChangeActorToAircraft();
    void ApplyParkourEventFinishedState(bool isVictory);
    // The result window's continue action.
    void FinishParkour(bool isVictory);
    // The state machine's blocks of the event states.
    void UpdatePrepareEventSelect();
    void UpdateWaitEventSelect();
    void UpdateTeleportToEvent();
    void UpdateItemsCleaning();
    void UpdateEventCourse();
    // A reward item acquired: its skill choice now, or, during the event, once the battle runs again.
    void OnRewardItemAcquired();
    // The held choices are offered when the stage is back in a wave; false when none was held.
    bool OfferHeldRewardItem();
    // The parkour states, in which a reward item's choice waits.
    bool IsInParkourEvent() const;
    // Reward items picked up during the event whose choice is still to come.
    int32_t heldRewardItems = 0;
    // The fixed step the fighter flew with before the course, given back when it flies again.
    float flightFixedStep = kFlightFixedStep;
    // The table the event selection window was last opened with; none before the first offer.
    ScriptTablePtr eventSelectTable;

    BOOST_DESCRIBE_CLASS(StageController, (engine::MonoBehaviour),
                         (m_Id, bgM, effectM, itemM, bulletM, unitM, emittingUpdater, bulletUpdater,
                          tileRootPosy, stageCamera, prepareSkillDur),
                         (), ())

protected:
    void ResolveInjectedMembers() override;
    void Awake() override;
    void OnDestroy() override;

private:
    // The state no user of the controller needs to see; defined with the constructor.
    struct Impl;

    // The attitude manager as the fighter and the runner hold it; none before the framework set-up.
    IFlyingAttitudeManager* AttitudeForFighter() const;
    IActorAttitudeManager* AttitudeForActor() const;
    void CreateAttitudeManager();
    void AttitudeSetPlayer(PlayerAircraft* fighter, ActorObject* runner);
    // The runner takes over from the fighter (a stage that starts on the course).
    void AttitudeRunnerActive();
    void InitWeather();
    void HideWeather();
    // The land and parkour factories made if missing, cleared and initialised for the stage.
    void InitSpawnFactories();
    // The resource loader's routines and its progress collection.
    engine::Routine LoadBaseResources(Common::IProgressCollection* progressColl);
    engine::Routine LoadBattleResources();
    engine::Routine LoadEventScenes(std::vector<std::string> sceneNames);
    engine::Routine LoadSurpriseScene();
    Common::IProgressCollection* LoadingProgress() const;
    // A load that cannot go on: logged in red and ended as failed (ForceExit) with the failed view, without
    // settling or clearing the stored battling record, so a content error never loses a resumable battle.
    void FailLoad(const std::string& why);
    void ReportLoadingStep(const char* step, float startedAt) const;
    // The run data's batch triggers for the current list of waves, drawn from that list's own stream.
    void InitBatchTriggers();
    // The length of the view the tiles must cover.
    float TileViewSize() const;
    engine::Routine NextFrame(std::function<void()> action);

    static inline engine::Ptr<StageController> ins;
    static const engine::RunScope::Entry runScope_;
    std::unique_ptr<Impl> impl_;
};

// Registers the stage controller with the engine's component registry, so a battle scene can author it.
void RegisterStageControllerTypes();
