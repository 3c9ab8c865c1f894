/*
 * Shows the daily missions as a list and the point rewards as a row of boxes, and plays out the
 * claiming of both. OnPropertiesSet subscribes, builds the rows, reads the points, gives each box
 * its definition and draws the result. A claim goes to DailyMissionModel and changes no row or box
 * data here; the window updates when OnMissionPointGeted or OnDailyMissionRewardGeted is called.
 * m_CurMissionPoint is shared by the progress bar, the shaking and the click test, so it must be
 * set before RefreshBoxes runs. Message listeners end when the window hides, while the event
 * subscriptions last until it is destroyed.
 */
#include "ui/screens/shop/DailyMissionVC.h"

#include <algorithm>
#include <any>
#include <string>
#include <utility>

#include "config/GameConst.h"
#include "config/ItemType.h"
#include "config/ItemUtil.h"
#include "data/DailyMissionModel.h"
#include "data/DataSeams.h"
#include "data/IModelProxy.h"
#include "data/ProductModel.h"
#include "data/RmtUserData.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "platform/AnalyticsProxy.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/IGuideManager.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/screens/common/CoinFlyingAnim.h"
#include "ui/screens/common/ScreenClock.h"
#include "ui/screens/common/ScreenTexts.h"

namespace {

using Listener = engine::Button::ButtonClickedEvent::Listener;
using D1 = MessageDispatcher::DelBroadcastDelivery1;
using RewardGeted = Veltrane::BattleCore::DailyMissionRewardGeted::Listener;
using Refresh = Veltrane::BattleCore::RefreshDailyMissionInfo::Listener;
using DayChanged = engine::Event<int32_t>::Listener;
constexpr int32_t kDiamond = static_cast<int32_t>(Veltrane::Data::ItemType::Diamond);
constexpr float kShakeDegrees = 20.0f;
constexpr float kShakeSec = 1.5f;
constexpr float kEffectSec = 1.0f;

void SetShown(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}

// Accepts a null proxy, so callers need to test the returned model alone.
std::shared_ptr<DailyMissionModel> Missions(const std::shared_ptr<IModelProxy>& proxy) {
    return proxy ? proxy->GetDailyMissionModel() : nullptr;
}

DailyMissionItemView::DataPtr RowOf(const Kestrum::UI::ListItemPtr& item) {
    // Covers an empty item, an item with another type of data and an empty pointer alike: callers
    // get null.
    if (!item) return nullptr;
    const auto* row = std::any_cast<DailyMissionItemView::DataPtr>(&item->CustomObject());
    return row != nullptr ? *row : nullptr;
}

DailyMissionItemView::DataPtr RowFor(const Veltrane::Data::DailyMissionConfig::MissionPtr& def,
                                     IModelProxy& proxy) {
    auto row = std::make_shared<DailyMissionItemView::CustomData>();
    row->def = def;
    // The numbers are copied out of the record, so the row does not follow later progress until
    // someone writes it again.
    const PrstData::DailyMissionRecord record = proxy.GetDailyMissionRecord(def->id);
    row->completeCount = record.curCount;
    row->isAlreadyGet = record.isGeted;
    return row;
}

// The mission's progress; a target of 0 or below counts as reached.
double Ratio(const DailyMissionItemView::CustomData& row) {
    const int32_t target = row.def->missionaPrameter2;
    // The ratio is not capped: 6 of 3 gives 2.0 and sorts ahead of 3 of 3 with 1.0. The test also
    // avoids a division by zero.
    return target > 0 ? static_cast<double>(row.completeCount) / target : 1.0;
}

}  // namespace

// ---------------------------------------------------------------- row

DailyMissionItemView::DataPtr DailyMissionItemView::Row() const { return RowOf(Data()); }

void DailyMissionItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    // The view may be committed again with other data; bound_ keeps the button at one listener,
    // and so at one claim per click.
    if (!bound_ && m_GetBtn) {
        m_GetBtn->onClick().AddListener(Listener::Bind<&DailyMissionItemView::OnGetBtnClick>(this));
        bound_ = true;
    }
    Display();
}

void DailyMissionItemView::OnDataPropertyChanged(const std::string& key, const std::any& newValue,
                                                 const std::any& oldValue) {
    UIListItemViewBase::OnDataPropertyChanged(key, newValue, oldValue);
    // Rows are redrawn here on an "info" notification; other keys change nothing on screen.
    if (key == "info") Display();
}

void DailyMissionItemView::Display() {
    const DataPtr row = Row();
    if (!row || !row->def) return;
    const Veltrane::Data::DailyMissionDef& def = *row->def;
    if (m_PointText) m_PointText->SetText("x" + std::to_string(def.medalNumber));
    const int32_t target = def.missionaPrameter2;
    // Progress past the target is cut for display: 7 of 5 reads "5/5" and fills the bar.
    const int32_t shown = std::min(row->completeCount, target);
    if (m_NameText)
        m_NameText->SetText(TextLocalization::GetLocalization(def.missionName) + "<color=ffffff>(" +
                            std::to_string(shown) + "/" + std::to_string(target) + ")</color>");
    if (m_ProgressSlider) m_ProgressSlider->SetValue(target > 0 ? static_cast<float>(shown) / target : 1.0f);
    // Collected wins over reached, so a claimed mission never shows its claim button again, and
    // the early return keeps the code below from switching it back on.
    if (row->isAlreadyGet) {
        SetShown(m_GetBtn ? m_GetBtn->gameObject() : nullptr, false);
        SetShown(m_CantGet.get(), false);
        SetShown(m_AlreadyGet.get(), true);
        return;
    }
    SetShown(m_AlreadyGet.get(), false);
    // Capping does not affect this test: shown equals the target exactly when the count is at or
    // above it. With a target of 0 and a count of 0 the mission counts as reached.
    const bool reached = shown >= target;
    SetShown(m_CantGet.get(), !reached);
    SetShown(m_GetBtn ? m_GetBtn->gameObject() : nullptr, reached);
}

void DailyMissionItemView::OnGetBtnClick() {
    const DataPtr row = Row();
    // Repeats the conditions under which Display() shows the button, since the row data may have
    // changed after the last drawing.
    if (!row || !row->def || row->isAlreadyGet || row->completeCount < row->def->missionaPrameter2) return;
    // No claim is made while the clock check fails, because missions are counted per day.
    if (!screenclock::CheckTimeValid()) return;
    const auto proxy = GameContext::TryRetrieve<IModelProxy>();
    if (const auto missions = Missions(proxy)) missions->GetDailyMissionPoint(row->def->id);
}

// ---------------------------------------------------------------- window

std::string DailyMissionVC::RemainText(engine::TimeSpan span) {
    // Whole days are folded into the hours: 1 day, 2 hours and 5 minutes give "26:05".
    const int64_t hours = static_cast<int64_t>(span.Days()) * 24 + span.Hours();
    return screentexts::PadTwo(hours) + ":" + screentexts::PadTwo(span.Minutes());
}

// Date() drops the time of day, so 23:59 and 00:01 of one date both give the start of the next
// date.
engine::DateTime DailyMissionVC::NextMidnight(engine::DateTime now) { return now.Date().AddDays(1); }

// Tells whether the box is still unclaimed and its chest has opens left. The points are not part
// of it; callers compare those with medalNumber themselves. Missing player data or a missing
// product model counts as not openable.
bool DailyMissionVC::OpenableByState(const DailyMissionBoxView& box) {
    if (!box.def) return false;
    const auto& proxy = Properties()->userData;
    if (!proxy) return false;
    if (proxy->GetDailyMissionRewardRecord(box.def->id).isGeted) return false;
    const auto product = GameContext::TryRetrieve<ProductModel>();
    return product && product->GetOpenChestRecord(box.def->chestID).remainCount > 0;
}

void DailyMissionVC::AddListeners() {
    // The box buttons are not bound here, because their definitions arrive with the properties.
    if (m_CloseBtn) m_CloseBtn->onClick().AddListener(Listener::Bind<&DailyMissionVC::CloseWindow>(this));
    if (m_TipsWindowCloseBtn)
        m_TipsWindowCloseBtn->onClick().AddListener(Listener::Bind<&DailyMissionVC::HideTips>(this));
}

void DailyMissionVC::OnPropertiesSet() {
    const std::shared_ptr<DailyMissionProperties>& p = Properties();
    // Safe to repeat for a window that is already listening, since Listen removes before it adds.
    Listen(true);
    if (p->changeNavigationBarState) p->changeNavigationBarState(true, false);
    Subscribe();
    BuildMissionList();
    const auto missions = Missions(p->userData);
    // Read before RefreshBoxes below, which draws the bar and picks the shaking boxes from this
    // value.
    m_CurMissionPoint = missions ? missions->GetTotalGetedDailyMissionPoint() : 0;
    m_TotalMissionPoint = 100;
    size_t i = 0;
    if (p->dailyMissionConfig)
        for (const auto& [id, def] : p->dailyMissionConfig->dailyRewardDic) {
            // Boxes are matched to table entries by position. Entries beyond the last view are
            // reported and dropped, not written past the end of the vector.
            if (i >= missionRewardItemViews.size()) {
                engine::Debug::LogWarning(
                    "DailyMissionView: more boxes in the table than on the window; box " +
                    std::to_string(id) + " is not shown");
                break;
            }
            // The index moves on before the null test, so an empty slot uses up its table entry
            // and the later boxes keep their positions.
            DailyMissionBoxView* box = missionRewardItemViews[i++].get();
            if (box == nullptr) continue;
            box->def = def;
            if (box->countText) box->countText->SetText(std::to_string(def->medalNumber));
            if (box->btn) {
                // The properties can be set again on the same window; without this, each opening
                // would add one more lambda and a click would claim several times.
                box->btn->onClick().RemoveAllListeners();
                // The lambda holds engine pointers and tests them when called, so a click after
                // the window or the box is gone does nothing.
                engine::Ptr<DailyMissionBoxView> target(box);
                engine::Ptr<DailyMissionVC> self(this);
                box->btn->onClick().AddListener([self, target] {
                    if (self && target) self->OnBoxClick(target.get());
                });
            }
        }
    // Must be set before WriteCountDown, which subtracts the current time from it.
    m_Tomorrow = NextMidnight(CurrentAppData().LocalNow());
    RefreshBoxes();
    WriteCountDown();
    if (auto guide = GameContext::TryRetrieve<IGuideManager>()) guide->HideGuide().Invoke();
}

// Each subscription follows the same steps: remove the listener from the object held so far, take
// the new one, add the listener there. The properties may bring other objects than last time, so
// the held pointer is what tells where the old listener sits. Either object may be null.
void DailyMissionVC::Subscribe() {
    const std::shared_ptr<DailyMissionProperties>& p = Properties();
    const RewardGeted reward = RewardGeted::Bind<&DailyMissionVC::OnDailyMissionRewardGeted>(this);
    const Refresh refresh = Refresh::Bind<&DailyMissionVC::RefreshBoxes>(this);
    if (rewardEvent_) rewardEvent_->RemoveListener(reward);
    // Replaced after the removal; the other way round, the old event would keep calling this
    // window.
    rewardEvent_ = p->onDailyMissionRewardGeted;
    if (rewardEvent_) rewardEvent_->AddListener(reward);
    if (subscribed_) subscribed_->refreshDailyMissionInfo().RemoveListener(refresh);
    subscribed_ = p->userData;
    if (subscribed_) subscribed_->refreshDailyMissionInfo().AddListener(refresh);
    // Held once, so that a reopened window does not rebuild its list once per opening.
    const DayChanged day = DayChanged::Bind<&DailyMissionVC::OnDayChanged>(this);
    if (dayEvent_) dayEvent_->RemoveListener(day);
    dayEvent_ = screenclock::DayChanged();
    if (dayEvent_) dayEvent_->AddListener(day);
}

// Called on destruction, not on hiding, so a hidden window still receives the reward, refresh and
// day events. The pointers are cleared, which makes a second call do nothing.
void DailyMissionVC::Unsubscribe() {
    if (rewardEvent_)
        rewardEvent_->RemoveListener(RewardGeted::Bind<&DailyMissionVC::OnDailyMissionRewardGeted>(this));
    rewardEvent_ = nullptr;
    if (subscribed_)
        subscribed_->refreshDailyMissionInfo().RemoveListener(
            Refresh::Bind<&DailyMissionVC::RefreshBoxes>(this));
    subscribed_ = nullptr;
    if (dayEvent_) dayEvent_->RemoveListener(DayChanged::Bind<&DailyMissionVC::OnDayChanged>(this));
    dayEvent_ = nullptr;
}

void DailyMissionVC::BuildMissionList() {
    const std::shared_ptr<DailyMissionProperties>& p = Properties();
    if (m_ListView && !listInited_) listInited_ = m_ListView->Init();
    // Emptied before the data is checked, so opening without a table or player data shows an empty
    // list, not the previous rows.
    if (m_ListView) m_ListView->RemoveAllItems();
    sortNoGetedList.clear();
    sortGetedList.clear();
    if (!p->dailyMissionConfig || !p->userData) {
        engine::Debug::LogWarning("DailyMissionView: opened without the mission table or the player data.");
        return;
    }
    for (const auto& [id, def] : p->dailyMissionConfig->dailyMissionDic) {
        DailyMissionItemView::DataPtr row = RowFor(def, *p->userData);
        (row->isAlreadyGet ? sortGetedList : sortNoGetedList).push_back(std::move(row));
    }
    // Open missions are ordered by progress, highest first: 3 of 4 (0.75) comes before 1 of 2
    // (0.5). Reached missions therefore lead, and the stable sort keeps table order among equal
    // ratios.
    std::stable_sort(sortNoGetedList.begin(), sortNoGetedList.end(),
                     [](const auto& a, const auto& b) { return Ratio(*a) > Ratio(*b); });
    if (!m_ListView) return;
    for (const auto& row : sortNoGetedList)
        m_ListView->AddItem(std::to_string(row->def->id), std::any(row), false);
    // Collected missions go last in table order. The rows in the list and in the two vectors are
    // the same shared objects.
    for (const auto& row : sortGetedList)
        m_ListView->AddItem(std::to_string(row->def->id), std::any(row), false);
}

void DailyMissionVC::OnMissionPointGeted(TransArg missionId) {
    const std::shared_ptr<DailyMissionProperties>& p = Properties();
    const auto missions = Missions(p->userData);
    // Without a model the last known points stay on screen.
    m_CurMissionPoint = missions ? missions->GetTotalGetedDailyMissionPoint() : m_CurMissionPoint;
    if (m_ListView && p->userData)
        for (int32_t i = 0; i < m_ListView->ItemCount(); ++i) {
            const Kestrum::UI::ListItemPtr item = m_ListView->GetItem(i);
            const DailyMissionItemView::DataPtr row = RowOf(item);
            // The message names the mission by id, and rows have moved from table order, so the
            // list is searched.
            if (!row || !row->def || row->def->id != missionId.intVal) continue;
            const PrstData::DailyMissionRecord record = p->userData->GetDailyMissionRecord(row->def->id);
            row->completeCount = record.curCount;
            row->isAlreadyGet = record.isGeted;
            // Taken out and added again at the end, where collected missions belong; adding it
            // anew also shows the new state. The local pointers keep the row's data alive between
            // the two calls.
            m_ListView->RemoveItem(i);
            m_ListView->AddItem(std::to_string(row->def->id), std::any(row), false);
            // Needed after the removal: the indexes have shifted, and going on would meet the same
            // row again at the end.
            break;
        }
    // After the points were updated, since a box may just have come within reach.
    RefreshBoxes();
    if (flyingAnim && fromTrans && toTrans)
        flyingAnim->FlyCoin(quantity, fromTrans->position(), toTrans->position(), 0.8f, 0.65f, duration,
                            blastDuration, interval);
    Veltrane::Data::AnalyticsProxy::TrackDailyMissionPoint(missionId.intVal);
}

void DailyMissionVC::RefreshBoxes() {
    if (m_MissionPointText) m_MissionPointText->SetText(std::to_string(m_CurMissionPoint));
    // 40 points of 100 give 0.4; a total of 0 gives an empty bar and no division.
    if (m_MissionPointProgress)
        m_MissionPointProgress->SetValue(
            m_TotalMissionPoint > 0 ? static_cast<float>(m_CurMissionPoint) / m_TotalMissionPoint : 0.0f);
    const size_t count = missionRewardItemViews.size();
    for (size_t i = 0; i < count; ++i) {
        DailyMissionBoxView* box = missionRewardItemViews[i].get();
        if (box == nullptr || !box->def) continue;
        const bool openable = OpenableByState(*box);
        // A box shakes when it is unclaimed, has opens left and the points suffice. With too few
        // points it still gets the closed sprite below, but no shake is started.
        if (openable && m_CurMissionPoint >= box->def->medalNumber && box->boxIcon) {
            if (box->tweener) {
                // The tween is built once per box and reused, so repeated refreshes do not pile up
                // several tweens on one icon.
                box->tweener->Restart();
            } else {
                box->tweener = engine::DOLocalRotate(box->boxIcon->transform(),
                                                     engine::Vector3(0.0f, 0.0f, kShakeDegrees), kShakeSec);
                // It loops without end, and SetAutoKill(false) keeps it alive so that Restart can
                // be called on it later.
                box->tweener->SetLoops(-1, engine::LoopType::Restart)
                    .SetEase(m_ShakeCurve)
                    .SetAutoKill(false);
            }
        }
        // The last view has its own pair of sprites. Position among the views decides this, not
        // the table entry, so with 5 views it is index 4.
        const bool last = i + 1 == count;
        const std::shared_ptr<engine::Sprite>& sprite =
            last ? (openable ? m_LastClosedBoxSprite : m_LastOpenedBoxSprite)
                 : (openable ? m_ClosedBoxSprite : m_OpenedBoxSprite);
        if (box->boxIcon) {
            box->boxIcon->SetSprite(sprite);
            // Follows the sprite change, because the native size is taken from the current sprite.
            box->boxIcon->SetNativeSize();
        }
    }
}

void DailyMissionVC::OnBoxClick(DailyMissionBoxView* box) {
    if (box == nullptr || !box->def) return;
    if (!screenclock::CheckTimeValid()) return;
    const std::shared_ptr<DailyMissionProperties>& p = Properties();
    // The three reasons not to open are tested again at the click: too few points, already
    // claimed, or no chest opens left. Any of them leads to the preview of the contents, not to a
    // claim.
    const bool opened = p->userData && p->userData->GetDailyMissionRewardRecord(box->def->id).isGeted;
    const auto product = GameContext::TryRetrieve<ProductModel>();
    const bool noOpensLeft = !product || product->GetOpenChestRecord(box->def->chestID).remainCount <= 0;
    if (m_CurMissionPoint < box->def->medalNumber || opened || noOpensLeft) {
        screentexts::SetKeyText(m_TipsTitleText.get(), box->def->descKey);
        if (m_RewardPreviewListView) {
            if (!previewInited_) previewInited_ = m_RewardPreviewListView->Init();
            m_RewardPreviewListView->RemoveAllItems();
            int32_t index = 0;
            // The running index serves as key, so two equal bundles still get different keys.
            for (const QVConfig::ItemDropBundle& bundle : box->def->itemShow)
                m_RewardPreviewListView->AddItem(std::to_string(index++),
                                                 std::any(Veltrane::Data::ItemUtil::ToItemViewInfo(bundle)),
                                                 false);
        }
        SetShown(m_TipsWindowObj.get(), true);
        return;
    }
    // Paused before the angle is reset: a running tween would turn the icon again, and pausing
    // alone would leave it tilted.
    if (box->tweener) box->tweener->Pause();
    if (box->boxIcon) box->boxIcon->transform()->SetLocalEulerAngles(engine::Vector3::zero());
    if (const auto missions = Missions(p->userData)) missions->GetDailyMissionReward(box->def->id);
}

void DailyMissionVC::OnDailyMissionRewardGeted(int32_t chestId,
                                               const std::vector<QVConfig::ItemBundle>& bundles) {
    // Run as a coroutine because the reward window has to wait for the box effect.
    StartCoroutine(RewardRoutine(chestId, bundles));
}

// The bundles are taken by value: the routine goes on after the event call has returned, when a
// reference to the caller's vector might no longer be valid.
engine::Routine DailyMissionVC::RewardRoutine(int32_t chestId, std::vector<QVConfig::ItemBundle> bundles) {
    DailyMissionBoxView* found = nullptr;
    for (const auto& view : missionRewardItemViews)
        if (view && view->def && view->def->chestID == chestId) {
            found = view.get();
            break;
        }
    // Stored before the wait, so the view need not be read again afterwards. A chest that matches
    // no box is reported with box id 0, and its reward is still shown.
    const int32_t boxId = found != nullptr ? found->def->id : 0;
    RefreshBoxes();
    if (found != nullptr && found->eff) {
        // The engine pointer is tested after the wait, as the effect object may have been
        // destroyed in that second.
        engine::Ptr<engine::GameObject> eff(found->eff.get());
        eff->SetActive(true);
        co_yield engine::WaitForSeconds{kEffectSec};
        if (eff) eff->SetActive(false);
    }
    // The reward window takes drop bundles, so each item bundle is converted, with the item id
    // derived from its type.
    std::vector<QVConfig::ItemDropBundle> drops;
    for (const QVConfig::ItemBundle& bundle : bundles) {
        QVConfig::ItemDropBundle drop;
        drop.itemId = Veltrane::Data::ItemUtil::ToItemId(bundle.itemType);
        drop.itemType = bundle.itemType;
        drop.itemCount = bundle.itemCount;
        drops.push_back(drop);
    }
    if (const auto& show = Properties()->ShowRewardWindow) show(drops, GetRewardSource::DailyMissionComplete);
    using Veltrane::Data::AnalyticsProxy;
    // Diamonds are reported one bundle at a time here, and are also part of the full item record
    // sent below.
    for (const QVConfig::ItemBundle& bundle : bundles)
        if (bundle.itemType == kDiamond)
            AnalyticsProxy::TrackDiamondOutput(
                static_cast<int32_t>(GameConst::DiamondOutputPoint::DailyMission), bundle.itemCount, "");
    RmtUserData::ItemData record;
    record.FromItemBundlesOverwrite(bundles);
    AnalyticsProxy::TrackItemOutput(static_cast<int32_t>(GameConst::ItemOutputPoint::DailyMission), record);
    AnalyticsProxy::TrackDailyMissionReward(boxId, chestId);
}

void DailyMissionVC::OnTick(TransArg) { WriteCountDown(); }

void DailyMissionVC::WriteCountDown() {
    const engine::TimeSpan span = m_Tomorrow - CurrentAppData().LocalNow();
    screentexts::SetKeyText(
        m_RemainResetTimeText.get(), "ui_daily_mission_remaintime",
        {LocalizationArg(screentexts::PadTwo(static_cast<int64_t>(span.Days()) * 24 + span.Hours())),
         LocalizationArg(screentexts::PadTwo(span.Minutes()))});
}

void DailyMissionVC::OnDayChanged(int32_t days) {
    // Only a step forward counts as a new day; zero or a negative difference leaves the list
    // alone.
    if (days <= 0) return;
    m_Tomorrow = NextMidnight(CurrentAppData().LocalNow());
    // Rebuilt in full, since counts and collected flags may both differ on the new day and they
    // decide the order.
    BuildMissionList();
    RefreshBoxes();
}

void DailyMissionVC::HideTips() { SetShown(m_TipsWindowObj.get(), false); }

void DailyMissionVC::CloseWindow() {
    const std::shared_ptr<DailyMissionProperties>& p = Properties();
    // Passes true as second argument where OnPropertiesSet passed false. Done before the close,
    // while the properties are still at hand.
    if (p->changeNavigationBarState) p->changeNavigationBarState(true, true);
    if (auto* frame = GetComponentInParent<Ombrel::UIFramework::UIFrame>())
        frame->CloseWindow(ScreenId());
    else
        UI_Close();
}

// Stops what should not run unseen: messages, shaking and the tips. Tweens are paused, not killed,
// so RefreshBoxes can restart them at the next opening, and the angles are reset so that no icon
// reappears tilted.
void DailyMissionVC::WhileHiding() {
    Listen(false);
    for (const auto& box : missionRewardItemViews) {
        if (!box) continue;
        if (box->tweener) box->tweener->Pause();
        if (box->boxIcon) box->boxIcon->transform()->SetLocalEulerAngles(engine::Vector3::zero());
    }
    HideTips();
}

void DailyMissionVC::OnDestroy() {
    Listen(false);
    Unsubscribe();
    for (const auto& box : missionRewardItemViews)
        if (box && box->tweener) box->tweener->Kill();
    AWindowControllerT::OnDestroy();
}

void DailyMissionVC::Listen(bool on) {
    const D1 point = D1::Bind<&DailyMissionVC::OnMissionPointGeted>(this);
    const D1 tick = D1::Bind<&DailyMissionVC::OnTick>(this);
    // Both handlers are removed whatever the argument is, so turning on twice registers each once
    // and turning off twice does nothing more.
    MessageDispatcher::RemoveListener1(QVMessage::DailyMission::OnDailyMissionPointGeted, point);
    MessageDispatcher::RemoveListener1(QVMessage::Common::OnTick, tick);
    if (!on) return;
    MessageDispatcher::AddListener1(QVMessage::DailyMission::OnDailyMissionPointGeted, point);
    MessageDispatcher::AddListener1(QVMessage::Common::OnTick, tick);
}

ENGINE_COMPONENT_DEFINE(DailyMissionItemView)
ENGINE_COMPONENT_DEFINE(DailyMissionBoxView)
ENGINE_COMPONENT_DEFINE(DailyMissionVC)
