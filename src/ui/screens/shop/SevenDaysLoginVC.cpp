/*
 * Runs the seven-day login window and the extra reward window it opens. OnPropertiesSet subscribes
 * to the proxy, wires the buttons and takes a copy of the login record; RefreshCells turns that
 * copy into cell states and stores the claimable index, which the later steps rely on. A press on
 * receive does not claim: it hands two closures to ExtraRewardVC, whose buttons close that window
 * and then run ClaimSingle or ClaimAll. The proxy's answer arrives in OnClaimFinished, which shows
 * the rewards and reports them.
 */
#include "ui/screens/shop/SevenDaysLoginVC.h"

#include <string>
#include <utility>

#include "config/GameConst.h"
#include "config/ItemType.h"
#include "config/ItemUtil.h"
#include "data/IModelProxy.h"
#include "engine/core/Debug.h"
#include "foundation/GameContext.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsProxy.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/IGuideManager.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/screens/common/ScreenClock.h"
#include "ui/screens/common/ScreenScripts.h"
#include "ui/screens/common/ScreenTexts.h"

namespace {

using Listener = engine::Button::ButtonClickedEvent::Listener;
using Claimed = Veltrane::BattleCore::ReceiveSevenDaysRewardEvent::Listener;
using CellState = SevenDaysRewardCell::CellState;
constexpr int32_t kDiamond = static_cast<int32_t>(Veltrane::Data::ItemType::Diamond);
// Zero-based index of the seventh day, whose cell breaks its item name onto two lines and keeps
// its name colour.
constexpr int32_t kLastIndex = 6;

void SetShown(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}

// Clearing first keeps one handler per button when a window's properties are set again; without it
// one press would run the action several times. It also drops listeners that others added to the
// button.
void Rebind(engine::Button* button, std::function<void()> action) {
    if (button == nullptr) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(std::move(action));
}

// The enclosing frame closes the window by its id when there is one; a screen outside a frame
// falls back to closing itself.
void CloseThrough(engine::Component& screen, const std::string& id, const std::function<void()>& fallback) {
    if (auto* frame = screen.GetComponentInParent<Ombrel::UIFramework::UIFrame>())
        frame->CloseWindow(id);
    else
        fallback();
}

}  // namespace

// ---------------------------------------------------------------- cell

void SevenDaysRewardCell::Refresh(const SevenDaysLoginProperties& properties, int32_t i, CellState s) {
    // Stored before the row lookup, so index and state are current even when a missing row ends
    // the refresh early.
    index = i;
    state = s;
    // Rows are looked up by day number, counted from 1: index 0 asks for day 1 and index 6 for day
    // 7.
    const SevenDaysLoginConfig::DayPtr row =
        properties.sevenDaysConfig ? properties.sevenDaysConfig->GetSevenDaysDef(i + 1) : nullptr;
    // A missing config and a missing row end here alike, and the cell's widgets keep what they
    // showed before.
    if (!row) {
        engine::Debug::LogWarning("7DaysLoginView: no row for day " + std::to_string(i + 1));
        return;
    }
    if (titleLabel)
        titleLabel->SetText(TextLocalization::FormatLocalization(row->nameKey, {LocalizationArg(row->day)}));
    QVConfig::ItemViewInfo view = Veltrane::Data::ItemUtil::ToItemViewInfo(row->rewards);
    view.level = 0;
    if (ItemCell) {
        // The script cell is created on the first refresh and reused afterwards, so repeated
        // refreshes do not stack cells under the anchor.
        if (!cell_) cell_ = IScreenScripts::Get().NewCell(ScriptCellKind::Base, ItemCell.get());
        if (cell_) cell_->RefreshWithItemVI(view);
    }
    // A count of 50 reads as the name followed by x50; in the last cell the x50 goes on a second
    // line.
    if (itemNameLabel)
        itemNameLabel->SetText(TextLocalization::GetLocalization(view.nameKey) +
                               (i == kLastIndex ? "\nx" : "x") + std::to_string(view.count));
    // The selection is switched off here and on again only in the Selected case, so a cell that
    // was selected earlier loses its frame.
    SetShown(normalFrame.get(), true);
    SetShown(selectedFrame.get(), false);
    SetShown(clearMask.get(), s == CellState::Cleared);
    // These defaults are the look of a day not yet claimable, which is why the Normal case below
    // changes nothing.
    const char* key = "un_opened";
    engine::Color colour = greyWhiteColor;
    switch (s) {
        case CellState::Cleared:
            key = "Have_Receive";
            if (icon) icon->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
            break;
        case CellState::Selected:
            key = "un_receive";
            colour = brownColor;
            SetShown(selectedFrame.get(), true);
            break;
        case CellState::Normal:
            break;
    }
    if (stateLabel) {
        screentexts::SetKeyText(stateLabel.get(), key);
        stateLabel->SetColor(colour);
    }
    // The seventh cell keeps its own item-name colour.
    if (itemNameLabel && i != kLastIndex) itemNameLabel->SetColor(colour);
}

// ---------------------------------------------------------------- window

std::vector<CellState> SevenDaysLoginVC::CellStates(const PrstData::SevenDaysLoginRecord& record,
                                                    int32_t currentDayIndex, int32_t& claimable) {
    // Reset on entry, since the loop uses a negative value to mean that no claimable day has been
    // found yet.
    claimable = -1;
    std::vector<CellState> states(record.claimedRewards.size(), CellState::Normal);
    // Walking down from the last day makes the latest reached unclaimed day win. With claims
    // 1,0,0,0,0,0,0 and current index 2, indexes 6 to 3 stay Normal, 2 becomes Selected, 1 stays
    // Normal because a day is already chosen, and 0 is Cleared.
    for (int32_t i = static_cast<int32_t>(record.claimedRewards.size()) - 1; i >= 0; --i) {
        if (record.claimedRewards[static_cast<size_t>(i)] == 1)
            states[static_cast<size_t>(i)] = CellState::Cleared;
        else if (claimable < 0 && i <= currentDayIndex) {
            claimable = i;
            states[static_cast<size_t>(i)] = CellState::Selected;
        }
    }
    return states;
}

void SevenDaysLoginVC::OnPropertiesSet() {
    const std::shared_ptr<SevenDaysLoginProperties>& p = Properties();
    if (!p->userData) {
        engine::Debug::LogWarning("7DaysLoginView: opened without the player data.");
        return;
    }
    p->userData->GetSevenDaysLoginInfo();
    // Only this window's own handler goes: other listeners of the proxy's event are not the window's.
    const Claimed claimed = Claimed::Bind<&SevenDaysLoginVC::OnClaimFinished>(this);
    // The proxy of an earlier showing may differ from the present one, so the handler is taken off
    // both before it is added. That leaves one registration, and one answer shows its rewards
    // once.
    if (listened_) listened_->onReceiveSevenDaysRewardEvent().RemoveListener(claimed);
    p->userData->onReceiveSevenDaysRewardEvent().RemoveListener(claimed);
    p->userData->onReceiveSevenDaysRewardEvent().AddListener(claimed);
    listened_ = p->userData;

    // The handlers hold an engine pointer and test it on each press, rather than relying on a bare
    // this.
    engine::Ptr<SevenDaysLoginVC> self(this);
    Rebind(receiveButton.get(), [self] {
        if (self) self->OnReceiveBtnClick();
    });
    Rebind(closeButton.get(), [self] {
        if (self) self->OnCloseBtnClick();
    });

    // Emptied before the proxy fills it, so nothing from an earlier showing can linger in the
    // copy.
    record = PrstData::SevenDaysLoginRecord{};
    p->userData->GetSevenDaysLoginRecord(record);
    // The record's current day is a day number for this lookup, while CellStates works with the
    // row's zero-based dayIndex.
    currDayDef = p->sevenDaysConfig ? p->sevenDaysConfig->GetSevenDaysDef(record.currentDay) : nullptr;
    RefreshCells();
    if (auto guide = GameContext::TryRetrieve<IGuideManager>()) guide->HideGuide().Invoke();
}

void SevenDaysLoginVC::RefreshCells() {
    const std::shared_ptr<SevenDaysLoginProperties>& p = Properties();
    // Without the day's row the current day is unknown: nothing counts as reached.
    const int32_t currentIndex = currDayDef ? currDayDef->dayIndex() : -1;
    // This call also sets lastAvaliabeDayIndex, so it has to come before the button is updated
    // below.
    const std::vector<CellState> states = CellStates(record, currentIndex, lastAvaliabeDayIndex);
    // The record decides how many days are drawn; the bounds and null tests let the window hold
    // fewer cells than the record has days.
    for (size_t i = 0; i < states.size(); ++i)
        if (i < sevenDaysRewardCells.size() && sevenDaysRewardCells[i])
            sevenDaysRewardCells[i]->Refresh(*p, static_cast<int32_t>(i), states[i]);
    if (!receiveButton) return;
    const bool any = lastAvaliabeDayIndex >= 0;
    receiveButton->SetInteractable(any);
    // The grey material goes on when nothing can be claimed, and null takes it off again.
    if (engine::Graphic* graphic = receiveButton->targetGraphic())
        graphic->SetMaterial(any ? nullptr : btnGreyMat);
}

void SevenDaysLoginVC::OnReceiveBtnClick() {
    const std::shared_ptr<SevenDaysLoginProperties>& p = Properties();
    if (lastAvaliabeDayIndex < 0 || !p->sevenDaysConfig) return;
    // This lookup takes the zero-based index as it is, unlike GetSevenDaysDef, which takes the day
    // number.
    const SevenDaysLoginConfig::DayPtr row = p->sevenDaysConfig->GetSevenDaysDefByIndex(lastAvaliabeDayIndex);
    if (!row) {
        engine::Debug::LogWarning("7DaysLoginView: no row for day index " +
                                  std::to_string(lastAvaliabeDayIndex));
        return;
    }
    auto extra = std::make_shared<ExtraRewardVCProperties>();
    extra->oriItemVI = Veltrane::Data::ItemUtil::ToItemViewInfo(row->rewards);
    // The row's own picture is set after the conversion, because the assignment above replaces the
    // whole view.
    extra->oriItemVI.spriteFullPath = row->icon;
    extra->extraItemVI = Veltrane::Data::ItemUtil::ToItemViewInfo(row->extraRewards);
    extra->extraItemVI.spriteFullPath = row->extraicon;
    engine::Ptr<SevenDaysLoginVC> self(this);
    extra->onClickClaimSingle = [self] {
        if (self) self->ClaimSingle();
    };
    extra->onClickClaimAll = [self] {
        if (self) self->ClaimAll();
    };
    if (auto* frame = GetComponentInParent<Ombrel::UIFramework::UIFrame>())
        frame->OpenWindow(std::string(ViewConst::VIEW_EXTRA_REWARD), extra);
    else
        engine::Debug::LogWarning("7DaysLoginView: no frame to open the extra reward window in.");
}

// Runs later, from the other window's button, so the proxy, the index and the clock are tested
// again here. Index 2 is sent as day 3.
void SevenDaysLoginVC::ClaimSingle() {
    const std::shared_ptr<IModelProxy>& proxy = Properties()->userData;
    if (!proxy || lastAvaliabeDayIndex < 0 || !screenclock::CheckTimeValid()) return;
    proxy->ClaimSevenDaysLoginReward(lastAvaliabeDayIndex + 1, false);
}

void SevenDaysLoginVC::ClaimAll() {
    if (!Properties()->userData || lastAvaliabeDayIndex < 0 || !screenclock::CheckTimeValid()) return;
    // Fixed before the video starts, so a refresh during playback cannot change which day is
    // claimed.
    const int32_t day = lastAvaliabeDayIndex + 1;
    engine::Ptr<SevenDaysLoginVC> self(this);
    AdManagerBase::Inst().ShowRewardAd(AdPoint::SevenDaysLogin, [self, day](bool done) {
        // An unfinished video claims nothing, and the window may be gone by the time the callback
        // runs.
        if (!done || !self) return;
        if (const auto& proxy = self->Properties()->userData) proxy->ClaimSevenDaysLoginReward(day, true);
    });
}

void SevenDaysLoginVC::OnClaimFinished(int32_t day, bool byRv,
                                       const std::vector<QVConfig::ItemDropBundle>& items, bool success) {
    if (!success) return;
    if (auto hub = GameContext::TryRetrieve<IHubGameController>())
        hub->ShowRewardWindow(items, GetRewardSource::SevenDayLogin);
    using Veltrane::Data::AnalyticsProxy;
    // Diamonds are reported one by one with their amounts, and the full list, diamonds included,
    // is reported again as item output below.
    for (const QVConfig::ItemDropBundle& item : items)
        if (item.safeItemType() == kDiamond)
            AnalyticsProxy::TrackDiamondOutput(
                static_cast<int32_t>(GameConst::DiamondOutputPoint::SevenDaysLogin), item.itemCount, "");
    AnalyticsProxy::TrackItemOutput(static_cast<int32_t>(GameConst::ItemOutputPoint::SevenDaysLogin), items);
    AnalyticsProxy::TrackSevenDaysReward(day, byRv ? 1 : 0);
}

void SevenDaysLoginVC::OnCloseBtnClick() {
    CloseThrough(*this, ScreenId(), [this] { UI_Close(); });
}

// The listener is bound to this window, so it must leave the proxy before the window goes. Binding
// the same method and object again yields the listener to remove, and listened_ names the proxy it
// was added to.
void SevenDaysLoginVC::OnDestroy() {
    if (listened_)
        listened_->onReceiveSevenDaysRewardEvent().RemoveListener(
            Claimed::Bind<&SevenDaysLoginVC::OnClaimFinished>(this));
    listened_ = nullptr;
    AWindowControllerT::OnDestroy();
}

// ---------------------------------------------------------------- extra reward window

void ExtraRewardVC::OnPropertiesSet() {
    const std::shared_ptr<ExtraRewardVCProperties>& p = Properties();
    // One cell per anchor for the window's life; each showing draws the day's faces on them.
    if (oriRewardItem && !oriCell_)
        oriCell_ = IScreenScripts::Get().NewCell(ScriptCellKind::Extra, oriRewardItem.get());
    if (extraRewardItem && !extraCell_)
        extraCell_ = IScreenScripts::Get().NewCell(ScriptCellKind::Extra, extraRewardItem.get());
    if (oriCell_) oriCell_->RefreshWithItemVI(p->oriItemVI);
    if (extraCell_) extraCell_->RefreshWithItemVI(p->extraItemVI);
    engine::Ptr<ExtraRewardVC> self(this);
    // The record is taken first: closing may let go of it.
    Rebind(getAllBtn.get(), [self] {
        if (!self) return;
        // The closure is copied out, so it can still be called after Close even if the properties
        // are released.
        const auto claim = self->Properties()->onClickClaimAll;
        self->Close();
        if (claim) claim();
    });
    Rebind(getSingleBtn.get(), [self] {
        if (!self) return;
        const auto claim = self->Properties()->onClickClaimSingle;
        self->Close();
        if (claim) claim();
    });
    Rebind(closeBtn.get(), [self] {
        if (self) self->Close();
    });
    // The look of the claim-all button depends on whether a no-ads item is available, and is set
    // again at each showing.
    if (getAllBtn)
        if (auto* look = getAllBtn->gameObject()->GetComponent<RewardAdBtnCtr>())
            look->SetState(AdManagerBase::IsNoAdsItemAvaliable());
    Veltrane::Data::AnalyticsProxy::TrackAdBtnShow(static_cast<int32_t>(AdPoint::SevenDaysLogin));
}

void ExtraRewardVC::Close() {
    CloseThrough(*this, ScreenId(), [this] { UI_Close(); });
}

ENGINE_COMPONENT_DEFINE(SevenDaysRewardCell)
ENGINE_COMPONENT_DEFINE(SevenDaysLoginVC)
ENGINE_COMPONENT_DEFINE(ExtraRewardVC)
