#include "app/hub/GameController.h"

#include "app/hub/HubSeams.h"
#include "battle/actors/BattleMapData.h"
#include "config/ActivityConfig.h"
#include "config/BaseConfig.h"
#include "config/EquipConfig.h"
#include "config/GemConfig.h"
#include "config/OpenChestConfig.h"
#include "config/OtherConfig.h"
#include "config/StageConfig.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/GemModel.h"
#include "data/IModelProxy.h"
#include "data/ProductModel.h"
#include "engine/core/GameObject.h"
#include "foundation/CameraCullingFixer.h"
#include "foundation/GameContext.h"
#include "stage/StageController.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/widgets/PreviewGenerator.h"

GameController* GameController::Instance() {
    if (GameController* existing = instance_.get()) return existing;
    if (GameController* found = engine::FindObjectOfType<GameController>()) {
        instance_ = found;
        return found;
    }
    engine::GameObject* go = engine::GameObject::Create("[GameController]");
    engine::Object::DontDestroyOnLoad(go);
    GameController* added = go->AddComponent<GameController>();
    instance_ = added;
    return added;
}

void GameController::ResetInstance() {
    instance_ = nullptr;
    IHubGameController::Unregister();
}

void GameController::DeclareInjection(InjectionTable<GameController>& t) {
    t.Inject<IModelProxy>("userDataProxy", &GameController::userDataProxy);
    t.Inject<BaseConfig>("baseConfig", &GameController::baseConfig);
    t.Inject<Veltrane::Data::EquipConfig>("equipConfig", &GameController::equipConfig);
    t.Inject<StageConfig>("stageConfig", &GameController::stageConfig);
    t.Inject<ActivityConfig>("activityConfig", &GameController::activityConfig);
    t.Inject<QVConfig::GemConfig>("gemConfig", &GameController::gemConfig);
    t.Inject<Veltrane::Data::OpenChestConfig>("openChestConfig", &GameController::openChestConfig);
    t.Inject<OtherConfig>("otherConfig", &GameController::otherConfig);
    t.Inject<FighterModel>("fighterModel", &GameController::fighterModel);
    t.Inject<ProductModel>("productModel", &GameController::productModel);
    t.Inject<BattleModel>("battleModel", &GameController::battleModel);
    t.Inject<CommonModel>("commonModel", &GameController::commonModel);
    t.Inject<EquipModel>("equipModel", &GameController::equipModel);
    t.Inject<GemModel>("gemModel", &GameController::gemModel);
}

void GameController::Awake() {
    if (!instance_) instance_ = this;
    IHubGameController::Register([]() -> IHubGameController* { return instance_.get(); });
}

void GameController::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

PreviewGenerator* GameController::previewGenerator() const { return m_PreviewGenerator.get(); }

Veltrane::Data::BattleData* GameController::battleData() const { return nullptr; }

IHubClock* GameController::clock() const { return nullptr; }
IHubPlatform* GameController::platform() const { return nullptr; }

engine::Routine GameController::InitAsync() {
    co_yield nullptr;
    initFinished_ = true;
}

void GameController::StartGame() {}
void GameController::StartGameProgress() {}
void GameController::LocalDayChanged(int32_t) {}
void GameController::OnAppResume() {}
void GameController::OnAppPauseOrQuit() {}
void GameController::AddFreeEnergy(bool) {}

void GameController::SetMusicState(bool) {}
bool GameController::GetMusicState() { return false; }
void GameController::SetSoundState(bool) {}
bool GameController::GetSoundState() { return false; }
void GameController::SetShakeState(bool) {}
bool GameController::GetShakeState() { return false; }
void GameController::SetShowDmgState(bool) {}
bool GameController::GetShowDmgState() { return false; }
void GameController::SetLanguage(const std::string&) {}
std::string GameController::GetLanguage() { return {}; }

void GameController::PlaySound(int32_t) {}
void GameController::PreLoadSound(int32_t) {}
void GameController::ShowSyncTimeView() {}
void GameController::OnUserDataVerifyNotCorrect() {}

void GameController::EnterBattle() {}
void GameController::ActiveCameraCulling(bool) {}
void GameController::ReturnFromSettleView() {}
void GameController::RestartFromSettleView() {}
void GameController::ApplyDefaultLightingSetting() {}
void GameController::EnterWorldBossBattle() {}
void GameController::ShowSweepView(int32_t) {}
void GameController::LoadPiggyBankInfo() {}
void GameController::CheckAndShowMaxItemWarning(std::function<void()> processAction) {
    if (processAction) processAction();
}
void GameController::EnterTugScene() {}
void GameController::ExitTugScene() {}
void GameController::CheckBattlingStage(const std::string&, const std::string&) {}

void GameController::OnViewBadgeStageChanged(int32_t viewBadgeFlags) {
    onViewBadgeStageChangedEvent.Invoke(viewBadgeFlags);
}
void GameController::ShowTipsText(const std::string&) {}
void GameController::ShowTipsText(const std::string&, const std::vector<std::any>&) {}
void GameController::ShowRewardWindowByViewInfos(const std::vector<QVConfig::ItemViewInfo>&, int32_t) {}
void GameController::HandleGuideForSettleBattle(IBattleData&) {}
void GameController::ShowBattleEquipView() {}
void GameController::ShowBattleShopView() {}
void GameController::ShowBattleRevivalView(bool, float) {}
void GameController::ShowBattleSkillDoubleView(int32_t, SkillPtr) {}
void GameController::ShowBattleSkillView(RewardSource) {}
void GameController::ShowBattleVictoryView(const std::vector<QVConfig::ItemDropBundle>&) {}
void GameController::ShowBattleFailedView() {}
void GameController::ShowBattleView() {}
void GameController::ShowRateWindow(int32_t, int32_t, const std::string&, const std::string&) {}
void GameController::ShowStageUnlockView(const StageData::Conf&, const std::string&, const std::string&) {}

void GameController::HandleStarPlusBtnClick() {}
void GameController::HandleDiamondPlusBtnClick() {}
void GameController::HandleEnergyPlusBtnClick() {}
void GameController::HandleSettingBtnClick() {}
void GameController::HandleMailBtnClick() {}
void GameController::HandleNavigateTabValueChanged(int32_t) {}
bool GameController::ChangeNavigationBarState(bool infoVisible, bool navVisible) {
    if (auto* event = onNavigateViewStateChanged()) event->Invoke(infoVisible, navVisible);
    return true;
}
void GameController::ShowBackdoorView() {}
void GameController::ShowRewardWindow(const std::vector<QVConfig::ItemDropBundle>&, GetRewardSource) {}
void GameController::OpenNavigate() {}
Veltrane::BattleCore::NavigateViewStateEvent* GameController::onNavigateViewStateChanged() {
    Veltrane::UIManager* front = Veltrane::UIManager::main();
    return front ? &front->onNavigateViewStateChanged : nullptr;
}

void GameController::OnUpdate() {}
void GameController::OnTick() {}
void GameController::UpdatePowerRcvrTimeDisplay() {}
void GameController::DiamondBuyEnergy() {}
bool GameController::ShowVideoByFreeEnergy() { return true; }
void GameController::OnEnergyGot(EnergyAcquireWay) {}
void GameController::OnCoreDataChanged(int32_t) {}
void GameController::OnTalentDataChanged(int32_t) {}
void GameController::OnActorDataChanged(int32_t) {}
void GameController::OnEquipDataChanged(int32_t) {}
void GameController::OnItemDataChanged(int32_t) {}
void GameController::UpdateForEquipCompose() {}
void GameController::LoadStage() {}
void GameController::OnStageResourceLoadFinished() {}
void GameController::ContinueUnfinishedBattle() {}
void GameController::OnTugSceneLoadFinished(bool) {}
