#include "app/standins/StubScreens.h"

#include <algorithm>
#include <memory>

#include "config/GameConst.h"
#include "config/StageConfig.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/GameContext.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"

namespace Ombrel::UIFramework {

namespace {
using Listener = engine::Button::ButtonClickedEvent::Listener;
}

void detail::BindClick(engine::Button* button, const Listener& listener) {
    if (button == nullptr) return;
    button->onClick().RemoveListener(listener);
    button->onClick().AddListener(listener);
}

void ContinueBattleViewStub::AddListeners() {
    StubWindow::AddListeners();
    detail::BindClick(m_ConfirmBtn.get(), Listener::Bind<&ContinueBattleViewStub::OnConfirmBtnClick>(this));
    detail::BindClick(m_CancelBtn.get(), Listener::Bind<&ContinueBattleViewStub::OnCancelBtnClick>(this));
}

void ContinueBattleViewStub::OnConfirmBtnClick() {
    const std::shared_ptr<ContinueBattleProperties> p = Properties();
    UI_Close();
    if (p->ContinueBattle) p->ContinueBattle();
}

void ContinueBattleViewStub::OnCancelBtnClick() {
    const std::shared_ptr<ContinueBattleProperties> p = Properties();
    UI_Close();
    // Declining drops the stored battle, so the offer does not come back at every start.
    if (p->userData && GameContext::Main().Contains<BattleModel>())
        GameContext::Retrieve<BattleModel>()->ClearBattlingStage(true);
}

}  // namespace Ombrel::UIFramework

ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::ContinueBattleViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::FighterViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::TalentViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::BuyEnergyViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::SettingViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::EquipComposeViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::FighterDetailViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::LuckyLotteryViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::DailyMissionViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::ActivityViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::BuyActivityCountViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::InfiniteRewardPreviewViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::GemGroupViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::GemDetailViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::GemMergeViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::BackdoorViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::InfoViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::BattleMenuViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::BattleEquipDetailViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::ExitGameViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::InfiniteBattleRewardViewStub)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::InfiniteBattleShopViewStub)
