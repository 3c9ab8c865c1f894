#pragma once

// Stand-ins for the game's screens whose own controllers are not built yet. Each takes the properties
// record its real screen takes (so the frame refuses a wrong one alike), counts its openings, closes on
// its close button and, where the hub's flow goes through it, wires the buttons the real screen has to the
// bound actions: the settlement's return and restart, the level window's start, the resume prompt's
// confirm and cancel, the battle window's start and the duplicate-fighter window's close. Their templates
// lie under "UIPrefabs/Views/" + screen id and name the buttons as the real screens do.

#include <boost/describe/class.hpp>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "ui/framework/frame/BattleViewProperties.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"

namespace Ombrel::UIFramework {

namespace detail {
// Adds the listener once, also when the template's button is bound again.
void BindClick(engine::Button* button, const engine::Button::ButtonClickedEvent::Listener& listener);
}  // namespace detail

// A stand-in window: its record, an opening count and a close button.
template <class TProps>
class StubWindow : public AWindowControllerT<TProps> {
public:
    engine::Ptr<engine::Button> m_CloseBtn;
    int32_t openings = 0;

    void OnCloseBtnClick() { this->UI_Close(); }

protected:
    void AddListeners() override {
        detail::BindClick(
            m_CloseBtn.get(),
            engine::Button::ButtonClickedEvent::Listener::Bind<&StubWindow::OnCloseBtnClick>(this));
    }
    void OnPropertiesSet() override { ++openings; }

    BOOST_DESCRIBE_CLASS(StubWindow, (AWindowControllerT<TProps>), (m_CloseBtn, openings), (), ())
};

// A stand-in panel: its record and an opening count.
template <class TProps>
class StubPanel : public APanelControllerT<TProps> {
public:
    int32_t openings = 0;

protected:
    void OnPropertiesSet() override { ++openings; }

    BOOST_DESCRIBE_CLASS(StubPanel, (APanelControllerT<TProps>), (openings), (), ())
};

#define ARCLANE_STUB_SCREEN(Name, Base, Props)                \
    class Name : public Base<Props> {                         \
        ENGINE_COMPONENT(Name)                                \
        BOOST_DESCRIBE_CLASS(Name, (Base<Props>), (), (), ()) \
    };

ARCLANE_STUB_SCREEN(ShopViewStub, StubWindow, ShopViewProperties)
ARCLANE_STUB_SCREEN(FighterViewStub, StubWindow, FighterViewProperties)
ARCLANE_STUB_SCREEN(TalentViewStub, StubWindow, TalentProperties)
ARCLANE_STUB_SCREEN(BuyEnergyViewStub, StubWindow, BuyEnergyProperties)
ARCLANE_STUB_SCREEN(SettingViewStub, StubWindow, SettingProperties)
ARCLANE_STUB_SCREEN(EquipComposeViewStub, StubWindow, EquipComposeProperties)
ARCLANE_STUB_SCREEN(FighterDetailViewStub, StubWindow, FighterDetailProperties)
ARCLANE_STUB_SCREEN(DailyGiftViewStub, StubWindow, DailyGiftProperties)
ARCLANE_STUB_SCREEN(LuckyLotteryViewStub, StubWindow, LuckyLotteryProperties)
ARCLANE_STUB_SCREEN(DailyMissionViewStub, StubWindow, DailyMissionProperties)
ARCLANE_STUB_SCREEN(ActivityViewStub, StubWindow, ActivityViewProperties)
ARCLANE_STUB_SCREEN(BuyActivityCountViewStub, StubWindow, BuyActivityCountProperties)
ARCLANE_STUB_SCREEN(InfiniteRewardPreviewViewStub, StubWindow, InfiniteRewardPreviewProperties)
ARCLANE_STUB_SCREEN(GemGroupViewStub, StubWindow, GemGroupProperties)
ARCLANE_STUB_SCREEN(GemDetailViewStub, StubWindow, GemDetailProperties)
ARCLANE_STUB_SCREEN(GemMergeViewStub, StubWindow, GemMergeProperties)
ARCLANE_STUB_SCREEN(BackdoorViewStub, StubWindow, BackdoorProperties)
ARCLANE_STUB_SCREEN(BattleMenuViewStub, StubWindow, BattleMenuProperties)
ARCLANE_STUB_SCREEN(BattleRevivalViewStub, StubWindow, BattleRevivalProperties)
ARCLANE_STUB_SCREEN(BattleEquipDetailViewStub, StubWindow, BattleEquipDetailProperties)
ARCLANE_STUB_SCREEN(ExitGameViewStub, StubPanel, ExitGameProperties)
ARCLANE_STUB_SCREEN(BattleRewardViewStub, StubPanel, BattleRewardProperties)
ARCLANE_STUB_SCREEN(BattleRewardDoubleViewStub, StubPanel, BattleRewardMoreProperties)
ARCLANE_STUB_SCREEN(InfiniteBattleRewardViewStub, StubPanel, InfiniteBattleRewardProperties)
ARCLANE_STUB_SCREEN(InfiniteBattleShopViewStub, StubPanel, InfiniteBattleShopProperties)

#undef ARCLANE_STUB_SCREEN

// The level window: its start button ("SureBtn") selects the battle model's selected normal stage (the
// table's first when none is selected) and enters the battle, as the real window does once its checks
// pass.
class LevelSelectViewStub : public StubWindow<LevelSelectWindowProperties> {
    ENGINE_COMPONENT(LevelSelectViewStub)
public:
    engine::Ptr<engine::Button> stageStartBtn;

    void OnStartBtnClick();

protected:
    void AddListeners() override;

    BOOST_DESCRIBE_CLASS(LevelSelectViewStub, (StubWindow<LevelSelectWindowProperties>), (stageStartBtn), (),
                         ())
};

// The victory and failure settlement: "ReturnBtn" runs the return action, "RestartBtn" the restart. Its
// opening moves a player at the first tutorial step on to the next, as the real window does: the hub's
// start-up would otherwise enter the tutorial battle again on every start.
class BattleSettleViewStub : public StubWindow<BattleSettleProperties> {
    ENGINE_COMPONENT(BattleSettleViewStub)
public:
    engine::Ptr<engine::Button> returnBtn;
    engine::Ptr<engine::Button> restartBtn;

    void OnReturnBtnClick();
    void OnRestartBtnClick();

protected:
    void AddListeners() override;
    void OnPropertiesSet() override;

    BOOST_DESCRIBE_CLASS(BattleSettleViewStub, (StubWindow<BattleSettleProperties>), (returnBtn, restartBtn),
                         (), ())
};

// The resume prompt: confirm closes and resumes the stored battle; cancel closes and drops it.
class ContinueBattleViewStub : public StubWindow<ContinueBattleProperties> {
    ENGINE_COMPONENT(ContinueBattleViewStub)
public:
    engine::Ptr<engine::Button> m_ConfirmBtn;
    engine::Ptr<engine::Button> m_CancelBtn;

    void OnConfirmBtnClick();
    void OnCancelBtnClick();

protected:
    void AddListeners() override;

    BOOST_DESCRIBE_CLASS(ContinueBattleViewStub, (StubWindow<ContinueBattleProperties>),
                         (m_ConfirmBtn, m_CancelBtn), (), ())
};

// The battle window: EnterBattle is its start action (the real window plays its start effect first).
class BattleViewStub : public StubWindow<BattleVCProperties> {
    ENGINE_COMPONENT(BattleViewStub)
public:
    void EnterBattle();

    BOOST_DESCRIBE_CLASS(BattleViewStub, (StubWindow<BattleVCProperties>), (), (), ())
};

// The duplicate-fighter window: its close button closes it and runs the close action (the rewards next).
class FighterToPiecesViewStub : public StubWindow<FigterToPiecesVCProperties> {
    ENGINE_COMPONENT(FighterToPiecesViewStub)
public:
    void OnClickCloseBtn();

protected:
    void AddListeners() override;

    BOOST_DESCRIBE_CLASS(FighterToPiecesViewStub, (StubWindow<FigterToPiecesVCProperties>), (), (), ())
};

// Registers the stand-ins for templates.
void InstallStubScreenTypes();

}  // namespace Ombrel::UIFramework
