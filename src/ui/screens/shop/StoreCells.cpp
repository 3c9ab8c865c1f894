/*
 * Fills the shop's two kinds of cell from a store item and keeps their changing text current. Init
 * comes first for both: it stores the item, fetches the models from GameContext and draws the
 * labels. After that the star pack redraws its amount on a language change and hands clicks to the
 * callback, while a bought, limited no-ads card redraws its time left on a broadcast tick. Each
 * cell tracks its subscription in listening_ and drops it in StopListening.
 */
#include "ui/screens/shop/StoreCells.h"

#include <string>
#include <utility>

#include "config/GameConst.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/PrstDataUtil.h"
#include "data/ProductModel.h"
#include "data/TalentModel.h"
#include "foundation/EventCenter.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/HubViewProperties.h"

namespace {

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->SetText(value);
}

void Show(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}

}  // namespace

// ---------------------------------------------------------------- star pack

void StoreSmallCell::Init(ItemPtr def, std::function<void(ItemPtr)> onClickCellBtn) {
    storeItemDef = std::move(def);
    commonModel = GameContext::TryRetrieve<CommonModel>();
    productModel = GameContext::TryRetrieve<ProductModel>();
    talentModel = GameContext::TryRetrieve<TalentModel>();
    onClick_ = std::move(onClickCellBtn);
    // Without an item the labels keep what they showed before, but the models and the click
    // callback have already been replaced.
    if (!storeItemDef) return;
    SetText(priceLabel.get(), std::to_string(storeItemDef->price.itemCount));
    if (promLabelGroup) {
        // The label needs both the global switch and a text of its own; otherwise its whole group
        // is hidden.
        const bool prom = GameConst::IS_SHOW_DIAMOND_PROM_LABEL && !storeItemDef->promLabel.empty();
        promLabelGroup->SetActive(prom);
        if (prom) SetText(promLabelText.get(), storeItemDef->promLabel);
    }
    // Has to follow the model lookups above, since it returns without drawing when commonModel is
    // missing.
    RefreshText();
    SetText(nameLabel.get(), TextLocalization::GetLocalization(storeItemDef->itemname));
    SetText(specialDescText.get(), TextLocalization::GetLocalization(storeItemDef->desc));
    if (cellBtn) {
        // Clears every listener on the button, not just this cell's, so a cell set up again
        // reports a click once.
        cellBtn->onClick().RemoveAllListeners();
        cellBtn->onClick().AddListener(engine::Button::ButtonClickedEvent::Listener::Bind<&StoreSmallCell::OnClickCellBtn>(this));
    }
}

// Reads the first good's count as seconds of offline time and converts it to stars. Without a
// talent model it shows 0 stars. It doubles as the language-change handler, so it works only from
// stored fields.
void StoreSmallCell::RefreshText() {
    if (!storeItemDef || !commonModel) return;
    // A pack without goods is worth no offline time rather than an unreadable one.
    const int32_t seconds = storeItemDef->goods.empty() ? 0 : storeItemDef->goods.front().itemCount;
    const int32_t stars =
        talentModel ? PrstDataUtil::GetOfflineRewardByCustomTime(seconds, *talentModel, *commonModel) : 0;
    SetText(numberLabel.get(), TextLocalization::FormatLocalization("stars", {LocalizationArg(stars)}));
}

void StoreSmallCell::OnClickCellBtn() {
    if (onClick_) onClick_(storeItemDef);
}

void StoreSmallCell::Awake() {
    Common::EventCenter::OnChangeLanguage.RemoveListener<&StoreSmallCell::RefreshText>(this);
    Common::EventCenter::OnChangeLanguage.AddListener<&StoreSmallCell::RefreshText>(this);
    listening_ = true;
}

void StoreSmallCell::OnDisable() { StopListening(); }
void StoreSmallCell::OnDestroy() { StopListening(); }

// The flag makes this safe to repeat: a cell that is disabled and then destroyed unsubscribes
// once.
void StoreSmallCell::StopListening() {
    if (!listening_) return;
    Common::EventCenter::OnChangeLanguage.RemoveListener<&StoreSmallCell::RefreshText>(this);
    listening_ = false;
}

// ---------------------------------------------------------------- no-ads card

void NoAdsCardCell::Init(ItemPtr def, std::shared_ptr<ShopViewProperties> shopProperties) {
    storeItemDef = std::move(def);
    properties = std::move(shopProperties);
    productModel = GameContext::TryRetrieve<ProductModel>();
    if (!storeItemDef) return;
    SetText(specialDescText.get(), TextLocalization::GetLocalization(storeItemDef->desc));
    SetText(nameLabel.get(), TextLocalization::GetLocalization(storeItemDef->itemname));
    // A copy, which the later ticks count against. A changed end time shows only after Init has
    // read the record again.
    record = productModel ? productModel->GetStoreItemRecord(storeItemDef->id) : PrstData::StoreItemRecord{};
    // An endless card has no time to count, so it neither subscribes to the tick nor touches the
    // time label.
    if (storeItemDef->IsEndLessDuration()) return;
    if (record.hasBought) {
        // Drops the subscription of an earlier Init first, so a card set up twice is not ticked
        // twice.
        StopListening();
        MessageDispatcher::AddListener1(QVMessage::ProductController::OnAdsCardDurationUpdate,
                                        MessageDispatcher::DelBroadcastDelivery1::Bind<&NoAdsCardCell::OnDurationTick>(this));
        listening_ = true;
    }
    const int32_t now = CurrentAppData().NowUtcSec();
    // The end second itself no longer counts as running: with an end time of 1000, the label shows
    // at 999 and is hidden at 1000.
    const bool running = record.hasBought && now < record.endTime;
    Show(timeLeftLabel ? timeLeftLabel->gameObject() : nullptr, running);
    if (running) RefreshTimeLeft(now);
}

// Call it after Init, which supplies the item and the product model and would show the label
// again. It can only hide the label, never bring it back.
void NoAdsCardCell::SetMonthlyStateEndlessState(ItemPtr endlessDef) {
    if (!storeItemDef || storeItemDef->IsEndLessDuration() || !endlessDef) return;
    if (!productModel) return;
    if (productModel->GetStoreItemRecord(endlessDef->id).hasBought)
        Show(timeLeftLabel ? timeLeftLabel->gameObject() : nullptr, false);
}

// The broadcast carries the current UTC time in seconds. A tick changes the text only; whether the
// label is visible was settled in Init.
void NoAdsCardCell::OnDurationTick(TransArg utcSec) { RefreshTimeLeft(utcSec.intVal); }

void NoAdsCardCell::RefreshTimeLeft(int32_t now) {
    if (timeLeftLabel == nullptr) return;
    // A card that ran out between ticks counts down no further than nothing.
    const int64_t span = std::max<int64_t>(0, static_cast<int64_t>(record.endTime) - now);
    // Splits the seconds into whole units and drops the rest: 93784 gives 1 day, 2 hours and 3
    // minutes, with 4 seconds lost. During the last minute all three read 0.
    const int64_t days = span / 86400, hours = span % 86400 / 3600, minutes = span % 3600 / 60;
    timeLeftLabel->SetText(TextLocalization::FormatLocalization(
        "no_ads_card_remain_time", {LocalizationArg(days), LocalizationArg(hours), LocalizationArg(minutes)}));
}

void NoAdsCardCell::OnDestroy() { StopListening(); }

void NoAdsCardCell::StopListening() {
    if (!listening_) return;
    MessageDispatcher::RemoveListener1(QVMessage::ProductController::OnAdsCardDurationUpdate,
                                       MessageDispatcher::DelBroadcastDelivery1::Bind<&NoAdsCardCell::OnDurationTick>(this));
    listening_ = false;
}

ENGINE_COMPONENT_DEFINE(StoreSmallCell)
ENGINE_COMPONENT_DEFINE(NoAdsCardCell)
