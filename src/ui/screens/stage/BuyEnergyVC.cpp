/*
 * Shows the player's energy and the two refill offers, and keeps them current while the window is
 * open. OnPropertiesSet wires the buttons, attaches the listeners and draws everything once; from
 * then on the recovery tick and item changes redraw the energy line, and a change of the free
 * refill count redraws the offers. Listen is the single place where listeners go on and off, and
 * hiding the window or ending it takes them off. Button presses only call the callbacks in the
 * properties, either of which may be unset.
 */
#include "ui/screens/stage/BuyEnergyVC.h"

#include <string>

#include "config/GameConst.h"
#include "data/CommonModel.h"
#include "data/IModelProxy.h"
#include "data/ModelEvents.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/GameContext.h"
#include "platform/AdManager.h"
#include "platform/AdPoint.h"
#include "platform/AnalyticsProxy.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/IGuideManager.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/screens/common/ScreenTexts.h"

namespace Veltrane::UI {

namespace {

using ButtonListener = engine::Button::ButtonClickedEvent::Listener;

// Removes every listener of the button and adds the window's handler.
template <auto Method, class W>
void Replace(engine::Button* button, W* window) {
    if (button == nullptr) return;
    // Clearing the button first keeps a reopened window from running its handler twice per press.
    // It also drops handlers added by others, so anything else that listens to these buttons must
    // be added after this.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(ButtonListener::Bind<Method>(window));
}

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->SetText(value);
}

template <class W>
void CloseByScreenId(W* window) {
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    if (ui != nullptr && ui->frame() != nullptr)
        ui->frame()->CloseWindow(window->ScreenId());
    else
        window->UI_Close();
}

}  // namespace

// ---- energy ----

void BuyEnergyVC::OnPropertiesSet() {
    Replace<&BuyEnergyVC::OnCloseBtnClick>(m_CloseBtn.get(), this);
    Replace<&BuyEnergyVC::OnWatchAdBtnClick>(m_WatchAdBtn.get(), this);
    // The reward button's look depends on whether a no-ads item is available, and is set once per
    // opening.
    if (engine::Button* ad = m_WatchAdBtn.get())
        if (auto* look = ad->GetComponent<RewardAdBtnCtr>()) look->SetState(AdManagerBase::IsNoAdsItemAvaliable());
    Veltrane::Data::AnalyticsProxy::TrackAdBtnShow(static_cast<int32_t>(AdPoint::FreeEnergy));
    Replace<&BuyEnergyVC::OnDiamondBtnClick>(m_DiamondBtn.get(), this);
    // The listeners go on before the first draw, and both refreshes read the current values
    // themselves, so no earlier event is needed to fill the window.
    Listen(true);
    RefreshOffers();
    RefreshEnergy();
    if (auto guide = GameContext::TryRetrieve<IGuideManager>()) guide->HideGuide().Invoke();
}

// The window listens while it is open: a closed one has nothing to redraw, and a listener left on the
// game controller's tick would outlive a window the frame destroys.
void BuyEnergyVC::Listen(bool on) {
    // Detaching always comes first and uses the remembered sources, not Properties(), which may
    // hold another record by now. This makes Listen(true) repeatable without doubled handlers, and
    // a second Listen(false) does nothing. The tick event is held by a plain pointer, so it must
    // stay alive until it is detached here; the proxy is kept alive by its shared pointer.
    if (listenedTick_ != nullptr) listenedTick_->RemoveListener<&BuyEnergyVC::OnEnergyRcvrTimeUpdate>(this);
    if (listenedProxy_) {
        listenedProxy_->onItemDataChanged().RemoveListener<&BuyEnergyVC::OnItemDataChanged>(this);
        listenedProxy_->onRunningDataChanged().RemoveListener<&BuyEnergyVC::OnRunningDataChanged>(this);
    }
    listenedTick_ = nullptr;
    listenedProxy_.reset();
    if (!on) return;
    const std::shared_ptr<BuyEnergyProperties>& p = Properties();
    // The source is remembered in the same step that tests it, so what gets a listener is exactly
    // what the next call will detach from.
    if ((listenedTick_ = p->onEnergyRcvrTimeUpdate) != nullptr)
        listenedTick_->AddListener<&BuyEnergyVC::OnEnergyRcvrTimeUpdate>(this);
    if ((listenedProxy_ = p->userData)) {
        listenedProxy_->onItemDataChanged().AddListener<&BuyEnergyVC::OnItemDataChanged>(this);
        listenedProxy_->onRunningDataChanged().AddListener<&BuyEnergyVC::OnRunningDataChanged>(this);
    }
}

// Hiding and the window's end may both happen; whichever comes second finds the remembered sources
// empty.
void BuyEnergyVC::WhileHiding() { Listen(false); }
void BuyEnergyVC::RemoveListeners() { Listen(false); }

// The seconds carried by the tick are ignored: RefreshEnergy asks the properties for the remaining
// time, so the tick and item changes draw the line the same way.
void BuyEnergyVC::OnEnergyRcvrTimeUpdate(int32_t) { RefreshEnergy(); }
void BuyEnergyVC::OnItemDataChanged(int32_t) { RefreshEnergy(); }
void BuyEnergyVC::OnRunningDataChanged(int32_t flag) {
    // The flag is a bit mask that may report several changes at once, so the bit is tested rather
    // than compared for equality.
    if ((flag & RunningDataChangeFlag::RemainFreeEnergyCount) != 0) RefreshOffers();
}

void BuyEnergyVC::RefreshOffers() {
    const auto common = GameContext::TryRetrieve<CommonModel>();
    // Without the model the count is 0, which also disables the video button below.
    const int32_t remain = common ? common->RemainFreeEnergyCount() : 0;
    SetText(m_FreeEnergyCountText.get(), "x" + std::to_string(GameConst::ENERGY_FREE_COUNT));
    screentexts::SetKeyText(m_TodayRemainText.get(), "frequency", {remain});
    if (engine::Button* ad = m_WatchAdBtn.get()) ad->SetInteractable(remain > 0);
    SetText(m_DiamondEnergyCountText.get(), "x" + std::to_string(GameConst::ENERGY_DIAMOND_COUNT));
    SetText(m_DiamondCostText.get(), std::to_string(GameConst::ENERGY_DIAMOND_COST));
}

void BuyEnergyVC::RefreshEnergy() {
    TextLocalization* line = m_RemainEnergyText.get();
    if (line == nullptr) return;
    const std::shared_ptr<BuyEnergyProperties>& p = Properties();
    const int32_t s = p->GetEnergyRcvrRemaining ? p->GetEnergyRcvrRemaining() : 0;
    const auto common = GameContext::TryRetrieve<CommonModel>();
    // The energy count comes from the model while the time comes from the window's properties;
    // either one missing shows as 0.
    const int32_t energy = common ? common->EnergyCount() : 0;
    line->isDynamic = true;
    // The line takes two arguments, the energy and the time. 125 seconds split into 2 minutes and
    // 5 seconds before padding; minutes are not carried into hours.
    line->SetDynamic({energy, screentexts::PadTwo(s / 60) + ":" + screentexts::PadTwo(s % 60)});
}

void BuyEnergyVC::OnWatchAdBtnClick() {
    const auto common = GameContext::TryRetrieve<CommonModel>();
    // The count is read again at the press, because the button's state dates from the last
    // RefreshOffers.
    if (!common || common->RemainFreeEnergyCount() <= 0) return;
    if (const auto& video = Properties()->getFreeEnergyFunc) video();
}

void BuyEnergyVC::OnDiamondBtnClick() {
    if (const auto& buy = Properties()->diamondEnergyFunc) buy();
}

void BuyEnergyVC::OnCloseBtnClick() { CloseByScreenId(this); }

}  // namespace Veltrane::UI

ENGINE_COMPONENT_DEFINE(Veltrane::UI::BuyEnergyVC)
