/*
 * Takes a stage from selection through loading, start and endless segments to clearing. The
 * selected row and the battle's running values live in the battle data; the long steps are
 * routines that spread over frames and report back through MarkStateFinished or, when something is
 * missing, through FailLoad. LoadStage needs a stage selected before it, and the start routine
 * creates the fighter and runner only after the factories are ready. Screens and unit AIs do not
 * hold the controller's type: they get a ScreenBinding of events and callbacks, or the RunningView
 * registered as the running stage.
 */
#include "stage/StageController.h"

#include <algorithm>

#include "battle/actors/ActorObject.h"
#include "battle/actors/BackgroundManager.h"
#include "battle/actors/BattleModelProxy.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BattleViewportController.h"
#include "battle/actors/BulletManager.h"
#include "battle/actors/EffectManager.h"
#include "battle/actors/FlyingAttitudeManager.h"
#include "battle/actors/ItemManager.h"
#include "battle/actors/ObjManagerProxy.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/PositionHolder.h"
#include "battle/actors/UnitPathManager.h"
#include "battle/core/BattleExtensions.h"
#include "battle/core/BattleUnitAI.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/EffectPool.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/ItemPool.h"
#include "config/BaseConfig.h"
#include "config/IBattleAttr.h"
#include "config/OtherConfig.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"
#include "stage/BatchFactory.h"
#include "stage/BattleData.h"
#include "stage/BattleDataSeams.h"
#include "stage/BattleDataSettleView.h"
#include "stage/BattleScreenBinding.h"
#include "stage/IBattleSceneLoading.h"
#include "stage/IGameController.h"
#include "stage/IStageUIFrame.h"
#include "stage/IViewBinder.h"
#include "stage/LandUnitFactory.h"
#include "stage/ParkourUnitFactory.h"
#include "stage/StageResLoader.h"
#include "stage/StageRunData.h"
#include "stage/StageWeatherHandler.h"

namespace {
// The suction range that pulls every item on the field in.
constexpr float kCleanItemsSuctionRange = 99999.0f;
// The runner's HP and attack on the course: it cannot be worn down and one touch destroys.
constexpr int32_t kActorInvincibleValue = 999999;
// {0} takes the stage id and {1} the reason handed to FailLoad, which keeps the bare reason in
// loadFailure.
constexpr const char* kLoadFailedFormat = "<color=red>Stage {0} cannot be flown: {1}.</color>";
// The battle-loading progress segment of the map scene.
constexpr int32_t kMapSceneProgressSegment = 8;
// The object registered under T, or none: services that start later are looked up again at use.
template <class T>
std::shared_ptr<T> RetrieveOrNone() {
    // Accessors such as uiFrame() and viewBinder() pass on only the raw pointer of this result, so
    // the pointer is good only as long as the context or another owner keeps the object. Use it at
    // once and ask again after a wait.
    return GameContext::Main().Contains<T>() ? GameContext::Retrieve<T>() : nullptr;
}

}  // namespace

// Held through a pointer so that its address stays the same for the controller's life:
// RunningStage keeps the address of runningView, and CreateActor hands out that of
// actorInvincibleAttr.
struct StageController::Impl {
    // The controller as the unit AIs read the running stage: its camera and its viewport's battle area.
    class RunningView : public IRunningStageController, public IBattleViewportController {
    public:
        explicit RunningView(StageController& owner) : owner_(owner) {}
        engine::Camera* stageCamera() const override { return owner_.stageCamera.get(); }
        // Gives this view itself, not the owner's viewport controller, so the battle area calls
        // come back through the two overrides below. It is null while the owner has no viewport.
        // The cast is needed because the method is const and the interface hands out a mutable
        // pointer.
        IBattleViewportController* vpController() const override {
            return owner_.vpController() != nullptr ? const_cast<RunningView*>(this) : nullptr;
        }
        engine::Vector2 CalcPlayerPosLimit(float posZ) const override;
        void GetBattleTopDownLimit(float& top, float& down) const override;

    private:
        StageController& owner_;
    };

    explicit Impl(StageController& owner) : runningView(owner) {}

    // Empty until a load fails. LoadStage empties it again, so the text of one failed stage does
    // not stay on for the next.
    std::string loadFailure;
    // What the runner gets under its inherent source: HP and attack it can neither lose nor fall short of.
    BattleAttr actorInvincibleAttr;
    RunningView runningView;
};

StageController::StageController() : impl_(std::make_unique<Impl>(*this)) {
    cleanItemsSpecialAttr.suctionRange = kCleanItemsSuctionRange;
    impl_->actorInvincibleAttr.SetDHpMAX(kActorInvincibleValue);
    impl_->actorInvincibleAttr.SetDAtk(kActorInvincibleValue);
    // Hooked here rather than in LoadStage, so playing several stages one after another does not
    // count each reward more than once.
    battleData->onRewardAcquired.AddListener<&StageController::OnRewardItemAcquired>(this);
}

// Defined here because the unique_ptr to Impl can only delete a complete type, and Impl is
// complete only in this source.
StageController::~StageController() = default;

ENGINE_COMPONENT_DEFINE(StageController)

const std::string& StageController::loadFailure() const { return impl_->loadFailure; }

// The newest controller wins: an older one is cleared and its object destroyed before this one
// takes the instance and the running stage. The order matters for the first part, as the old
// controller can no longer be reached through ins once it is overwritten.
void StageController::Awake() {
    StageController* old = ins.get();
    if (old != nullptr && old != this) {
        old->Clear();
        engine::Object::Destroy(old->gameObject());
    }
    ins = this;
    RunningStage::Set(&impl_->runningView);
    // Scenery holders placed while a stage runs keep to the stage's camera, not the scene's main one.
    PositionHolder::SetStageCameraSource([]() -> engine::Camera* {
        // Looks the instance up at every call instead of capturing this, so the source follows a
        // replacement controller and gives no camera when there is none.
        StageController* stage = StageController::Instance();
        return stage != nullptr ? stage->stageCamera.get() : nullptr;
    });
}

void StageController::OnDestroy() {
    // Each registration is taken back only if it is still this controller's. When B has replaced
    // A, A's OnDestroy finds B in both places and leaves them; without the two checks it would
    // unregister the stage that is running.
    if (ins.Raw() == this) {
        ins = nullptr;
        PositionHolder::SetStageCameraSource(nullptr);
    }
    if (RunningStage::ins() == &impl_->runningView) RunningStage::Set(nullptr);
}

engine::Vector2 StageController::Impl::RunningView::CalcPlayerPosLimit(float posZ) const {
    BattleViewportController* vp = owner_.vpController();
    return vp != nullptr ? vp->CalcPlayerPosLimit(posZ) : engine::Vector2::zero();
}

// Without a viewport top and down keep the values they came with, so a caller has to set them
// beforehand.
void StageController::Impl::RunningView::GetBattleTopDownLimit(float& top, float& down) const {
    if (BattleViewportController* vp = owner_.vpController()) vp->GetBattleTopDownLimit(top, down);
}

// ---- collaborators that come with their own code ----

IFlyingAttitudeManager* StageController::AttitudeForFighter() const { return flyAttitudeMgr.get(); }
IActorAttitudeManager* StageController::AttitudeForActor() const { return flyAttitudeMgr.get(); }

// The viewport and the map manager are read once here, so both should be in place before
// InitFramework reaches this call.
void StageController::CreateAttitudeManager() {
    flyAttitudeMgr = std::make_shared<FlyingAttitudeManager>();
    flyAttitudeMgr->Init(vpController(), bgManager());
}

void StageController::AttitudeSetPlayer(PlayerAircraft* fighter, ActorObject* runner) {
    if (flyAttitudeMgr != nullptr) flyAttitudeMgr->SetPlayer(fighter, runner);
}

void StageController::AttitudeRunnerActive() {
    if (flyAttitudeMgr != nullptr) flyAttitudeMgr->SetPlayerAndActorState(false, true);
}

// Reads the weather from the current map settings, so it has to follow the battle data's
// preparation. StartRoutine calls it after the units exist; Clear hides the weather again.
void StageController::InitWeather() {
    if (StageWeatherHandler* weather = weatherHandler.get())
        weather->Init(battleData->currMapSettings.weather);
}

void StageController::HideWeather() {
    if (StageWeatherHandler* weather = weatherHandler.get()) weather->SetDisplayWeather(false);
}

// The factories are made once and reused, so each start clears them and binds them to the current
// config, managers, camera and battle data. The launch listeners are removed before one is added;
// otherwise a restarted stage would announce each launched unit through showInfo once per start. A
// config set in configFacade takes precedence over the model proxy.
void StageController::InitSpawnFactories() {
    IBattleConfig* config = configFacade != nullptr ? configFacade : &BattleModelProxy::Inst();
    IObjManagerProxy* objects = objManagerProxy.get();
    IMapManager* map = bgManager();
    auto present = [this](BattleUnit* unit) { showInfo.Invoke(unit); };
    if (landUnitFactory == nullptr) landUnitFactory = std::make_shared<LandUnitFactory>();
    landUnitFactory->Clear();
    landUnitFactory->Init(config, objects, map, this, stageCamera.get(), battleData.get());
    landUnitFactory->onLaunchUnit.RemoveAllListeners();
    landUnitFactory->onLaunchUnit.AddListener(present);
    if (parkourUnitFactory == nullptr) parkourUnitFactory = std::make_shared<ParkourUnitFactory>();
    parkourUnitFactory->Clear();
    parkourUnitFactory->Init(config, objects, map, this, stageCamera.get(), battleData.get());
    parkourUnitFactory->onLaunchUnit.RemoveAllListeners();
    parkourUnitFactory->onLaunchUnit.AddListener(present);
}
engine::Routine StageController::LoadBaseResources(Common::IProgressCollection* progressColl) {
    co_yield resLoader->InitBaseResources(progressColl);
}
engine::Routine StageController::LoadBattleResources() { co_yield resLoader->InitBattleResources(); }
// Takes the names by value because the routine goes on after the caller's expression has ended;
// the list has to live in the routine's own frame.
engine::Routine StageController::LoadEventScenes(std::vector<std::string> sceneNames) {
    co_yield resLoader->InitEventScene(std::move(sceneNames));
}
engine::Routine StageController::LoadSurpriseScene() { co_yield resLoader->InitSupriseEnvScene(); }
Common::IProgressCollection* StageController::LoadingProgress() const {
    return resLoader->progressCollection.get();
}
// ---- read-only properties over the battle data ----

StageData::StageType StageController::currStageType() const { return battleData->currStageType; }
// SelectStage does not touch this id. It changes when LoadStage copies it from the selected row,
// so between the two calls it can still be the earlier stage's.
int32_t StageController::currStageId() const { return battleData->currStageId; }
StageConfig::ConfPtr StageController::currStageConf() const { return battleData->currStageConf; }
StageConfig::InfiniteConfPtr StageController::currInfStageConf() const {
    return battleData->currInfStageConf;
}
// A reference into the battle data, so it shows the list as it is now, not a snapshot; copy it to
// keep the waves across a change of segment.
const std::vector<StageController::WaveConf>& StageController::currWaves() const {
    return battleData->currWaves;
}
MapSettings StageController::currMapSettings() const { return battleData->currMapSettings; }
StageData::WaveFinishWay StageController::currWaveFinishWay() const {
    return battleData->currWaveFinishWay();
}
float StageController::currWaveTimeLimit() const { return battleData->currWaveTimeLimit(); }
float StageController::currWaveDuration() const { return battleData->currWaveDuration(); }
float StageController::waveElapsedTime() const { return battleData->waveElapsedTime; }
void StageController::SetWaveElapsedTime(float value) { battleData->waveElapsedTime = value; }
float StageController::waveFinishDelayTimer() const { return battleData->waveFinishDelayTimer; }
void StageController::SetWaveFinishDelayTimer(float value) { battleData->waveFinishDelayTimer = value; }
bool StageController::IsNormalStage() const { return battleData->IsNormalStage(); }
bool StageController::IsTowerStage() const { return battleData->IsTowerStage(); }
bool StageController::IsInfiniteStage() const { return battleData->IsInfiniteStage(); }
bool StageController::IsWorldBossStage() const { return battleData->IsWorldBossStage(); }
bool StageController::IsGuideStage() const { return battleData->IsGuideStage(); }
IBattleAnalytics* StageController::analytics() const { return battleData->analytics.get(); }

IStageUIFrame* StageController::uiFrame() const { return RetrieveOrNone<IStageUIFrame>().get(); }
IViewBinder* StageController::viewBinder() const { return RetrieveOrNone<IViewBinder>().get(); }
IBattleSceneLoading* StageController::sceneLoading() const {
    return RetrieveOrNone<IBattleSceneLoading>().get();
}

// Unlike the accessors above, these are looked up once per call and kept. One that is not
// registered yet stays null, which is why the code below tests modelProxy, fighterModel,
// actorModel and battleModel before use.
void StageController::ResolveInjectedMembers() {
    baseConfig = RetrieveOrNone<BaseConfig>();
    otherConfig = RetrieveOrNone<OtherConfig>();
    modelProxy = RetrieveOrNone<IBattleModelProxySide>();
    battleModel = RetrieveOrNone<IBattleStageModel>();
    fighterModel = RetrieveOrNone<IBattleFighterModel>();
    commonModel = RetrieveOrNone<IBattleCommonModel>();
    actorModel = RetrieveOrNone<IBattleActorModel>();
    stageConf = RetrieveOrNone<StageConfig>();
}

void StageController::SetVpController(BattleViewportController* value) { vpController_ = value; }
void StageController::SetEffectPool(EffectPool* value) { effectPool_ = value; }
void StageController::SetBulletPool(BulletPool* value) { bulletPool_ = value; }
void StageController::SetItemPool(ItemPool* value) { itemPool_ = value; }
void StageController::SetUnitPool(BattleUnitPool* value) { unitPool_ = value; }
// The unique_ptr parameter hands the path manager over to the controller, whereas the setters
// above take plain pointers.
void StageController::SetPathManager(std::unique_ptr<UnitPathManager> value) {
    pathManager_ = std::move(value);
}

// ---- framework and base resources ----

void StageController::InitFramework() {
    StageControllerBase::InitFramework();
    CreateAttitudeManager();
    // Passes the viewport's slow-time changes on to playerRunaway. Clear empties playerRunaway
    // itself but not this forward, so screens that subscribe for the next battle get the changes
    // again. Calling InitFramework twice on one viewport would add a second forward and double
    // each announcement.
    if (BattleViewportController* vp = vpController())
        vp->onTimescaleStateChanged.AddListener([this](bool slow) { playerRunaway.Invoke(slow); });
}

engine::Routine StageController::InitBaseResources(Common::IProgressCollection* progressColl) {
    co_yield LoadBaseResources(progressColl);
}

// ---- stage selection and loading ----

void StageController::SelectStage(StageConfig::ConfPtr aTmpl, StageData::StageType stageType) {
    battleData->currStageConf = std::move(aTmpl);
    battleData->currStageType = stageType;
}

// Sets only the endless row and the type; a normal row selected earlier stays in the battle data.
// Readers therefore have to go by IsInfiniteStage, as LoadStage does, and not by which row is
// filled.
void StageController::SelectStage(StageConfig::InfiniteConfPtr aTmpl) {
    battleData->currInfStageConf = std::move(aTmpl);
    battleData->currStageType = StageData::StageType::Infinite;
}

void StageController::LoadStage(const BattlingRecord* prevBattlingData) {
    // The battle's entry: its clock starts, and its draws come from the run's seed and the stage alone,
    // whatever the start-up or an earlier battle drew.
    StartBattleClock();
    // Cleared before anything can fail, so a reason found afterwards belongs to this load.
    impl_->loadFailure.clear();
    // The stage is the selected row's; the battle data takes its id over in its preparation below.
    const BattleData& data = *battleData;
    if (data.IsInfiniteStage())
        battleData->currStageId = data.currInfStageConf ? data.currInfStageConf->id : 0;
    else
        battleData->currStageId = data.currStageConf ? data.currStageConf->id : 0;
    // Comes after the id is set, since the draws depend on the stage, and before PrepareStageData,
    // so that whatever is drawn there comes from this seed. The index -1 keeps the entry apart
    // from the first wave, which is 0.
    SeedBattle(-1, BattleStream::Entry);
    battleData->PrepareStageData();
    battleData->InitStage(prevBattlingData);
    EnterState(StageState::Load);
    InitBatchTriggers();
    InitBattleViewport();
    // Settled before the routine starts and handed to it by value. Only the very first wave
    // counts: a battle that stands at wave 3 gives false even if that wave has a parkour event,
    // and loads the flying entrance.
    const bool parkourStart = battleData->currWaveIndex == 0 && battleData->hasWaveParkourEvent();
    StartCoroutine(StageResourceRoutine(parkourStart));
}

// The subtraction gives the index of the list's first wave: wave 12 at place 2 of its segment and
// wave 11 at place 1 both give 10. Both LoadStage and NextSegment use it, once the list of waves
// has been set.
void StageController::InitBatchTriggers() {
    // Drawn for the whole list of waves (the stage's, or an endless segment's) from the list's own stream,
    // keyed by its first wave: a battle resumed in the middle of the list draws the same triggers.
    SeedBattle(currWaveIndex() - battleData->currWaveIndexOfSegment, BattleStream::BatchTriggers);
    runData->InitBattleBatchTriggers();
}

// Time is taken in seconds and reported in whole milliseconds with the fraction cut off: 1.25 s is
// sent as 1250. Nothing is sent without analytics.
void StageController::ReportLoadingStep(const char* step, float startedAt) const {
    if (IBattleAnalytics* a = analytics())
        a->TrackStageLoading(
            currStageId(), step,
            static_cast<int64_t>((engine::Time::realtimeSinceStartup() - startedAt) * 1000.0f));
}

// Records the reason before the state changes and the view opens, so that both can already read
// it. It does not stop the caller: a routine has to co_return after it, or it would go on loading
// a stage already marked as failed.
void StageController::FailLoad(const std::string& why) {
    engine::Debug::LogError(engine::Format(kLoadFailedFormat, currStageId(), why));
    impl_->loadFailure = why;
    battleData->failedReason = FailedReason::ForceExit;
    TraceReason("load failed: " + why);
    SetCurrState(StageState::Failed);
    if (IStageGameController* gc = gameController()) gc->ShowBattleFailedView();
}

// The straight distance between the bottom and top points of the tile view, used as the length to
// cover with tiles; 0 without a viewport.
float StageController::TileViewSize() const {
    BattleViewportController* vp = vpController();
    return vp != nullptr ? engine::Vector3::Distance(vp->tileViewBtm, vp->tileViewTop) : 0.0f;
}

// Loads in the order pools, event scenes, map, music, environment, and reports the time of each.
// Load is marked finished only at the very end, so an early exit through FailLoad leaves it
// unfinished and the stage does not start.
engine::Routine StageController::StageResourceRoutine(bool parkourStart) {
    float watch = engine::Time::realtimeSinceStartup();
    co_yield LoadBattleResources();
    ReportLoadingStep("pool", watch);

    if (!IsGuideStage()) {
        watch = engine::Time::realtimeSinceStartup();
        std::vector<std::string> sceneNames;
        for (const WaveConf& wave : battleData->eventWaveConfs) {
            const std::string& name = wave.battleEventConf.tile_scene_name;
            // Waves may share a scene, so each name is taken once, in order of first use: A, B, A
            // gives A, B.
            if (std::find(sceneNames.begin(), sceneNames.end(), name) == sceneNames.end())
                sceneNames.push_back(name);
        }
        co_yield LoadEventScenes(std::move(sceneNames));
        ReportLoadingStep("eventScene", watch);
    }

    watch = engine::Time::realtimeSinceStartup();
    BackgroundManager* bg = bgManager();
    BattleViewportController* vp = vpController();
    if (bg == nullptr || vp == nullptr) {
        FailLoad("the scene has no map manager or viewport");
        co_return;
    }
    // The first load passes no progress collection and segment 0; the change of segment passes
    // both, for its loading screen.
    co_yield bg->InitAsync(this, battleData->currMapSettings, nullptr, 0);
    // InitAsync reports failure only through this flag, so it has to be read after the wait and
    // before any tile is laid.
    if (bg->mapLoadFailed) {
        FailLoad("its map did not load");
        co_return;
    }
    bg->SetBattlePlane(stageCamera.get(), battlePlane);
    float startPos = 0.0f;
    if (parkourStart) {
        vp->ToParkourState();
        bg->SetInParkourTile(true, battleData->currWaveConf());
        if (IsGuideStage()) bg->SetGuideAircraftEvnActive(true);
        // A frame passes between entering the parkour state and reading the start position, so the
        // position is read after that frame's updates.
        co_yield nullptr;
        startPos = vp->GetParkourInitPosition().z;
    } else {
        vp->ToFlyState();
        bg->SetEntranceEvnActive(true);
        startPos = vp->tileViewBtm.z;
    }
    // startPos is the z where the first tile goes: the parkour start for a running entrance, the
    // bottom edge of the tile view for a flying one.
    bg->InitTiles(startPos, TileViewSize());
    ReportLoadingStep("map", watch);
    co_yield nullptr;

    // The clock restarts after the yield, so the frame waited between two steps is not counted in
    // the time of either.
    watch = engine::Time::realtimeSinceStartup();
    if (IStageGameController* gc = gameController()) gc->PreLoadSound(battleData->currBackgroundMusicId);
    ReportLoadingStep("music", watch);
    co_yield nullptr;

    watch = engine::Time::realtimeSinceStartup();
    co_yield LoadSurpriseScene();
    ReportLoadingStep("env", watch);
    co_yield nullptr;

    MarkStateFinished(StageState::Load);
}

void StageController::StartStageStart() { StartCoroutine(StartRoutine()); }

// Spreads the start over several frames, and its order carries dependencies: the factories and
// listeners come first, then the fighter, then the runner if the stage has a parkour event, then
// the attitude manager that needs both. The battle is announced and the units set to Ready only
// when all of them exist.
engine::Routine StageController::StartRoutine() {
    if (BattleUnitManager* units = unitManager()) units->SetPause(false);
    co_yield nullptr;
    InitStageData();
    co_yield nullptr;
    if (IStageGameController* gc = gameController()) gc->ShowBattleView();
    co_yield nullptr;
    if (!CreatePlayerAircraft()) {
        FailLoad("the pool has no fighter template");
        co_return;
    }
    co_yield nullptr;
    if (battleData->hasParkourEvent) {
        // The runner is made whenever the stage has a parkour event, even in a later wave, so that
        // a missing template shows at the start and not in mid-battle.
        if (!CreateActor()) {
            FailLoad("the pool has no runner template");
            co_return;
        }
        co_yield nullptr;
    }

    PlayerAircraft* fighter = battleData->currPlayer.get();
    ActorObject* runner = battleData->currActor.get();
    AttitudeSetPlayer(fighter, runner);
    // The same test as in LoadStage, so the runner takes over exactly when the map was laid out
    // for a running start.
    if (battleData->currWaveIndex == 0 && battleData->hasWaveParkourEvent()) {
        AttitudeRunnerActive();
        BackgroundManager* bg = bgManager();
        BattleViewportController* vp = vpController();
        if (runner != nullptr && bg != nullptr) {
            runner->SetPosition(bg->ParkourTileStartPos(), false);
            if (vp != nullptr) {
                vp->actorTargetPos = runner->transform()->position();
                // Target and captured position both start at the runner's place, so the viewport
                // has no gap to close on its first frame.
                vp->capturedActorPos = vp->actorTargetPos;
            }
        }
    }
    if (IStageGameController* gc = gameController()) gc->PlaySound(battleData->currBackgroundMusicId);
    co_yield nullptr;

    InitWeather();
    if (IBattleAnalytics* a = analytics()) a->TrackStageBegin(currStageId());
    // Counts entries, not victories: the number goes up as the stage begins, however it ends.
    if (IsNormalStage() && modelProxy != nullptr)
        modelProxy->SetEnterNormalStageCount(modelProxy->EnterNormalStageCount() + 1);
    battleInit.Invoke(currStageId());
    battleEvent.Invoke(1);
    if (fighter != nullptr) fighter->SetFlyingState(FlyingState::Ready);
    if (battleData->hasParkourEvent && runner != nullptr) runner->SetState(BattleUnit::State::Ready);
}

void StageController::InitStageData() {
    if (BackgroundManager* bg = bgManager())
        bg->onGuideMoveOutOfScreen.AddListener<&StageController::FinishGuideStage>(this);
    // The factory is kept between battles. Its listener is taken off in Clear and added here, so a
    // restarted stage still hears of each generated unit once.
    if (batchFactory == nullptr) batchFactory = std::make_unique<BatchFactory>();
    batchFactory->Init(this, this);
    batchFactory->Clear();
    batchFactory->onUnitGenerated.AddListener<&StageController::OnBattleUnitGenerated>(this);
    InitSpawnFactories();
}

// Without a fighter model the unit name is empty and CreatePlayerUnit decides what that gives.
// False means that no fighter was made; nothing has been registered by then, and StartRoutine
// turns it into a failed load.
bool StageController::CreatePlayerAircraft() {
    const std::string unitName =
        fighterModel != nullptr ? fighterModel->GetUnitName(fighterModel->UsedFighterId()) : std::string();
    PlayerAircraft* fighter = CreatePlayerUnit(unitName);
    if (fighter == nullptr) return false;
    // The emitting updater is given the fighter's current entity, not the unit, so it has to be
    // set after the unit has been created.
    if (EmittingUpdater* emitting = mEmittingUpdater()) emitting->player = fighter->curEntity();
    fighter->flyingAttitudeMgr = AttitudeForFighter();
    battleData->InitPlayer(fighter);
    if (BattleViewportController* vp = vpController()) vp->SetPlayer(fighter);
    playerInited = true;
    showInfo.Invoke(fighter);
    return true;
}

bool StageController::CreateActor() {
    const std::string unitName =
        actorModel != nullptr ? actorModel->GetUnitName(actorModel->GetUsedActorId()) : std::string();
    ActorObject* runner = CreateActorUnit(unitName);
    if (runner == nullptr) return false;
    runner->flyingAttitudeMgr = AttitudeForActor();
    battleData->InitActor(runner);
    if (BattleViewportController* vp = vpController()) vp->SetActor(runner);
    // Passes the address of a member of Impl, which stays valid after this method returns; a local
    // BattleAttr would not.
    BattleExtensions::AddBattleAttr(*runner, &impl_->actorInvincibleAttr,
                                    static_cast<int32_t>(AttrSource::Inherent));
    // Has to follow the added attributes: the fill then counts the raised maximum. The other way
    // round the runner would start with only its own HP.
    runner->CurEntitiesFullHP();
    actorInited = true;
    // The runner is made ahead of its turn and waits inactive; AttitudeRunnerActive is the call
    // that brings it forward when the stage opens with parkour.
    runner->gameObject()->SetActive(false);
    showInfo.Invoke(runner);
    return true;
}

// ---- endless segments ----

void StageController::NextSegment() {
    // Units and map stand still before the battle data moves on, so nothing flies on under the old
    // segment's waves while the new ones are put in.
    SetManagersPause(true);
    if (BackgroundManager* bg = bgManager()) bg->SetRun(false);
    IStageGameController* gc = gameController();
    if (gc != nullptr) gc->ActiveCameraCulling(false);
    // The segment's choice belongs to its first wave.
    SeedBattle(currWaveIndex() + 1);
    // Moves the battle data to the next list of waves; the seed just before it uses the index of
    // the wave to come, so after wave 9 it is 10. Culling is off during the change and then
    // follows the new map settings.
    const bool advanced = battleData->NextSegment();
    if (gc != nullptr) gc->ActiveCameraCulling(battleData->currMapSettings.isNeedResetCameraCulling);
    if (!advanced) {
        FailLoad("the endless run has no next segment");
        return;
    }
    EnterState(StageState::LoadSegment);
    // Runs once the loading screen covers the field, so that the clearing of units and map is not
    // seen. Without such a screen it waits one frame instead, which keeps both ways asynchronous.
    auto onShown = [this] {
        InitBatchTriggers();
        StartCoroutine(SegmentResourceRoutine());
    };
    if (IBattleSceneLoading* loading = sceneLoading())
        loading->ShowBattleSceneLoading(battleData.get(), LoadingProgress(), std::move(onShown));
    else
        StartCoroutine(NextFrame(std::move(onShown)));
}

// The action is taken by value so that it lives in the routine's frame across the yield; a
// reference would point to the caller's function after that had gone.
engine::Routine StageController::NextFrame(std::function<void()> action) {
    co_yield nullptr;
    action();
}

// Empties the field and the old map first, then loads the new segment into the same managers. Each
// way out hides the loading screen, failures too, or it would stay up over the failed view.
engine::Routine StageController::SegmentResourceRoutine() {
    BackgroundManager* bg = bgManager();
    BattleViewportController* vp = vpController();
    if (BattleUnitManager* units = unitManager()) units->ClearForSegment();
    if (bg != nullptr) bg->Clear();
    co_yield nullptr;
    co_yield LoadBattleResources();
    IBattleSceneLoading* loading = sceneLoading();
    if (bg == nullptr || vp == nullptr) {
        FailLoad("the scene has no map manager or viewport");
        if (loading != nullptr) loading->HideBattleSceneLoading();
        co_return;
    }
    co_yield bg->InitAsync(this, battleData->currMapSettings, LoadingProgress(), kMapSceneProgressSegment);
    // Looked up again because loading the map takes many frames, in which the service may have
    // been registered or removed.
    loading = sceneLoading();
    if (bg->mapLoadFailed) {
        FailLoad("its map did not load");
        if (loading != nullptr) loading->HideBattleSceneLoading();
        co_return;
    }
    bg->SetBattlePlane(stageCamera.get(), battlePlane);
    // A segment is entered flying: there is no parkour branch here as in the stage's first load,
    // so the tiles start at the bottom edge of the view.
    bg->SetEntranceEvnActive(true);
    bg->InitTiles(vp->tileViewBtm.z, TileViewSize());
    MarkStateFinished(StageState::LoadSegment);
    if (loading != nullptr) loading->HideBattleSceneLoading();
}

void StageController::StartSegmentStart() { StartCoroutine(SegmentStartRoutine()); }

engine::Routine StageController::SegmentStartRoutine() {
    // The wait of one frame keeps the state from finishing inside the very call that started it.
    co_yield nullptr;
    MarkStateFinished(StageState::StartSegment);
}

// ---- clearing, restarting, sweeping ----

void StageController::ClearStage() {
    SetCurrState(StageState::Clear);
    Clear();
}

// Goes from Clear to Start without LoadStage, so no stage is selected or loaded again here. Clear
// also drops the listeners of battleEvent, showInfo and the other screen events; whoever needs
// them has to subscribe again.
void StageController::RestartStage() {
    SetCurrState(StageState::Clear);
    Clear();
    SetCurrState(StageState::Start);
}

// Settles a stage without flying it. The drops are drawn first because the settlement reads them
// from the battle data, and the data is cleared only after the settlement and the sweep view.
// Without a battle model or a stage row nothing is settled, but the view is still shown.
void StageController::SweepStage(int32_t activityId, int32_t selectedId) {
    runData->SetStageSweepDrops();
    if (battleModel != nullptr && currStageConf() != nullptr) {
        BattleDataSettleView view(*battleData);
        battleModel->SettleBattle(view, true, currStageConf()->id);
    }
    if (IStageGameController* gc = gameController()) gc->ShowSweepView(activityId);
    battleData->Clear();
    if (IBattleAnalytics* a = analytics()) a->TrackSweepActivity(selectedId, 0);
}

void StageController::Clear() {
    StageControllerBase::Clear();
    if (batchFactory != nullptr)
        batchFactory->onUnitGenerated.RemoveListener<&StageController::OnBattleUnitGenerated>(this);
    HideWeather();
    isEnterBattleEvent = false;
    heldRewardItems = 0;
    playerInited = false;
    // The screens subscribe anew for each battle; listeners left here would be called twice, or
    // for a screen already closed.
    battleEvent.RemoveAllListeners();
    playerRunaway.RemoveAllListeners();
    playerReward.RemoveAllListeners();
    waveInfo.RemoveAllListeners();
    showInfo.RemoveAllListeners();
    playerOver.RemoveAllListeners();
    playerVictory.RemoveAllListeners();
    if (BackgroundManager* bg = bgManager()) bg->onGuideMoveOutOfScreen.RemoveAllListeners();
}

// Puts the map and the runner back to their stored debug positions, and does nothing outside a
// parkour tile. The two move together, since the runner's place only fits the map at its own
// start; either is skipped if missing.
void StageController::ResetParkour() {
    BackgroundManager* bg = bgManager();
    if (bg == nullptr || !bg->isInParkourTile) return;
    if (bg->tileRoot) bg->tileRoot->SetPosition(debugMapStartPos);
    if (ActorObject* runner = battleData->currActor.get())
        runner->transform()->SetPosition(debugActorStartPos);
}

// ---- the screens' hand-over ----

BattleScreenBinding StageController::ScreenBinding() {
    // The binding owns nothing: it holds the addresses of this controller's events and callbacks
    // that capture this, so it must not be used after the controller is gone. The battle data and
    // camera pointers are those of the moment of the call; a camera set later needs a new binding.
    BattleScreenBinding b;
    b.battleEvent = &battleEvent;
    b.playerRunaway = &playerRunaway;
    b.waveInfo = &waveInfo;
    b.showInfo = &showInfo;
    b.onBattleEntityHPChanged = &onBattleEntityHPChanged;
    b.onBattleEntityDamageDodged = &onBattleEntityDamageDodged;
    b.onBattleUnitFuryTimeChanged = &onBattleUnitFuryTimeChanged;
    b.HandleEnterBattleAction = [this] { HandleEnterBattleAction(); };
    b.CameraShake = [this](float duration, float level) { CameraShake(duration, level); };
    b.ReleaseUltimateSkill = [this](UltimateSkillData* skill) { ReleaseUltimateSkill(skill); };
    b.ReleaseActiveSkill = [this](InternalSkillData* skill) { ReleaseActiveSkill(skill); };
    b.SetPause = [this](bool value) { SetPause(value); };
    b.SetStageFailed = [this] { return SetStageFailed(); };
    b.RevivalPlayer = [this](float hpPct) { return RevivalPlayer(hpPct); };
    b.DiamondRevivalPlayer = [this] { return DiamondRevivalPlayer(); };
    // SelectStage is overloaded, and only the form for a stage row with its type is offered to the
    // screens; the endless one is not part of the binding.
    b.SelectStage = [this](StageConfig::ConfPtr conf, StageData::StageType type) {
        SelectStage(std::move(conf), type);
    };
    b.FinishSkillReward = [this](int32_t cardId, SkillPtr skill) { return FinishSkillReward(cardId, skill); };
    b.FinishDoubleSkillReward = [this](int32_t cardId, SkillPtr skill) {
        FinishDoubleSkillReward(cardId, skill);
    };
    b.SkipDoubleSkillReward = [this] { SkipDoubleSkillReward(); };
    b.FinishMultiSkillReward = [this](const SkillDic& skills, const std::string& closeViewName) {
        FinishMultiSkillReward(skills, closeViewName);
    };
    b.FinishEquipReward = [this](const CompEntity& entity) { FinishEquipReward(entity); };
    b.FinishBattleShop = [this] { FinishBattleShop(); };
    b.battleManager = this;
    b.battleData = battleData.get();
    b.battleCamera = stageCamera.get();
    return b;
}

void RegisterStageControllerTypes() { engine::RegisterComponentType<StageController>(); }

// The stage controller is the run's.
const engine::RunScope::Entry StageController::runScope_ =
    engine::RunScope::Value("StageController::ins", StageController::ins);
