#include "ui/framework/frame/StubScreens.h"

#include <memory>

#include "config/GameConst.h"
#include "config/StageConfig.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Debug.h"
#include "foundation/GameContext.h"

namespace Ombrel::UIFramework {

namespace {
using Listener = engine::Button::ButtonClickedEvent::Listener;
}

// Removing an equal listener before adding it keeps one tap to one call: after two bindings
// without the removal, a tap would run the handler twice. A template lacking the button is
// accepted, and that action is then simply not wired.
void detail::BindClick(engine::Button* button, const Listener& listener) {
    if (button == nullptr) return;
    button->onClick().RemoveListener(listener);
    button->onClick().AddListener(listener);
}

void LevelSelectViewStub::AddListeners() {
    StubWindow::AddListeners();
    detail::BindClick(stageStartBtn.get(), Listener::Bind<&LevelSelectViewStub::OnStartBtnClick>(this));
}

void LevelSelectViewStub::OnStartBtnClick() {
    const std::shared_ptr<LevelSelectWindowProperties>& p = Properties();
    if (p->stageTemplates.empty()) {
        engine::Debug::LogError("LevelView: no stage to start");
        return;
    }
    // The first template is the fallback. With ids 1, 2, 3 and a selected id of 2 the loop picks
    // 2; with a selected id of 9 nothing matches and 1 stays. Null entries are skipped in the
    // search, but a null first entry can survive it, hence the check below.
    StageConfig::ConfPtr row = p->stageTemplates.front();
    if (GameContext::Main().Contains<BattleModel>()) {
        const int32_t selected = GameContext::Retrieve<BattleModel>()->SelectedStageID();
        for (const StageConfig::ConfPtr& candidate : p->stageTemplates)
            if (candidate && candidate->id == selected) row = candidate;
    }
    if (!row) return;
    // The choice is reported before the battle is entered, so the entering code can rely on the
    // stage already being set.
    if (p->SelectedStage) p->SelectedStage(*row, StageData::StageType::Normal);
    if (p->EnterBattle) p->EnterBattle();
}

void BattleSettleViewStub::AddListeners() {
    StubWindow::AddListeners();
    detail::BindClick(returnBtn.get(), Listener::Bind<&BattleSettleViewStub::OnReturnBtnClick>(this));
    detail::BindClick(restartBtn.get(), Listener::Bind<&BattleSettleViewStub::OnRestartBtnClick>(this));
}

void BattleSettleViewStub::OnPropertiesSet() {
    // The base call comes first so that the opening is counted even when no player model is
    // registered.
    StubWindow::OnPropertiesSet();
    if (!GameContext::Main().Contains<CommonModel>()) return;
    const std::shared_ptr<CommonModel> common = GameContext::Retrieve<CommonModel>();
    // Only a guide id at or below GUIDE_0 is moved, so a later settlement does not set back a
    // player who is further on.
    if (common->GuideId() <= GameConst::GUIDE_0) common->SetGuideId(GameConst::GUIDE_1);
}

// Runs the action and leaves the window open, as the restart handler does; unlike the resume
// prompt, nothing here calls UI_Close.
void BattleSettleViewStub::OnReturnBtnClick() {
    const std::shared_ptr<BattleSettleProperties> p = Properties();
    if (p->returnAction) p->returnAction();
}

void BattleSettleViewStub::OnRestartBtnClick() {
    const std::shared_ptr<BattleSettleProperties> p = Properties();
    if (p->restartAction) p->restartAction();
}

void ContinueBattleViewStub::AddListeners() {
    StubWindow::AddListeners();
    detail::BindClick(m_ConfirmBtn.get(), Listener::Bind<&ContinueBattleViewStub::OnConfirmBtnClick>(this));
    detail::BindClick(m_CancelBtn.get(), Listener::Bind<&ContinueBattleViewStub::OnCancelBtnClick>(this));
}

void ContinueBattleViewStub::OnConfirmBtnClick() {
    // A copy of the shared pointer, not a reference, keeps the record and its callback alive
    // whatever UI_Close does to the screen's own record.
    const std::shared_ptr<ContinueBattleProperties> p = Properties();
    UI_Close();
    if (p->ContinueBattle) p->ContinueBattle();
}

// Closes in every case, but drops the battle only when the record's userData is set and a battle
// model is registered.
void ContinueBattleViewStub::OnCancelBtnClick() {
    const std::shared_ptr<ContinueBattleProperties> p = Properties();
    UI_Close();
    // Declining drops the stored battle, so the offer does not come back at every start.
    if (p->userData && GameContext::Main().Contains<BattleModel>())
        GameContext::Retrieve<BattleModel>()->ClearBattlingStage(true);
}

void BattleViewStub::EnterBattle() {
    const std::shared_ptr<BattleVCProperties>& p = Properties();
    if (p->enterBattleAction) p->enterBattleAction();
}

// The base AddListeners is left out on purpose: it would bind OnCloseBtnClick to the same button
// as well, and one tap would then call UI_Close twice.
void FighterToPiecesViewStub::AddListeners() {
    // The close button does more than close here: it leads on to the rewards.
    detail::BindClick(m_CloseBtn.get(), Listener::Bind<&FighterToPiecesViewStub::OnClickCloseBtn>(this));
}

void FighterToPiecesViewStub::OnClickCloseBtn() {
    const std::shared_ptr<FigterToPiecesVCProperties> p = Properties();
    // Closing first means that a window opened by the action is not opened while this one is still
    // waiting to close.
    UI_Close();
    if (p->onClickCloseBtn) p->onClickCloseBtn();
}

void InstallStubScreenTypes() {
    engine::RegisterComponentType<ShopViewStub>();
    engine::RegisterComponentType<FighterViewStub>();
    engine::RegisterComponentType<TalentViewStub>();
    engine::RegisterComponentType<BuyEnergyViewStub>();
    engine::RegisterComponentType<SettingViewStub>();
    engine::RegisterComponentType<EquipComposeViewStub>();
    engine::RegisterComponentType<FighterDetailViewStub>();
    engine::RegisterComponentType<DailyGiftViewStub>();
    engine::RegisterComponentType<LuckyLotteryViewStub>();
    engine::RegisterComponentType<DailyMissionViewStub>();
    engine::RegisterComponentType<ActivityViewStub>();
    engine::RegisterComponentType<BuyActivityCountViewStub>();
    engine::RegisterComponentType<InfiniteRewardPreviewViewStub>();
    engine::RegisterComponentType<GemGroupViewStub>();
    engine::RegisterComponentType<GemDetailViewStub>();
    engine::RegisterComponentType<GemMergeViewStub>();
    engine::RegisterComponentType<BackdoorViewStub>();
    engine::RegisterComponentType<BattleMenuViewStub>();
    engine::RegisterComponentType<BattleRevivalViewStub>();
    engine::RegisterComponentType<BattleEquipDetailViewStub>();
    engine::RegisterComponentType<ExitGameViewStub>();
    engine::RegisterComponentType<BattleRewardViewStub>();
    engine::RegisterComponentType<BattleRewardDoubleViewStub>();
    engine::RegisterComponentType<InfiniteBattleRewardViewStub>();
    engine::RegisterComponentType<InfiniteBattleShopViewStub>();
    engine::RegisterComponentType<LevelSelectViewStub>();
    engine::RegisterComponentType<BattleSettleViewStub>();
    engine::RegisterComponentType<ContinueBattleViewStub>();
    engine::RegisterComponentType<BattleViewStub>();
    engine::RegisterComponentType<FighterToPiecesViewStub>();
}

}  // namespace Ombrel::UIFramework
