/*
 * Fills a list with one row per gift of the config table and keeps each row's opens left and
 * cool-down current. The window computes the numbers in RowFor and stores them in a shared
 * CustomData that the list item carries. A row reads that data back through Row() and draws it in
 * Display(). While the window listens, OnDailyGiftCDUpdate rewrites the same data in place and
 * notifies the item under the key "info", which brings the row back to Display(). A click shows a
 * rewarded ad, and a completed ad sends the message that opens the gift.
 */
#include "ui/screens/shop/DailyGiftVC.h"

#include <any>
#include <string>
#include <utility>

#include "config/GameConst.h"
#include "data/DataSeams.h"
#include "data/ProductModel.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsProxy.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/IGuideManager.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/screens/common/ScreenScripts.h"
#include "ui/screens/common/ScreenTexts.h"

namespace {

using Listener = engine::Button::ButtonClickedEvent::Listener;
using D1 = MessageDispatcher::DelBroadcastDelivery1;

void Show(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}

}  // namespace

// ---------------------------------------------------------------- row

AdPoint DailyGiftItemView::AdPointOf(DailyGiftType type) {
    switch (type) {
        case DailyGiftType::diamond:
            return AdPoint::DailyGiftDiamond;
        case DailyGiftType::resource:
            return AdPoint::DailyGiftResource;
        case DailyGiftType::star:
            break;
    }
    // Reached by star and by a value outside the three enumerators, so the function returns a
    // point for any input.
    return AdPoint::DailyGiftStar;
}

std::string DailyGiftItemView::CoolDownText(int32_t remainTime) {
    // 125 seconds give "02:05" and 3725 seconds give "62:05".
    return screentexts::PadTwo(remainTime / 60) + ":" + screentexts::PadTwo(remainTime % 60);
}

DailyGiftItemView::DataPtr DailyGiftItemView::Row() const {
    if (!Data()) return nullptr;
    // The pointer form of any_cast gives null when the item carries another type, where the
    // reference form would throw.
    const auto* row = std::any_cast<DataPtr>(&Data()->CustomObject());
    return row != nullptr ? *row : nullptr;
}

void DailyGiftItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    // A view can be given data more than once, and bound_ keeps a second commit from adding a
    // second listener, which would start two ads per click.
    if (!bound_ && m_Btn) {
        m_Btn->onClick().AddListener(Listener::Bind<&DailyGiftItemView::OnClickBtn>(this));
        bound_ = true;
    }
    const DataPtr row = Row();
    // Name and icon come from the template and are set once per commit; what changes with time is
    // left to Display().
    if (!row || !row->tmpl) return;
    if (m_Btn)
        if (auto* look = m_Btn->gameObject()->GetComponent<RewardAdBtnCtr>())
            look->SetState(AdManagerBase::IsNoAdsItemAvaliable());
    if (m_NameText) m_NameText->SetText(TextLocalization::GetLocalization(row->tmpl->name_key));
    if (m_IconImage)
        if (auto sprite = UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLING, row->tmpl->iconRes)) {
            m_IconImage->SetSprite(sprite);
            m_IconImage->SetNativeSize();
        }
    Display();
}

void DailyGiftItemView::OnDataPropertyChanged(const std::string& key, const std::any& newValue,
                                              const std::any& oldValue) {
    UIListItemViewBase::OnDataPropertyChanged(key, newValue, oldValue);
    // The key must match the one OnDailyGiftCDUpdate passes, or the row stops following the ticks.
    if (key == "info") Display();
}

void DailyGiftItemView::Display() {
    const DataPtr row = Row();
    if (!row) return;
    if (m_LeftCountText)
        m_LeftCountText->SetText(
            TextLocalization::FormatLocalization("daily_left_count", {LocalizationArg(row->remainCount)}));
    engine::Graphic* graphic = m_Btn ? m_Btn->targetGraphic() : nullptr;
    // The spent count is tested before the cool-down, so a row with no opens left shows
    // "exhausted" even while the shared interval is running.
    if (row->remainCount <= 0) {
        Show(m_GetObj.get(), false);
        Show(m_CantGetObj.get(), true);
        if (m_CantGetText) m_CantGetText->SetText(TextLocalization::GetLocalization("daily_count_exhausted"));
        if (graphic != nullptr) graphic->SetMaterial(m_BtnDisableMat);
        return;
    }
    if (row->remainTime <= 0) {
        // Reported when the offer appears, not on every tick it stays.
        if (m_GetObj && !m_GetObj->activeSelf() && row->tmpl)
            Veltrane::Data::AnalyticsProxy::TrackAdBtnShow(static_cast<int32_t>(AdPointOf(row->tmpl->type)));
        // Must stay after the report above, whose test reads whether the object was hidden until
        // now.
        Show(m_GetObj.get(), true);
        Show(m_CantGetObj.get(), false);
        // Clears the disabled material that the other two branches set.
        if (graphic != nullptr) graphic->SetMaterial(nullptr);
        return;
    }
    Show(m_GetObj.get(), false);
    Show(m_CantGetObj.get(), true);
    if (m_CantGetText)
        m_CantGetText->SetText(TextLocalization::FormatLocalization(
            "daily_left_time", {LocalizationArg(CoolDownText(row->remainTime))}));
    if (graphic != nullptr) graphic->SetMaterial(m_BtnDisableMat);
}

void DailyGiftItemView::OnClickBtn() {
    const DataPtr row = Row();
    // The same two conditions under which Display() offers the button, checked again on the
    // current data.
    if (!row || !row->tmpl || row->remainCount <= 0 || row->remainTime > 0) return;
    // The callback holds the template itself, not the row, so a row rebuilt or reused while the ad
    // runs cannot change which gift is opened.
    const DailyGiftConfig::GiftPtr tmpl = row->tmpl;
    AdManagerBase::Inst().ShowRewardAd(AdPointOf(tmpl->type), [tmpl](bool done) {
        if (!done) return;
        ScreenScripts::Get().SendProduct(QVMessage::ProductController::OpenDailyGiftBox, std::any(*tmpl));
    });
}

// ---------------------------------------------------------------- window

DailyGiftItemView::CustomData DailyGiftVC::RowFor(DailyGiftConfig::GiftPtr tmpl, ProductModel* product,
                                                  int32_t now) {
    DailyGiftItemView::CustomData row;
    row.tmpl = tmpl;
    // Without a template both numbers stay 0, which Display() draws as exhausted.
    if (!tmpl) return row;
    const auto record = product ? product->GetDailyGiftRecord(tmpl->id) : std::nullopt;
    // With an openCount of 3 and a record of 1 open, 2 are left; without a record the full count
    // is.
    row.remainCount = tmpl->openCount - (record ? record->openCount : 0);
    const int32_t last = product ? product->LastDailyGiftTime() : 0;
    // With an interval of 600, a last opening at 1000 and now at 1300, 300 seconds remain. The
    // result is not clamped: once the interval is over it is 0 or negative, and readers test for
    // <= 0.
    row.remainTime = GameConst::DAILY_GIFT_INTERVAL_TIME + last - now;
    return row;
}

void DailyGiftVC::AddListeners() {
    productModel = GameContext::TryRetrieve<ProductModel>();
    if (m_CloseBox) m_CloseBox->onClick().AddListener(Listener::Bind<&DailyGiftVC::CloseWindow>(this));
}

void DailyGiftVC::CloseWindow() {
    auto* frame = GetComponentInParent<Ombrel::UIFramework::UIFrame>();
    if (frame != nullptr)
        frame->CloseWindow(ScreenId());
    else
        UI_Close();
}

void DailyGiftVC::OnPropertiesSet() {
    if (m_GiftListView) {
        // The result of Init is kept, so a failed Init is tried again at the next opening and a
        // successful one is not repeated.
        if (!listInited_) listInited_ = m_GiftListView->Init();
        m_GiftListView->RemoveAllItems();
        const auto& config = Properties()->dailyGiftConfig;
        if (!config) engine::Debug::LogWarning("DailyGiftView: opened without the daily gift table.");
        // Taken once, so that all rows are computed for the same second.
        const int32_t now = CurrentAppData().NowUtcSec();
        if (config)
            for (const auto& [id, tmpl] : config->dailyGiftDic)
                m_GiftListView->AddItem(std::to_string(id),
                                        std::any(std::make_shared<DailyGiftItemView::CustomData>(
                                            RowFor(tmpl, productModel.get(), now))),
                                        false);
    }
    if (auto guide = GameContext::TryRetrieve<IGuideManager>()) guide->HideGuide().Invoke();
}

void DailyGiftVC::OnDailyGiftCDUpdate(TransArg utcSec) {
    if (!m_GiftListView) return;
    for (int32_t i = 0; i < m_GiftListView->ItemCount(); ++i) {
        const Kestrum::UI::ListItemPtr item = m_GiftListView->GetItem(i);
        if (!item) continue;
        const auto* row = std::any_cast<DailyGiftItemView::DataPtr>(&item->CustomObject());
        // Skips items with no row data, which the assignment below would otherwise dereference.
        if (row == nullptr || !*row) continue;
        **row = RowFor((*row)->tmpl, productModel.get(), utcSec.intVal);
        // The data was overwritten through the shared pointer, so old and new value are the same
        // object: a receiver can redraw from it but cannot compare the two.
        item->NotifyPropertyChanged("info", std::any(*row), std::any(*row));
    }
}

void DailyGiftVC::OnEnable() {
    AWindowControllerT::OnEnable();
    // A window enabled without being shown, or shown from another source, gets no ticks.
    Listen(showing() && showSource() == Ombrel::UIFramework::ShowSource::Normal);
}

void DailyGiftVC::OnDisable() {
    Listen(false);
    AWindowControllerT::OnDisable();
}

void DailyGiftVC::Listen(bool on) {
    const D1 cd = D1::Bind<&DailyGiftVC::OnDailyGiftCDUpdate>(this);
    // Removing first makes repeated calls harmless: after Listen(true) the handler is registered
    // once, however often it is called.
    MessageDispatcher::RemoveListener1(QVMessage::ProductController::OnDailyGiftCDUpdate, cd);
    if (on) MessageDispatcher::AddListener1(QVMessage::ProductController::OnDailyGiftCDUpdate, cd);
}

ENGINE_COMPONENT_DEFINE(DailyGiftItemView)
ENGINE_COMPONENT_DEFINE(DailyGiftVC)
