/*
 * Runs one revival offer from its showing to a single answer. Setting the properties picks the
 * ordinary or the extra layout and clears answered_; the countdown then ticks in Update until a
 * button, a watched video or the end of the time answers. The timeout calls the same click methods
 * as the buttons, so answered_ lets just the first answer through. isStartCD alone says whether
 * time runs, so hiding, disabling or watching a video stops the countdown by clearing it.
 */
#include "ui/screens/stage/BattleRevivalVC.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "config/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsProxy.h"
#include "ui/framework/widgets/SmallWidgets.h"

namespace Veltrane::UI {

namespace {

void SetShown(engine::Component* c, bool on) {
    if (c != nullptr) c->gameObject()->SetActive(on);
}

// The cast cuts the fraction off, which is why Update rounds up first: 3.8 seconds left must read
// 4, not 3.
void SetSeconds(engine::Text* text, float seconds) {
    if (text != nullptr) text->SetText(std::to_string(static_cast<int32_t>(seconds)));
}

}  // namespace

void BattleRevivalVC::AddListeners() {
    auto bind = [](engine::Button* button, auto&& action) {
        if (button == nullptr) return;
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(action);
    };
    bind(m_WatchVideoBtn.get(), [this] { OnWatchVideoBtnClick(); });
    bind(m_DiamondBtn.get(), [this] { OnDiamondBtnClick(); });
    bind(m_ExtraBtn.get(), [this] { OnExtraBtnClick(); });
    bind(m_CloseBtn.get(), [this] { OnCloseBtnClick(); });
}

void BattleRevivalVC::OnPropertiesSet() {
    const std::shared_ptr<BattleRevivalProperties>& p = Properties();
    const bool extra = p->flag == 1;
    SetShown(m_ExtraTitleText.get(), extra);
    SetShown(m_ExtraDescText.get(), extra);
    SetShown(m_ExtraBtn.get(), extra);
    SetShown(m_TitleText.get(), !extra);
    SetShown(m_DiamondBtn.get(), !extra);
    SetShown(m_WatchVideoBtn.get(), !extra);
    if (engine::Text* diamonds = m_DiamondText.get()) diamonds->SetText(std::to_string(GameConst::REVIVAL_COST_DIAMOND));
    Veltrane::Data::AnalyticsProxy::TrackAdBtnShow(static_cast<int32_t>(AdPoint::Revival));
    if (m_WatchVideoBtn) {
        m_WatchVideoBtn->SetInteractable(true);
        if (auto* look = m_WatchVideoBtn->gameObject()->GetComponent<RewardAdBtnCtr>())
            look->SetState(AdManagerBase::IsNoAdsItemAvaliable());
    }
    answered_ = false;
    // A window shown again while already active gets no enable of its own: the offer starts afresh here.
    if (gameObject()->activeInHierarchy()) StartCountdown();
}

void BattleRevivalVC::OnEnable() { StartCountdown(); }

void BattleRevivalVC::OnDisable() { isStartCD = false; }

void BattleRevivalVC::WhileHiding() { isStartCD = false; }

void BattleRevivalVC::StartCountdown() {
    curDeltaTime = 0.0f;
    curCDTime = totalCDTime;
    if (engine::Image* fill = m_WaitCDProgress.get()) fill->SetFillAmount(1.0f);
    SetSeconds(m_CDText.get(), curCDTime);
    isStartCD = true;
}

void BattleRevivalVC::Update() {
    if (!isStartCD) return;
    const float dt = engine::Time::unscaledDeltaTime();
    curCDTime -= dt;
    // The ring empties once per second, not once per offer: curDeltaTime holds the part of the
    // current second gone by.
    if (engine::Image* fill = m_WaitCDProgress.get()) fill->SetFillAmount(1.0f - curDeltaTime);
    curDeltaTime += dt;
    // With frames of 0.4 s from 5.0, the third frame leaves 3.8 and brings curDeltaTime to 1.2;
    // the 0.2 is kept for the next second and the text shows 4.
    if (curDeltaTime >= 1.0f) {
        curDeltaTime -= 1.0f;
        SetSeconds(m_CDText.get(), std::ceil(std::max(curCDTime, 0.0f)));
    }
    if (curCDTime > 0.0f) return;
    isStartCD = false;
    if (Properties()->flag == 1)
        OnExtraBtnClick();
    else
        OnCloseBtnClick();
}

void BattleRevivalVC::OnExtraBtnClick() {
    if (answered_) return;
    answered_ = true;
    isStartCD = false;
    // The record may go with the close: the answer is taken first.
    const std::shared_ptr<BattleRevivalProperties> p = Properties();
    UI_Close();
    if (p->FreeRevivalPlayer) p->FreeRevivalPlayer(p->revivalHpPct);
}

void BattleRevivalVC::OnWatchVideoBtnClick() {
    // answered_ stays false during the video; only the clock and this button stop, and the
    // callback decides what follows.
    if (answered_ || !m_WatchVideoBtn) return;
    isStartCD = false;
    m_WatchVideoBtn->SetInteractable(false);
    engine::Ptr<BattleRevivalVC> self(this);
    AdManagerBase::Inst().ShowRewardAd(AdPoint::Revival, [self](bool watched) {
        BattleRevivalVC* me = self.get();
        if (me == nullptr) return;
        if (me->m_WatchVideoBtn) me->m_WatchVideoBtn->SetInteractable(true);
        if (watched && me->Properties()->FreeRevivalPlayer) {
            me->OnExtraBtnClick();
            return;
        }
        // The offer stands as it was: the countdown goes on from where it stopped.
        if (!me->answered_ && me->gameObject()->activeInHierarchy()) me->isStartCD = true;
    });
}

void BattleRevivalVC::OnDiamondBtnClick() {
    if (answered_) return;
    // The callback is asked first and may refuse; on false the offer stays open with its countdown
    // running, and only a success closes the window.
    const std::shared_ptr<BattleRevivalProperties> p = Properties();
    if (!p->DiamondRevivalPlayer || !p->DiamondRevivalPlayer()) return;
    answered_ = true;
    isStartCD = false;
    UI_Close();
}

// Declining closes first and then calls for the game-over view, on a copy of the record pointer
// that outlives the close.
void BattleRevivalVC::OnCloseBtnClick() {
    if (answered_) return;
    answered_ = true;
    isStartCD = false;
    const std::shared_ptr<BattleRevivalProperties> p = Properties();
    UI_Close();
    if (p->ShowGameOverView) p->ShowGameOverView();
}

}  // namespace Veltrane::UI

ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleRevivalVC)
