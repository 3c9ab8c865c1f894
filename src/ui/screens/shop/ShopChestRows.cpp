/*
 * Draws the shop's chest offers and opens chests when their buttons are pressed. Wire stores the
 * controls and binds the buttons, and has to come first, since Refresh does nothing without
 * controls. Refresh reads each offer's chest row, record and key, stores the outcome in flags and
 * redraws the boxes. The press handlers of the single offers act on those stored flags instead of
 * reading the models again, trying the key first, then the free open, then diamonds. The three
 * material offers share one drawing and one press routine through MatOffer, and the opens end in
 * OpenChest.
 */
#include "ui/screens/shop/ShopChestRows.h"

#include <array>
#include <exception>
#include <span>
#include <string>
#include <utility>

#include "config/BaseConfig.h"
#include "config/OpenChestConfig.h"
#include "data/CommonModel.h"
#include "data/ProductModel.h"
#include "engine/core/Debug.h"
#include "foundation/GameContext.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsProxy.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/screens/common/ScreenScripts.h"
#include "ui/screens/common/ScreenTexts.h"

using Veltrane::Data::AnalyticsProxy;
using Veltrane::Data::OpenChestId;

namespace {

using ButtonListener = engine::Button::ButtonClickedEvent::Listener;

constexpr int32_t Id(OpenChestId id) { return static_cast<int32_t>(id); }

void SetShown(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}
void SetShown(engine::Component* c, bool on) {
    if (c != nullptr) c->gameObject()->SetActive(on);
}
// Reads the object's own active flag. The refreshes use it to tell a free box that is about to
// appear from one already on show.
bool Shown(const engine::GameObject* go) { return go != nullptr && go->activeSelf(); }

void SetText(engine::Text* text, const std::string& value) { screentexts::SetDynamicText(text, value); }

// Buttons without the ad look component are left as they are.
void SetAdLook(engine::Button* button, bool noAds) {
    if (button == nullptr) return;
    if (auto* look = button->gameObject()->GetComponent<RewardAdBtnCtr>()) look->SetState(noAds);
}

// The handler is a template argument, so each button gets a listener bound straight to one method.
// It is bound to the rows pointer, so that object has to stay alive while the button can be
// pressed.
template <auto Method>
void WireButton(engine::Button* button, ShopChestRows* rows) {
    if (button == nullptr) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(ButtonListener::Bind<Method>(rows));
}

// The listener keeps its own copy of the preview function and the id, so it does not depend on the
// caller's arguments; with an empty function a press does nothing.
void WirePreview(engine::Button* button, const std::function<void(int32_t)>& preview, int32_t storeItemId) {
    if (button == nullptr) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(ButtonListener([preview, storeItemId] {
        if (preview) preview(storeItemId);
    }));
}

// The free open after a video: only a watched video sends it, a failed or cancelled one sends nothing.
void OpenAfterVideo(AdPoint point, int32_t chestId) {
    // Only the chest id is captured, so the callback needs nothing from the rows object when the
    // video ends.
    AdManagerBase::Inst().ShowRewardAd(point, [chestId](bool watched) {
        if (watched) ShopChestRows::OpenChest(chestId, true, 0);
    });
}

}  // namespace

// One reading of a chest at a given time. In its default form it has no row and is not ready,
// which is what Read returns for a chest the table lacks.
struct ShopChestRows::Chest {
    Veltrane::Data::OpenChestConfig::ChestPtr def;
    PrstData::OpenChestRecord record;
    // openTime + openCD - now: below 1 is ready.
    int64_t span = 0;
    bool ready = false;
};

// The ids, widgets and flags of one material offer, gathered so that one routine serves three
// offers. It is filled by position, so a change to the field order must be repeated in EquipMat,
// FighterMat and Gem. It is built anew for each use and owns nothing it points to.
struct ShopChestRows::MatOffer {
    // These three supply the cool-down, the diamond price and the key count that are drawn.
    int32_t freeChest, diamondChest, keyChest;
    // These three are what a press opens. Their order is key, free, diamond, not the free,
    // diamond, key of the line above.
    int32_t openKey, openFree, openDiamond;
    AdPoint adPoint;
    engine::Button* button;
    engine::GameObject *freeBox, *diamondBox, *keyBox, *descBox, *redDot;
    engine::Text *diamondText, *keyText, *timeText, *countText;
    engine::Image* keyIcon;
    engine::RectTransform* topRect;
    // The rect's height as Wire found it, the base for the lift of the free way.
    float storedY;
    // Point at the rows object's own flags: RefreshMatOffer writes them and ClickMatOffer reads
    // them at the next press.
    bool *ready, *count, *key;
};

// Here the chests shown and the chests opened are the same, only listed in the two different
// orders. Like its two siblings it reads the controls, so callers make sure that Wire has run.
ShopChestRows::MatOffer ShopChestRows::EquipMat() {
    return {Id(OpenChestId::FreeEquipModule), Id(OpenChestId::DiamondEquipModule), Id(OpenChestId::KeyEquipModule),
            Id(OpenChestId::KeyEquipModule), Id(OpenChestId::FreeEquipModule), Id(OpenChestId::DiamondEquipModule),
            AdPoint::FreeEquipMat, c().m_GetEquipMatBtn.get(), c().m_EquipMatFreeBox.get(),
            c().m_EquipMatDiamondBox.get(), c().m_EquipMatKeyBox.get(), c().m_EquipMatDescBox.get(),
            c().m_EquipMatFreeRedDot.get(), c().m_EquipMatDiamondText.get(), c().m_EquipMatKeyText.get(),
            c().m_FreeEquipMatTimeText.get(), c().m_FreeEquipMatCountText.get(), c().m_EquipMatKeyIcon.get(),
            c().m_EquipMatTopRect.get(), equipMatTopRectY, &isCanGetFreeEquipMat, &isHaveFreeEquipMatCount,
            &isHaveEquipMatKey};
}

// The fighter material offer shows chests 17, 7 and 22 but opens the fighter family's 27, 29 and 30.
ShopChestRows::MatOffer ShopChestRows::FighterMat() {
    return {Id(OpenChestId::FreeFighterRes), Id(OpenChestId::DiamondFighterRes), Id(OpenChestId::KeyFighterRes),
            Id(OpenChestId::KeyFighterFamily), Id(OpenChestId::FreeFighterFamily),
            Id(OpenChestId::DiamondFighterFamily), AdPoint::FreeFighterFamily, c().m_GetFighterMatBtn.get(),
            c().m_FighterMatFreeBox.get(), c().m_FighterMatDiamondBox.get(), c().m_FighterMatKeyBox.get(),
            c().m_FighterMatDescBox.get(), c().m_FighterMatFreeRedDot.get(), c().m_FighterMatDiamondText.get(),
            c().m_FighterMatKeyText.get(), c().m_FreeFighterMatTimeText.get(), c().m_FreeFighterMatCountText.get(),
            c().m_FighterMatKeyIcon.get(), c().m_FighterMatTopRect.get(), fighterMatTopRectY,
            &isCanGetFreeFighterMat, &isHaveFreeFighterCount, &isHaveFighterMatKey};
}

// Shows and opens the same three gem chests, as the equipment material offer does with its own.
ShopChestRows::MatOffer ShopChestRows::Gem() {
    return {Id(OpenChestId::FreeGemBox), Id(OpenChestId::DiamondGemBox), Id(OpenChestId::KeyGemBox),
            Id(OpenChestId::KeyGemBox), Id(OpenChestId::FreeGemBox), Id(OpenChestId::DiamondGemBox),
            AdPoint::FreeGemBox, c().m_GetGemBtn.get(), c().m_GemFreeBox.get(), c().m_GemDiamondBox.get(),
            c().m_GemKeyBox.get(), c().m_GemDescBox.get(), c().m_GemFreeRedDot.get(), c().m_GemDiamondText.get(),
            c().m_GemKeyText.get(), c().m_FreeGemTimeText.get(), c().m_FreeGemCountText.get(), c().m_GemKeyIcon.get(),
            c().m_GemTopRect.get(), gemTopRectY, &isCanGetFreeGemBox, &isHaveFreeGemCount, &isHaveGemBoxKey};
}

void ShopChestRows::Wire(const ShopChestControls& controls, std::function<void(int32_t)> preview) {
    // Only the address is kept, so the controls must outlive their use by these rows.
    controls_ = &controls;
    WireButton<&ShopChestRows::OnClickLowEquip>(c().m_GetLowEquipBtn.get(), this);
    WireButton<&ShopChestRows::OnClickHighEquip>(c().m_GetHighEquipBtn.get(), this);
    WireButton<&ShopChestRows::OnClickHighEquip10>(c().m_GetHighEquip10Btn.get(), this);
    WireButton<&ShopChestRows::OnClickEquipMat>(c().m_GetEquipMatBtn.get(), this);
    WireButton<&ShopChestRows::OnClickFighterMat>(c().m_GetFighterMatBtn.get(), this);
    WireButton<&ShopChestRows::OnClickFighterMat10>(c().m_GetFighterMat10Btn.get(), this);
    WireButton<&ShopChestRows::OnClickGem>(c().m_GetGemBtn.get(), this);
    WirePreview(c().m_LowEquipPRBtn.get(), preview, kLowEquipPreview);
    WirePreview(c().m_HighEquipPRBtn.get(), preview, kHighEquipPreview);
    WirePreview(c().m_HighEquip10PRBtn.get(), preview, kHighEquip10Preview);
    WirePreview(c().m_EquipMatPRBtn.get(), preview, kEquipMatPreview);
    WirePreview(c().m_FighterMatPRBtn.get(), preview, kFighterMatPreview);
    WirePreview(c().m_FighterMat10PRBtn.get(), preview, kFighterMat10Preview);
    // The heights are taken as they stand now, so Wire belongs before any refresh that lifts a
    // rect; otherwise the lifted height would become the base.
    if (auto* r = c().m_EquipMatTopRect.get()) equipMatTopRectY = r->anchoredPosition().y;
    if (auto* r = c().m_FighterMatTopRect.get()) fighterMatTopRectY = r->anchoredPosition().y;
    if (auto* r = c().m_GemTopRect.get()) gemTopRectY = r->anchoredPosition().y;
}

// Gathers the row, the record and the cool-down of one chest. The result is ready only when a row
// was found and its waiting time has run out.
ShopChestRows::Chest ShopChestRows::Read(int32_t chestId, int32_t now) const {
    Chest chest;
    // Set up front, so the row lookup further down still has an id when there is no product model
    // to give a record.
    chest.record.chestId = chestId;
    // A chest the table lacks has no record to ask for (the model would log the gap on every tick) and
    // no free open to offer.
    if (!chests_ || !chests_->GetOpenChestDef(chestId)) return chest;
    if (auto product = GameContext::TryRetrieve<ProductModel>()) chest.record = product->GetOpenChestRecord(chestId);
    // The cool-down is the one of the chest the record names.
    chest.def = chests_->GetOpenChestDef(chest.record.chestId);
    if (!chest.def) return chest;
    // Widened before adding, so a large open time plus the cool-down cannot overflow 32 bits.
    // Opened at 1000 with a cool-down of 300, the span is 100 at 1200, not ready, and 0 at 1300,
    // ready.
    chest.span = static_cast<int64_t>(chest.record.openTime) + chest.def->openCD - now;
    chest.ready = chest.span < 1;
    return chest;
}

// A key chest without a row has no key to hold (its empty price would otherwise count as held).
bool ShopChestRows::KeyHeld(int32_t keyChestId) const {
    const auto def = chests_ ? chests_->GetOpenChestDef(keyChestId) : nullptr;
    const auto common = GameContext::TryRetrieve<CommonModel>();
    if (!def || !common) return false;
    // The check wants a list, so the row's single price is passed as a span of one. It covers the
    // amount as well as the type, and def keeps the row alive during the call.
    return common->CheckItems(std::span<const QVConfig::ItemBundle>(&def->itemConsumed, 1));
}

namespace {
// The chest's price as text, or nothing for a chest without a row (its text stays as it was).
void SetPrice(engine::Text* text, const Veltrane::Data::OpenChestConfig* chests, int32_t chestId, int32_t times = 1) {
    const auto def = chests != nullptr ? chests->GetOpenChestDef(chestId) : nullptr;
    // Widened before multiplying, so the product cannot overflow 32 bits. A price of 300 with
    // times 10 is written as 3000.
    if (def) SetText(text, std::to_string(static_cast<int64_t>(def->itemConsumed.itemCount) * times));
}
}  // namespace

// Writes the keys held against the keys needed: two held for a chest that costs one reads 2/1.
void ShopChestRows::ShowKey(int32_t keyChestId, engine::Text* text, engine::Image* icon) const {
    const auto def = chests_ ? chests_->GetOpenChestDef(keyChestId) : nullptr;
    const auto common = GameContext::TryRetrieve<CommonModel>();
    if (!def || !common) return;
    const int32_t held = common->GetItemCount(def->itemConsumed.itemType);
    SetText(text, std::to_string(held) + "/" + std::to_string(def->itemConsumed.itemCount));
    // The text is already written at this point, so a missing icon or item table costs only the
    // picture.
    if (icon == nullptr || !items_) return;
    BaseConfig::ItemDefPtr item;
    // An exception from the id conversion or the lookup is treated like a missing row: it is
    // logged below and the icon keeps its sprite.
    try {
        item = items_->GetItemDef(items_->ToItemId(def->itemConsumed.itemType));
    } catch (const std::exception&) {
        item = nullptr;
    }
    if (!item) {
        engine::Debug::LogError("<color=red>ShopView: no item row for the key of chest " + std::to_string(keyChestId) +
                                "</color>");
        return;
    }
    if (auto sprite = UIUtil::AtlasSprite("UISprite/Battling", item->iconRes)) icon->SetSprite(sprite);
}

// Takes the time from the caller, so the cool-downs of one pass are measured against the same
// moment.
void ShopChestRows::Refresh(int32_t now) {
    if (controls_ == nullptr) return;
    RefreshLowEquip(now);
    RefreshHighEquip(now);
    RefreshTenOffers();
    RefreshMatOffer(EquipMat(), now);
    RefreshMatOffer(FighterMat(), now);
    RefreshMatOffer(Gem(), now);
}

void ShopChestRows::RefreshLowEquip(int32_t now) {
    const Chest free = Read(Id(OpenChestId::FreeLowEquip), now);
    // The three flags are stored as members because OnClickLowEquip decides by them later.
    isCanGetFreeLowEquip = free.ready;
    isHaveFreeLowEquipCount = free.record.remainCount > 0;
    isHaveLowEquipKey = KeyHeld(Id(OpenChestId::KeyLowEquip));

    SetShown(c().m_FreeEquipTimeText.get(), !isCanGetFreeLowEquip && !isHaveLowEquipKey);
    // A finished cool-down gives a zero or negative span, which is held at 0 so the text never
    // counts below zero.
    const int64_t span = free.span > 0 ? free.span : 0;
    // Minutes and seconds are split from the span: 125 seconds gives 2 and 5.
    screentexts::SetKeyText(c().m_FreeEquipTimeText.get(), "free_time_MS", {screentexts::PadTwo(span / 60 % 60), screentexts::PadTwo(span % 60)});
    screentexts::SetKeyText(c().m_FreeEquipCountText.get(), "freereward_remain", {free.record.remainCount});
    SetShown(c().m_FreeEquipCountText.get(), !isHaveLowEquipKey);
    SetPrice(c().m_LowDiamondText.get(), chests_.get(), Id(OpenChestId::DiamondLowEquip));

    // The free way needs both a finished cool-down and an open left; when either fails the offer
    // falls back to diamonds.
    const bool freeWay = isCanGetFreeLowEquip && isHaveFreeLowEquipCount;
    if (isHaveLowEquipKey) {
        ShowKey(Id(OpenChestId::KeyLowEquip), c().m_LowKeyText.get(), c().m_LowKeyIcon.get());
    } else if (freeWay && !Shown(c().m_LowFreeBox.get())) {
        // Reported only as the free box goes from hidden to shown, not on each refresh. The test
        // must stay ahead of the SetShown calls below, which would make the box look already
        // shown.
        AnalyticsProxy::TrackAdBtnShow(static_cast<int32_t>(AdPoint::FreeEquipment));
    }
    // The three conditions exclude each other, so one box is meant to show at a time: the key
    // beats the free way, and diamonds are what remains.
    SetShown(c().m_LowKeyBox.get(), isHaveLowEquipKey);
    SetShown(c().m_LowFreeBox.get(), !isHaveLowEquipKey && freeWay);
    SetShown(c().m_LowDiamondBox.get(), !isHaveLowEquipKey && !freeWay);
    SetShown(c().m_FreeRedDot.get(), isHaveLowEquipKey || freeWay);
    SetAdLook(c().m_GetLowEquipBtn.get(), freeWay && AdManagerBase::IsNoAdsItemAvaliable());
}

// As the low one, without the opens-left test, the free count and the ad-button report: its free open
// plays no video.
void ShopChestRows::RefreshHighEquip(int32_t now) {
    const Chest free = Read(Id(OpenChestId::FreeHighEquip), now);
    // The cool-down alone decides here; the record's remaining count is not consulted.
    isCanGetFreeHighEquip = free.ready;
    isHaveHighEquipKey = KeyHeld(Id(OpenChestId::KeyHighEquip));

    SetShown(c().m_FreeHighEquipTimeText.get(), !isCanGetFreeHighEquip && !isHaveHighEquipKey);
    const int64_t span = free.span > 0 ? free.span : 0;
    // Hours are not wrapped, so a wait of a day or more still shows in full: 3725 seconds gives 1,
    // 2 and 5, and 90000 seconds gives 25, 0 and 0.
    screentexts::SetKeyText(c().m_FreeHighEquipTimeText.get(), "free_time_HMS",
               {screentexts::PadTwo(span / 3600), screentexts::PadTwo(span / 60 % 60), screentexts::PadTwo(span % 60)});
    SetPrice(c().m_HighDiamondText.get(), chests_.get(), Id(OpenChestId::DiamondHighEquip));

    if (isHaveHighEquipKey) ShowKey(Id(OpenChestId::KeyHighEquip), c().m_HighKeyText.get(), c().m_HighKeyIcon.get());
    SetShown(c().m_HighKeyBox.get(), isHaveHighEquipKey);
    // With no key held, readiness alone picks between the free box and the diamond box.
    SetShown(c().m_HighFreeBox.get(), !isHaveHighEquipKey && isCanGetFreeHighEquip);
    SetShown(c().m_HighDiamondBox.get(), !isHaveHighEquipKey && !isCanGetFreeHighEquip);
    SetShown(c().m_HighRedDot.get(), isHaveHighEquipKey || isCanGetFreeHighEquip);
    SetAdLook(c().m_GetHighEquipBtn.get(), isCanGetFreeHighEquip && AdManagerBase::IsNoAdsItemAvaliable());
}

void ShopChestRows::RefreshTenOffers() {
    // The price before the discount is ten times the single chest's price, while the new price
    // comes from the ten-chest's own row.
    SetPrice(c().m_HighOrignalDiamondText.get(), chests_.get(), Id(OpenChestId::DiamondHighEquip), 10);
    SetPrice(c().m_HighNewDiamondText.get(), chests_.get(), Id(OpenChestId::DiamondHighEquip10));
    SetPrice(c().m_FighterMatNewDiamondText.get(), chests_.get(), Id(OpenChestId::DiamondFighterMat10));
    // Unlike the equipment offer, the earlier price is stored in the ten-chest's row, so nothing
    // is multiplied. Without the row the text stays as it was.
    if (const auto ten = chests_ ? chests_->GetOpenChestDef(OpenChestId::DiamondFighterMat10) : nullptr)
        SetText(c().m_FighterMatOrignalDiamondText.get(), std::to_string(ten->itemOriginalconsumption.itemCount));
}

// Draws one material offer and stores its three flags through the pointers in o, which must not be
// null. The widget pointers may be null.
void ShopChestRows::RefreshMatOffer(const MatOffer& o, int32_t now) {
    const Chest free = Read(o.freeChest, now);
    *o.ready = free.ready;
    *o.count = free.record.remainCount > 0;
    *o.key = KeyHeld(o.keyChest);

    // The timer depends on the cool-down alone, so it shows even while a key is held, unlike in
    // the equipment offers.
    SetShown(o.timeText, !*o.ready);
    screentexts::SetKeyText(o.countText, "freereward_remain", {free.record.remainCount});
    SetPrice(o.diamondText, chests_.get(), o.diamondChest);

    // A chest without free opens a day never offers its free way here (its press still plays the video).
    const bool offersFree = free.def && free.def->dailyCount > 0 && *o.ready && *o.count;
    if (*o.key) {
        ShowKey(o.keyChest, o.keyText, o.keyIcon);
    } else if (offersFree) {
        if (o.topRect != nullptr) {
            const engine::Vector2 at = o.topRect->anchoredPosition();
            // Computed from the stored height and not from the present one, so repeated refreshes
            // set the same place instead of climbing further each time.
            o.topRect->SetAnchoredPosition(engine::Vector2(at.x, o.storedY + kFreeTopLift));
        }
        // Has to run before the free box is shown below, so that one appearance is reported once.
        if (!Shown(o.freeBox)) AnalyticsProxy::TrackAdBtnShow(static_cast<int32_t>(o.adPoint));
    }
    // The description box goes with the free box: both appear only when no key is held and the
    // free way is offered.
    SetShown(o.descBox, !*o.key && offersFree);
    SetShown(o.freeBox, !*o.key && offersFree);
    SetShown(o.diamondBox, !*o.key && !offersFree);
    SetShown(o.keyBox, *o.key);
    SetShown(o.redDot, *o.key || offersFree);
    SetAdLook(o.button, offersFree && AdManagerBase::IsNoAdsItemAvaliable());
}

// The common exit for key, free and diamond opens. It uses no state of a rows object, which lets
// the video callback call it after the press has long returned.
void ShopChestRows::OpenChest(int32_t chestId, bool byRv, int32_t continuousCount) {
    ScreenScripts::Get().OpenChest(chestId, byRv, continuousCount);
}

// Follows the same precedence as RefreshLowEquip, so the press does what the visible box offers.
// The flags date from the last refresh, and only the free way goes through a video.
void ShopChestRows::OnClickLowEquip() {
    if (isHaveLowEquipKey)
        OpenChest(Id(OpenChestId::KeyLowEquip), false, 0);
    else if (isCanGetFreeLowEquip && isHaveFreeLowEquipCount)
        OpenAfterVideo(AdPoint::FreeEquipment, Id(OpenChestId::FreeLowEquip));
    else
        OpenChest(Id(OpenChestId::DiamondLowEquip), false, 0);
}

// The free open is sent at once and not marked as earned by a video, and readiness is its only
// condition.
void ShopChestRows::OnClickHighEquip() {
    if (isHaveHighEquipKey)
        OpenChest(Id(OpenChestId::KeyHighEquip), false, 0);
    else if (isCanGetFreeHighEquip)
        OpenChest(Id(OpenChestId::FreeHighEquip), false, 0);
    else
        OpenChest(Id(OpenChestId::DiamondHighEquip), false, 0);
}

void ShopChestRows::OnClickHighEquip10() { OpenChest(Id(OpenChestId::DiamondHighEquip10), false, 0); }
// Opens the fighter family's ten-chest, while RefreshTenOffers takes the prices from
// DiamondFighterMat10; a change to one id does not carry over to the other.
void ShopChestRows::OnClickFighterMat10() { OpenChest(Id(OpenChestId::DiamondFighterFamily10), false, 0); }

// Uses the open ids of the offer, not the ones it was drawn from. For the fighter offer these
// differ, so a held key of the shown chest leads to the family's key chest.
void ShopChestRows::ClickMatOffer(const MatOffer& o) const {
    if (*o.key)
        OpenChest(o.openKey, false, 0);
    else if (*o.ready && *o.count)
        OpenAfterVideo(o.adPoint, o.openFree);
    else
        OpenChest(o.openDiamond, false, 0);
}

void ShopChestRows::OnClickEquipMat() {
    // EquipMat reads the controls while building the offer, so the test must come before the call;
    // the two handlers below follow the same rule.
    if (controls_ != nullptr) ClickMatOffer(EquipMat());
}
void ShopChestRows::OnClickFighterMat() {
    if (controls_ != nullptr) ClickMatOffer(FighterMat());
}
void ShopChestRows::OnClickGem() {
    if (controls_ != nullptr) ClickMatOffer(Gem());
}
