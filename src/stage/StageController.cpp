#include "stage/StageController.h"

#include "battle/actors/ActorObject.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BattleViewportController.h"
#include "battle/actors/BulletManager.h"
#include "battle/actors/EffectManager.h"
#include "battle/actors/ItemManager.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/actors/UnitPathManager.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/EffectPool.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/ItemPool.h"
#include "battle/core/BattleExtensions.h"
#include "config/IBattleAttr.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "config/BaseConfig.h"
#include "config/OtherConfig.h"
#include "foundation/GameContext.h"
#include "stage/BatchFactory.h"
#include "stage/BattleDataSeams.h"
#include "stage/BattleScreenBinding.h"
#include "stage/IBattleSceneLoading.h"
#include "stage/IGameController.h"
#include "stage/IStageUIFrame.h"
#include "stage/IViewBinder.h"

namespace {
// The suction range that pulls every item on the field in.
constexpr float kCleanItemsSuctionRange = 99999.0f;
// The runner's HP and attack on the course: it cannot be worn down and one touch destroys.
constexpr int32_t kActorInvincibleValue = 999999;
// The object registered under T, or none: services that start later are looked up again at use.
template <class T>
std::shared_ptr<T> RetrieveOrNone() {
    return GameContext::Main().Contains<T>() ? GameContext::Retrieve<T>() : nullptr;
}

}  // namespace

StageController::StageController() {
    cleanItemsSpecialAttr.suctionRange = kCleanItemsSuctionRange;
    actorInvincibleAttr.SetDHpMAX(kActorInvincibleValue);
    actorInvincibleAttr.SetDAtk(kActorInvincibleValue);
}

StageController::~StageController() = default;

void StageController::Awake() {
    StageController* old = ins.get();
    if (old != nullptr && old != this) {
        old->Clear();
        engine::Object::Destroy(old->gameObject());
    }
    ins = this;
}

void StageController::OnDestroy() {
    if (ins.Raw() == this) ins = nullptr;
}

IStageGameController* StageController::gameController() const {
    return RetrieveOrNone<IStageGameController>().get();
}
IFlyingAttitudeManager* StageController::AttitudeForFighter() const { return nullptr; }
IActorAttitudeManager* StageController::AttitudeForActor() const { return nullptr; }
IStageUIFrame* StageController::uiFrame() const { return RetrieveOrNone<IStageUIFrame>().get(); }
IViewBinder* StageController::viewBinder() const { return RetrieveOrNone<IViewBinder>().get(); }
IBattleSceneLoading* StageController::sceneLoading() const { return RetrieveOrNone<IBattleSceneLoading>().get(); }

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
void StageController::SetPathManager(std::unique_ptr<UnitPathManager> value) { pathManager_ = std::move(value); }

// ---- framework and base resources ----

void StageController::InitFramework() {
    StageControllerBase::InitFramework();
    if (BattleViewportController* vp = vpController())
        vp->onTimescaleStateChanged.AddListener([this](bool slow) { playerRunaway.Invoke(slow); });
}

engine::Routine StageController::InitBaseResources(Common::IProgressCollection*) { co_return; }

// ---- stage selection and loading ----

void StageController::SelectStage(StageConfig::ConfPtr aTmpl, StageData::StageType stageType) {
    battleData->currStageConf = std::move(aTmpl);
    battleData->currStageType = stageType;
}

void StageController::SelectStage(StageConfig::InfiniteConfPtr aTmpl) {
    battleData->currInfStageConf = std::move(aTmpl);
    battleData->currStageType = StageData::StageType::Infinite;
}

void StageController::LoadStage(const BattlingRecord* prevBattlingData) {
    battleData->PrepareStageData();
    battleData->InitStage(prevBattlingData);
    EnterState(StageState::Load);
}

engine::Routine StageController::StageResourceRoutine(bool) { co_return; }

void StageController::StartStageStart() { StartCoroutine(StartRoutine()); }

engine::Routine StageController::StartRoutine() { co_return; }

void StageController::InitStageData() {}

bool StageController::CreatePlayerAircraft() {
    const std::string unitName =
        fighterModel != nullptr ? fighterModel->GetUnitName(fighterModel->UsedFighterId()) : std::string();
    PlayerAircraft* fighter = CreatePlayerUnit(unitName);
    if (fighter == nullptr) return false;
    if (EmittingUpdater* emitting = mEmittingUpdater()) emitting->player = fighter->curEntity();
    fighter->flyingAttitudeMgr = AttitudeForFighter();
    battleData->InitPlayer(fighter);
    if (BattleViewportController* vp = vpController()) vp->SetPlayer(fighter);
    playerInited = true;
    showInfo.Invoke(fighter);
    return true;
}

bool StageController::CreateActor() {
    const std::string unitName = actorModel != nullptr ? actorModel->GetUnitName(actorModel->GetUsedActorId())
                                                       : std::string();
    ActorObject* runner = CreateActorUnit(unitName);
    if (runner == nullptr) return false;
    runner->flyingAttitudeMgr = AttitudeForActor();
    battleData->InitActor(runner);
    if (BattleViewportController* vp = vpController()) vp->SetActor(runner);
    BattleExtensions::AddBattleAttr(*runner, &actorInvincibleAttr, static_cast<int32_t>(AttrSource::Inherent));
    runner->CurEntitiesFullHP();
    actorInited = true;
    runner->gameObject()->SetActive(false);
    showInfo.Invoke(runner);
    return true;
}

// ---- endless segments ----

void StageController::NextSegment() {}

engine::Routine StageController::SegmentResourceRoutine() { co_return; }

void StageController::StartSegmentStart() { StartCoroutine(SegmentStartRoutine()); }

engine::Routine StageController::SegmentStartRoutine() {
    co_yield nullptr;
    MarkStateFinished(StageState::StartSegment);
}

// ---- clearing, restarting, sweeping ----

void StageController::ClearStage() {
    SetCurrState(StageState::Clear);
    Clear();
}

void StageController::RestartStage() {
    SetCurrState(StageState::Clear);
    Clear();
    SetCurrState(StageState::Start);
}

void StageController::SweepStage(int32_t, int32_t) {}

void StageController::Clear() {
    StageControllerBase::Clear();
    isEnterBattleEvent = false;
    playerInited = false;
    battleEvent.RemoveAllListeners();
    playerRunaway.RemoveAllListeners();
    playerReward.RemoveAllListeners();
    waveInfo.RemoveAllListeners();
    showInfo.RemoveAllListeners();
    playerOver.RemoveAllListeners();
    playerVictory.RemoveAllListeners();
}

void StageController::ResetParkour() {}

// ---- the screens' hand-over ----

BattleScreenBinding StageController::ScreenBinding() {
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
    b.SelectStage = [this](StageConfig::ConfPtr conf, StageData::StageType type) {
        SelectStage(std::move(conf), type);
    };
    b.FinishSkillReward = [this](int32_t cardId, SkillPtr skill) { return FinishSkillReward(cardId, skill); };
    b.FinishDoubleSkillReward = [this](int32_t cardId, SkillPtr skill) { FinishDoubleSkillReward(cardId, skill); };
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
