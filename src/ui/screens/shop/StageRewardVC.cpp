/*
 * Runs the milestone track from opening to the last reward. Opening fills the list with one entry
 * per reward row between two blank ends, scrolls to the player's next reward and draws it.
 * ShowMilestone picks the row and decides whether it can be collected; ShowRewards reads that row,
 * so it has to run second. The collect buttons only send a request through userData, and the
 * model's collected event then reports the gains, shows them and calls MoveToNext. Event
 * subscription is paired through Listen, on when properties are set and off on hiding or
 * destruction.
 */
#include "ui/screens/shop/StageRewardVC.h"

#include <any>
#include <string>
#include <utility>

#include "config/GameConst.h"
#include "config/ItemType.h"
#include "config/StageData.h"
#include "data/BattleModel.h"
#include "data/IModelProxy.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenManager.h"
#include "foundation/GameContext.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsProxy.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/IGuideManager.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/screens/common/ScreenTexts.h"

namespace {

using Listener = engine::Button::ButtonClickedEvent::Listener;
using Collected = Veltrane::BattleCore::CollectStageRewardEvent::Listener;
constexpr float kScrollSec = 0.3f;
constexpr int32_t kDiamond = static_cast<int32_t>(Veltrane::Data::ItemType::Diamond);

void SetShown(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}

// Properties can be set more than once on the same window, so old listeners are dropped first;
// otherwise one press would run the handler several times.
void Rebind(engine::Button* button, Listener listener) {
    if (button == nullptr) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(std::move(listener));
}

// Null means a missing item, an object of another type, or one of the blank ends, which hold a
// null row.
StageConfig::StageRewardPtr RowOf(const Kestrum::UI::ListItemPtr& item) {
    if (!item) return nullptr;
    const auto* row = std::any_cast<StageConfig::StageRewardPtr>(&item->CustomObject());
    return row != nullptr ? *row : nullptr;
}

// The 1-based place of the wave in its stage; 0 when the stage has no such wave.
int32_t WavePlace(const StageConfig& stages, const StageData::StageRewardsTemplate& row) {
    // The lookup's zero-based index becomes a place, so index 4 is shown as wave 5. A throwing
    // lookup ends as 0, which ShowMilestone refuses to match against the player's record.
    try {
        return stages.GetWaveIndexById(row.stageId, row.waveId) + 1;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("StageRewardView: reward ") + std::to_string(row.id) + ": " +
                                e.what());
        return 0;
    }
}

}  // namespace

// ---------------------------------------------------------------- cell

void StageRewardItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    const StageConfig::StageRewardPtr row = RowOf(item);
    // Both boxes are set either way, because a cell that showed a blank end may be reused for a
    // real row and the reverse.
    SetShown(m_Box.get(), row != nullptr);
    SetShown(m_StageBox.get(), row != nullptr);
    if (!row) return;
    const auto stages = GameContext::TryRetrieve<StageConfig>();
    if (!stages) return;
    if (m_WaveText) m_WaveText->SetText(std::to_string(WavePlace(*stages, *row)));
    const auto stage = stages->stageDic.find(row->stageId);
    if (m_StageText && stage != stages->stageDic.end())
        m_StageText->SetText(TextLocalization::GetLocalization(stage->second->serialName));
}

void StageRewardItemView::OnItemSelect() {
    SetShown(m_SelectedBg.get(), true);
    if (m_ItemParent) m_ItemParent->SetLocalScale(engine::Vector3::one());
}

// Deselected entries shrink to unSelectedScale, 0.8 in x and y by default; OnItemSelect brings
// them back to full size.
void StageRewardItemView::OnItemDeselect() {
    SetShown(m_SelectedBg.get(), false);
    if (m_ItemParent) m_ItemParent->SetLocalScale(unSelectedScale);
}

// ---------------------------------------------------------------- window

bool StageRewardVC::AllCollected() const {
    // The count includes both blank ends. Ten rows make 12 entries with the closing blank at 11,
    // so index 10 is still open and 11 means done. Without a list the count is 0 and any index
    // from 0 up counts as done.
    const int32_t count = m_ListView ? m_ListView->ItemCount() : 0;
    return curSelectItemIndex >= count - 1;
}

// Shifts the list's own position for the entry back by half the spare viewport width, expressed as
// a fraction of the scrollable width. With viewport 1000, item 200 and content 3000 the shift is
// 800 * -0.5 / 2000 = -0.2, so 0.5 becomes 0.3. The result is not clamped: 0.1 becomes -0.1.
engine::Vector2 StageRewardVC::CentrePosition(int32_t index) const {
    if (!m_ListView) return {};
    const engine::Vector2 at = m_ListView->GetScrollNormalizedPosition(index);
    const float viewport = m_ListView->ViewportSize().x;
    const float content = m_ListView->ContentSize().x;
    const float item = m_ListView->m_LayoutSetting.itemSize.x;
    // Content no wider than the viewport does not scroll: the plain position is all there is.
    if (content - viewport <= 0.0f) return at;
    return {at.x + (viewport - item) * -0.5f / (content - viewport), at.y};
}

void StageRewardVC::OnPropertiesSet() {
    const std::shared_ptr<StageRewardProperties>& p = Properties();
    if (m_ListView) {
        // Init is repeated on later openings only until it has succeeded once; the entries are
        // rebuilt on each opening.
        if (!listInited_) listInited_ = m_ListView->Init();
        m_ListView->RemoveAllItems();
    }
    if (p->changeNavigationBarState) p->changeNavigationBarState(true, false);

    Rebind(m_BackBtn.get(), Listener::Bind<&StageRewardVC::OnBackBtnClick>(this));
    Rebind(m_GetBtn.get(), Listener::Bind<&StageRewardVC::OnGetBtnClick>(this));
    Rebind(m_GetBtn2.get(), Listener::Bind<&StageRewardVC::OnGetBtnClick>(this));
    Rebind(m_DoubleBtn.get(), Listener::Bind<&StageRewardVC::OnDoubleBtnClick>(this));
    if (m_DoubleBtn)
        if (auto* look = m_DoubleBtn->gameObject()->GetComponent<RewardAdBtnCtr>())
            look->SetState(AdManagerBase::IsNoAdsItemAvaliable());
    // The buttons may still be disabled from a video started in an earlier showing, so each
    // opening enables them again.
    SetButtonsInteractable(true);
    Listen(true);

    // Without userData the index is 0, the leading blank, which has no reward to collect.
    curSelectItemIndex = p->userData ? p->userData->StageRewardId() : 0;
    if (m_ListView) {
        // The blank at position 0 pushes the first row to position 1. Positions come from the
        // counter n and not from the row's id, yet ShowMilestone uses a position as the key into
        // stageRewardDic. The two agree only while the ids run 1, 2, 3 without gaps and the table
        // is walked in that order.
        m_ListView->AddItem("0", std::any(StageConfig::StageRewardPtr{}), false);
        int32_t n = 0;
        if (p->stageConfig)
            for (const auto& [id, row] : p->stageConfig->stageRewardDic)
                m_ListView->AddItem(std::to_string(++n), std::any(row), false);
        else
            engine::Debug::LogWarning("StageRewardView: opened without the stage table.");
        m_ListView->AddItem(std::to_string(n + 1), std::any(StageConfig::StageRewardPtr{}), false);
        // The list is brought up to date before scrolling, since CentrePosition depends on the
        // content size with the new entries in it.
        m_ListView->UpdateNow();
        // When all is collected the index stands on or past the closing blank, so the last real
        // row is centred instead: entry 10 of 12.
        m_ListView->ScrollTo(
            CentrePosition(AllCollected() ? m_ListView->ItemCount() - 2 : curSelectItemIndex));
    }
    ShowMilestone();
    ShowRewards();
    SetShown(m_GetGroup.get(), true);
    SetShown(m_GetDoubleGroup.get(), false);
    if (auto guide = GameContext::TryRetrieve<IGuideManager>()) guide->HideGuide().Invoke();
    Veltrane::Data::AnalyticsProxy::TrackAdBtnShow(static_cast<int32_t>(AdPoint::DoubleStageReward));
}

void StageRewardVC::ShowMilestone() {
    const std::shared_ptr<StageRewardProperties>& p = Properties();
    const bool all = AllCollected();
    const int32_t count = m_ListView ? m_ListView->ItemCount() : 0;
    // Past the end the last real row stays on show, matching the scroll target chosen on opening.
    // The index itself is not changed, so AllCollected remains true.
    const int32_t position = all ? count - 2 : curSelectItemIndex;
    curStageRewardTemp = nullptr;
    if (p->stageConfig) {
        const auto row = p->stageConfig->stageRewardDic.find(position);
        if (row != p->stageConfig->stageRewardDic.end()) curStageRewardTemp = row->second;
    }
    if (m_ListView && position >= 0 && position < count) m_ListView->SelectItem(position);
    // Cleared before the early return below, so a milestone without a row can never be collected
    // by a press.
    collectable_ = false;
    // An empty table leaves just the two blanks, giving position 0 and count 2, and passes without
    // a warning.
    if (!curStageRewardTemp) {
        // No reward row there (an empty table, or a next id the table does not know): nothing to collect.
        if (position > 0 || count > 2)
            engine::Debug::LogWarning("StageRewardView: no reward row " + std::to_string(position));
        SetShown(m_BtnBox.get(), false);
        if (m_TipsText) m_TipsText->gameObject()->SetActive(all);
        if (all) screentexts::SetKeyText(m_TipsText.get(), "stage_reward_max");
        return;
    }
    stageIndex = p->stageConfig->StageTemplateIndexOf(curStageRewardTemp->stageId) + 1;
    waveIndex = WavePlace(*p->stageConfig, *curStageRewardTemp);
    screentexts::SetKeyText(m_AchieveText.get(), "achieve_desc",
                            {LocalizationArg(stageIndex), LocalizationArg(waveIndex)});
    if (const auto battle = GameContext::TryRetrieve<BattleModel>()) {
        const auto record = battle->GetStageRecord(curStageRewardTemp->stageId);
        // A finished stage satisfies any of its milestones. Otherwise the best wave must reach
        // this one: for wave 5 a record of 4 is too low and 5 is enough. The test for waveIndex
        // above 0 keeps an unknown wave, place 0, from matching every record.
        collectable_ = battle->IsStageFinished(curStageRewardTemp->stageId) ||
                       (record && waveIndex > 0 && record->waveHighest >= waveIndex);
    }
    // The row shown after the end may well count as reached, so the finished case is tested
    // separately and hides the buttons as well.
    if (all || !collectable_) {
        SetShown(m_BtnBox.get(), false);
        if (m_TipsText) m_TipsText->gameObject()->SetActive(true);
        if (all)
            screentexts::SetKeyText(m_TipsText.get(), "stage_reward_max");
        else
            screentexts::SetKeyText(m_TipsText.get(), "stage_reward_tips",
                                    {LocalizationArg(stageIndex), LocalizationArg(waveIndex)});
        return;
    }
    SetShown(m_BtnBox.get(), true);
    if (m_TipsText) m_TipsText->gameObject()->SetActive(false);
}

// Does nothing at the end of the track or without a row, so rewardList and the cells keep what
// they last had.
void StageRewardVC::ShowRewards() {
    if (AllCollected() || !curStageRewardTemp) return;
    rewardList = curStageRewardTemp->rewards;
    if (m_RewardRoot) UIUtil::DisplayBattleReward(m_RewardRoot.get(), m_RewardCellTemplate.get(), rewardList);
}

void StageRewardVC::SetButtonsInteractable(bool on) {
    if (m_GetBtn) m_GetBtn->SetInteractable(on);
    if (m_DoubleBtn) m_DoubleBtn->SetInteractable(on);
}

// Sends the request and changes nothing on screen; the track moves when OnStageRewardCollected is
// called.
void StageRewardVC::OnGetBtnClick() {
    const std::shared_ptr<StageRewardProperties>& p = Properties();
    if (AllCollected() || !collectable_ || !p->userData) return;
    p->userData->CollectStageReward(curSelectItemIndex, false);
}

void StageRewardVC::OnDoubleBtnClick() {
    if (AllCollected() || !collectable_ || !Properties()->userData) return;
    // Both buttons stay off while the video runs, and the callback turns them on again.
    SetButtonsInteractable(false);
    // The video can outlast the window. The callback therefore holds an engine pointer, which it
    // checks before use, and the id as it was at the press.
    engine::Ptr<StageRewardVC> self(this);
    const int32_t id = curSelectItemIndex;
    AdManagerBase::Inst().ShowRewardAd(AdPoint::DoubleStageReward, [self, id](bool done) {
        StageRewardVC* vc = self.get();
        if (vc == nullptr) return;
        // Done before the result is checked, so an abandoned video leaves the player free to try
        // again or take the plain reward.
        vc->SetButtonsInteractable(true);
        if (!done) return;
        if (const auto& proxy = vc->Properties()->userData) proxy->CollectStageReward(id, true);
    });
}

void StageRewardVC::OnStageRewardCollected(int32_t nextId,
                                           const std::vector<QVConfig::ItemDropBundle>& bundles, bool byRv) {
    using Veltrane::Data::AnalyticsProxy;
    using Point = GameConst::DiamondOutputPoint;
    using Output = GameConst::ItemOutputPoint;
    // Diamonds are reported bundle by bundle here and are also part of the item report below. The
    // id from the event serves only as the label; MoveToNext counts on from the window's own
    // index.
    for (const QVConfig::ItemDropBundle& bundle : bundles)
        if (bundle.safeItemType() == kDiamond)
            AnalyticsProxy::TrackDiamondOutput(
                static_cast<int32_t>(byRv ? Point::PassStageRewardDouble : Point::PassStageReward),
                bundle.itemCount, std::to_string(nextId));
    if (!bundles.empty())
        AnalyticsProxy::TrackItemOutput(
            static_cast<int32_t>(byRv ? Output::StageRewardDouble : Output::StageReward), bundles);
    // The reward window is requested even for an empty bundle list, and the track advances whether
    // or not a hub controller is found.
    if (auto hub = GameContext::TryRetrieve<IHubGameController>())
        hub->ShowRewardWindow(bundles, GetRewardSource::Unknown);
    MoveToNext();
}

void StageRewardVC::MoveToNext() {
    const int32_t next = curSelectItemIndex + 1;
    const int32_t count = m_ListView ? m_ListView->ItemCount() : 0;
    // The next entry is the closing blank, or there is no list, so there is nothing to scroll to
    // and the finished state is drawn at once. With 12 entries this happens when next is 11.
    if (next >= count - 1 || !m_ListView) {
        curSelectItemIndex = next;
        ShowMilestone();
        ShowRewards();
        return;
    }
    // Only one tween may drive the scroll position, so a running one is stopped before the start
    // position is read.
    if (scrollTween_) scrollTween_->Kill();
    const engine::Vector2 from = m_ListView->NormalizedPosition();
    const engine::Vector2 to = CentrePosition(next);
    // The tween runs a plain fraction from 0 to 1, and the setter blends both coordinates with it.
    // Going from x 0.2 to 0.4, a value of 0.5 puts the list at 0.3. It must be back at 0 here
    // because the getter supplies the start value.
    scrolledValue = 0.0f;
    engine::Ptr<StageRewardVC> self(this);
    // The lambdas hold an engine pointer and test it, since the window may be destroyed during the
    // scroll. In that case the getter reports the end value and the setter does nothing.
    scrollTween_ = engine::Tweens::To(
        [self] { return self ? self->scrolledValue : 1.0f; },
        [self, from, to](float v) {
            StageRewardVC* vc = self.get();
            if (vc == nullptr) return;
            vc->scrolledValue = v;
            if (vc->m_ListView)
                vc->m_ListView->ScrollTo(engine::Vector2(engine::Mathf::Lerp(from.x, to.x, v),
                                                         engine::Mathf::Lerp(from.y, to.y, v)));
        },
        1.0f, kScrollSec);
    scrollTween_->SetTarget(this);
    // The index changes together with the redraw, so the former milestone's text and rewards stay
    // in place while the track moves.
    scrollTween_->OnComplete([self, next] {
        StageRewardVC* vc = self.get();
        if (vc == nullptr) return;
        vc->curSelectItemIndex = next;
        vc->ShowMilestone();
        vc->ShowRewards();
    });
}

void StageRewardVC::OnBackBtnClick() {
    const std::shared_ptr<StageRewardProperties>& p = Properties();
    // Passes (true, true) where opening passed (true, false), and does so before the window
    // closes.
    if (p->changeNavigationBarState) p->changeNavigationBarState(true, true);
    if (auto* frame = GetComponentInParent<Ombrel::UIFramework::UIFrame>())
        frame->CloseWindow(ScreenId());
    else
        UI_Close();
}

void StageRewardVC::WhileHiding() { Listen(false); }

// Hiding normally has unsubscribed already, and repeating it does no harm. The tween is killed
// here so that it does not go on running for a destroyed window.
void StageRewardVC::OnDestroy() {
    Listen(false);
    if (scrollTween_) scrollTween_->Kill();
    AWindowControllerT::OnDestroy();
}

// Removes first even when subscribing, so a reopening without a hide in between does not handle
// one collection twice. It works on the current properties' proxy and does nothing without one.
void StageRewardVC::Listen(bool on) {
    const std::shared_ptr<IModelProxy>& proxy = Properties()->userData;
    if (!proxy) return;
    const Collected listener = Collected::Bind<&StageRewardVC::OnStageRewardCollected>(this);
    proxy->onStageRewardCollected().RemoveListener(listener);
    if (on) proxy->onStageRewardCollected().AddListener(listener);
}

ENGINE_COMPONENT_DEFINE(StageRewardItemView)
ENGINE_COMPONENT_DEFINE(StageRewardVC)
