/*
 * Fills and runs the result windows for opened chests, single draws and ten-draws. The two single
 * windows follow one path: setting the properties fixes a starting count, Display prices the
 * repeat through ChestRepeat and picks the price group, and a later Redisplay steps the count and
 * runs Display again. The ten-draw window queues its cells when its properties are set, starts a
 * coroutine once it is enabled, and pauses it while the fighter panel is up; that panel's close
 * callback lets it go on. Chest tables and models missing from the properties come from the game
 * context, and their absence is mostly tolerated.
 */
#include "ui/screens/shop/ChestResults.h"

#include <cmath>
#include <exception>
#include <string>

#include "config/BaseConfig.h"
#include "config/EquipConfig.h"
#include "config/EquipExtensions.h"
#include "config/FighterConfig.h"
#include "config/GameConst.h"
#include "config/ItemUtil.h"
#include "config/OpenChestChanceConfig.h"
#include "config/UnitData.h"
#include "data/CommonModel.h"
#include "data/IModelProxy.h"
#include "data/ProductModel.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/framework/widgets/PreviewGenerator.h"

using Veltrane::Data::OpenChestConfig;
using Veltrane::Data::OpenChestDef;
using Veltrane::Data::OpenChestId;

namespace {

using Listener = engine::Button::ButtonClickedEvent::Listener;

bool In(int32_t id, std::initializer_list<int32_t> ids) {
    for (int32_t i : ids)
        if (i == id) return true;
    return false;
}

void SetActive(const engine::Ptr<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void SetText(const engine::Ptr<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// The again button's first child: what the button shows beside its caption (set in the template).
void SetAgainFirstChild(const engine::Ptr<engine::Button>& again, bool on) {
    // GetChild(0) needs at least one child, so a button without children is left alone.
    if (!again || again->transform()->childCount() == 0) return;
    again->transform()->GetChild(0)->gameObject()->SetActive(on);
}

// The box art listing the chest, put on the two box images; empty when none lists it.
std::string ShowBoxArt(const ChestOfferParts& parts, int32_t chestId) {
    // The first entry that lists the chest wins, so an id listed twice uses the earlier art. When
    // no entry matches, or a sprite is not found, the images keep the sprites they already had.
    for (const ChestBoxArt& art : parts.boxArts) {
        if (std::find(art.chestIds.begin(), art.chestIds.end(), chestId) == art.chestIds.end()) continue;
        if (parts.boxOpenImage)
            if (auto s = UIUtil::AtlasSprite(parts.boxAtlas, art.openSprite))
                parts.boxOpenImage->SetSprite(s);
        if (parts.boxCloseImage)
            if (auto s = UIUtil::AtlasSprite(parts.boxAtlas, art.closeSprite))
                parts.boxCloseImage->SetSprite(s);
        return art.name;
    }
    return "";
}

// Shows two prices: the one for the next open and the row's undiscounted one. The groups are
// switched before the row is checked, so without a row the sale group is visible with its old
// texts; Display hides the again button in that case.
void ShowSale(const ChestOfferParts& parts, const ChestRepeat& repeat) {
    SetActive(parts.saleGroup, true);
    SetActive(parts.plainGroup, false);
    SetActive(parts.keyGroup, false);
    if (!repeat.nextOpenChestDef) return;
    SetText(parts.salePriceText, std::to_string(repeat.nextCostDiamond));
    SetText(parts.originalPriceText, std::to_string(repeat.nextOpenChestDef->itemConsumed.itemCount));
}

// The single price shown is still the computed one, so a discount in the row applies here too,
// only without the original price beside it.
void ShowPlain(const ChestOfferParts& parts, const ChestRepeat& repeat) {
    SetActive(parts.saleGroup, false);
    SetActive(parts.plainGroup, true);
    SetActive(parts.keyGroup, false);
    if (repeat.nextOpenChestDef) SetText(parts.plainPriceText, std::to_string(repeat.nextCostDiamond));
}

// The slot is the properties' own pointer: a table passed in by the opener wins, and one found in
// the context is kept there for later calls. The result can still be null, which Compute and
// Display handle.
std::shared_ptr<OpenChestConfig> ChestTable(std::shared_ptr<OpenChestConfig>& slot) {
    if (!slot) slot = GameContext::TryRetrieve<OpenChestConfig>();
    return slot;
}

// Plays the clip after every clip was put back at its start; an absent clip is logged.
void ReplayFromStart(engine::Animation* animation, const std::string& clip, const char* window) {
    // An empty clip name plays the animation's default clip. Rewinding first matters on a repeat,
    // when the objects still hold the pose the last run ended in.
    if (animation == nullptr) return;
    RewindAllClips(animation);
    const bool played = clip.empty() ? animation->Play() : animation->Play(clip);
    if (!played) engine::Debug::LogWarning(std::string("[") + window + "] No clip \"" + clip + "\" to play");
}

// The part's face; none (logged) when its definition is not in the equipment table.
std::optional<QVConfig::ItemViewInfo> EquipFace(QVConfig::EquipData::CompEntity comp, const char* window) {
    // comp is taken by value, so a definition looked up here is set on the local copy. Any failure
    // in the lookup or the conversion ends in the catch below, so one bad part costs its own face
    // and not the whole window.
    try {
        if (!comp.ownerDef) {
            auto equips = GameContext::TryRetrieve<Veltrane::Data::EquipConfig>();
            if (!equips) throw std::runtime_error("no equipment table");
            Veltrane::Data::EquipExtensions::SetCompDef(comp, *equips, nullptr);
        }
        return Veltrane::Data::ItemUtil::EquipToItemViewInfo(comp, 1);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[") + window + "] No face for the equipment " +
                                std::to_string(comp.id) + " (definition " + std::to_string(comp.compId) +
                                "): " + e.what());
        return std::nullopt;
    }
}

// Removing the same listener before adding it keeps one click from firing twice if listeners are
// added again. Other listeners on the button stay, unlike with RemoveAllListeners.
void Rebind(const engine::Ptr<engine::Button>& button, const Listener& listener) {
    if (!button) return;
    button->onClick().RemoveListener(listener);
    button->onClick().AddListener(listener);
}

}  // namespace

// -- animations --

void RewindAllClips(engine::Animation* animation) {
    if (animation == nullptr) return;
    // The order within the loop matters: the state is sampled while it is playing at time 0, and
    // disabled only after that pose has been applied. Clips are handled in turn, so the start pose
    // of the last one is applied last.
    for (engine::AnimationState* state : animation->states()) {
        animation->Play(state->name());
        state->SetTime(0.0f);
        animation->Sample();
        state->SetEnabled(false);
    }
}

void JumpClipToEnd(engine::Animation* animation, const std::string& clip) {
    if (animation == nullptr) return;
    // A clip the animation does not have changes nothing. The clip need not be running: Play
    // starts it first, and normalised time 1 is its end whatever its length.
    engine::AnimationState* state = animation->GetState(clip);
    if (state == nullptr) return;
    animation->Play(clip);
    state->SetNormalizedTime(1.0f);
    animation->Sample();
    state->SetEnabled(false);
}

// -- the repeat offer --

int32_t ChestRepeat::RepeatChestOf(int32_t opened) {
    // The ids returned for the free and ad chests are not cases themselves, so the repeat of a
    // repeat is the same chest and further opens stay on the paid row.
    switch (static_cast<OpenChestId>(opened)) {
        case OpenChestId::FreeEquipModule:
            return static_cast<int32_t>(OpenChestId::DiamondEquipModule);
        case OpenChestId::FreeFighterRes:
            return static_cast<int32_t>(OpenChestId::DiamondFighterRes);
        case OpenChestId::FreeGemBox:
            return static_cast<int32_t>(OpenChestId::DiamondGemBox);
        case OpenChestId::FreeFighterFamily:
            return static_cast<int32_t>(OpenChestId::DiamondFighterFamily);
        case OpenChestId::AdMixBox:
            return static_cast<int32_t>(OpenChestId::DiamondLowMixBox);
        case OpenChestId::FreeHighDiamondMixBox:
            return static_cast<int32_t>(OpenChestId::DiamondHighMixBox);
        case OpenChestId::FreeLowEquip:
            return static_cast<int32_t>(OpenChestId::DiamondLowEquip);
        case OpenChestId::FreeHighEquip:
            return static_cast<int32_t>(OpenChestId::DiamondHighEquip);
        default:
            return opened;
    }
}

// Chests listed here start one discount step in, so the first offer is already priced with count
// 1; the rest start at the full price. This list is separate from the price groups in Display: 34
// starts at 1 but shows the plain price, while 35 shows the sale group and starts at 0.
int32_t ChestRepeat::InitialItemsCount(int32_t opened) {
    return In(opened, {6, 7, 24, 29, 34, 36, 42}) ? 1 : 0;
}
int32_t ChestRepeat::InitialEquipCount(int32_t opened) { return In(opened, {2, 4, 5}) ? 1 : 0; }

// With a price of 300, a discount of 50 and a floor of 220, count 0 gives 300, count 1 gives 250,
// and count 2 gives 220, because 200 would fall below the floor.
int32_t ChestRepeat::NextCost(const OpenChestDef& row, int32_t count) {
    return std::max(row.itemConsumed.itemCount - row.contOpenItemDiscount.itemCount * count,
                    row.itemConsumedLowest.itemCount);
}

// The price uses the count as it stands, so callers set or step continuousLotteryCount before
// calling this. A null table is treated like a missing row.
void ChestRepeat::Compute(const OpenChestConfig* chests, int32_t opened, const char* window) {
    const int32_t repeatId = RepeatChestOf(opened);
    nextOpenChestDef = chests != nullptr ? chests->GetOpenChestDef(repeatId) : nullptr;
    if (!nextOpenChestDef) {
        engine::Debug::LogError(std::string("[") + window + "] The chest table has no row for chest " +
                                std::to_string(repeatId) + ", the repeat of chest " + std::to_string(opened) +
                                ": no again offer");
        // Cleared so that the price of an earlier chest does not outlive its row.
        nextCostDiamond = 0;
        return;
    }
    nextCostDiamond = NextCost(*nextOpenChestDef, continuousLotteryCount);
}

// -- the single item chest window --

void GetItemsChestView::AddListeners() {
    // Without a root there is no cell, and Display then skips drawing the item.
    if (parts.itemCellRoot)
        cell_ = ScreenScripts::Get().NewCell(ScriptCellKind::Base, parts.itemCellRoot.get());
    Rebind(parts.againBtn, Listener::Bind<&GetItemsChestView::OnAgainBtnClick>(this));
    Rebind(parts.backBtn, Listener::Bind<&GetItemsChestView::OnBackBtnClick>(this));
}

void GetItemsChestView::OnPropertiesSet() {
    const std::shared_ptr<GetItemsProperties>& p = Properties();
    ChestTable(p->chestConfig);
    // The count must be set before Display, which prices the offer from it. The opening clip is
    // not played here but in OnEnable.
    repeat_.continuousLotteryCount = ChestRepeat::InitialItemsCount(static_cast<int32_t>(p->openChestId));
    Display();
}

void GetItemsChestView::OnEnable() {
    // Enabling alone is not enough: the clip plays only when the window is really being shown.
    if (showing()) PlayOpenAnim();
}

void GetItemsChestView::Redisplay(OpenChestId openChestType, const QVConfig::ItemViewInfo& itemViewInfo) {
    const std::shared_ptr<GetItemsProperties>& p = Properties();
    // The result is written into the properties because Display and PlayOpenAnim read the chest
    // and the item from there.
    p->openChestId = openChestType;
    p->itemViewInfo = itemViewInfo;
    // Stepped before Display so that the price shown is for the open after this one. A chest that
    // began at 0 goes to 1, then 2, and stays at 2; one that began at 1 reaches 2 at the first
    // repeat.
    repeat_.Step();
    Display();
    // The window is already open and gets no new OnEnable, so the clip is started here.
    PlayOpenAnim();
}

void GetItemsChestView::Display() {
    const std::shared_ptr<GetItemsProperties>& p = Properties();
    const int32_t opened = static_cast<int32_t>(p->openChestId);
    const OpenChestConfig* chests = ChestTable(p->chestConfig).get();
    repeat_.Compute(chests, opened, "GetItemsChestView");

    // The flags are cleared on a copy; the item in the properties keeps its own.
    QVConfig::ItemViewInfo face = p->itemViewInfo;
    face.SetAllSymbolParamFalse();
    if (cell_) cell_->RefreshWithItemVI(face);

    boxArt_ = ShowBoxArt(parts, opened);
    // This list and the group lists below are independent. 33 and 34, for example, show the plain
    // price but keep the button's first child.
    bool againFirstChild = !In(opened, {16, 17, 21, 22, 25, 26, 27, 30});
    // Selects by the opened chest, while the prices come from its repeat. A chest in none of the
    // branches leaves the three groups as they were, so a new chest id has to be added to a list
    // to get its group.
    if (In(opened, {6, 7, 24, 29, 35, 36, 38, 39, 41, 42})) {
        ShowSale(parts, repeat_);
    } else if (In(opened, {16, 17, 21, 22, 25, 26, 27, 30, 33, 34})) {
        ShowPlain(parts, repeat_);
    } else if (opened == static_cast<int32_t>(OpenChestId::KeyMixBox)) {
        SetActive(parts.saleGroup, false);
        SetActive(parts.plainGroup, false);
        SetActive(parts.keyGroup, true);
        // Stays false if the row or the common model is missing, so the first child appears only
        // when the keys are known to suffice.
        againFirstChild = false;
        std::shared_ptr<const OpenChestDef> row =
            chests != nullptr ? chests->GetOpenChestDef(opened) : nullptr;
        auto common = GameContext::TryRetrieve<CommonModel>();
        if (row && common) {
            const int32_t owned = common->GetItemCount(row->itemConsumed.itemType);
            const int32_t needed = row->itemConsumed.itemCount;
            // Owning 2 of 3 keys shows "2/3" and hides the button's first child; with 3 or more it
            // is shown.
            SetText(parts.keyText, engine::Format("{0}/{1}", owned, needed));
            againFirstChild = owned >= needed;
            if (auto items = GameContext::TryRetrieve<BaseConfig>(); items && parts.keyIcon) {
                // A failed item lookup is logged and costs only the icon; the count text is
                // already set and the rest of Display still runs.
                try {
                    if (auto def =
                            items->GetItemDef(Veltrane::Data::ItemUtil::ToItemId(row->itemConsumed.itemType)))
                        if (auto s = UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLING, def->iconRes))
                            parts.keyIcon->SetSprite(s);
                } catch (const std::exception& e) {
                    engine::Debug::LogError(std::string("[GetItemsChestView] No key item: ") + e.what());
                }
            }
        }
    }
    SetAgainFirstChild(parts.againBtn, againFirstChild);
    // Without its row the again button has nothing to offer.
    if (parts.againBtn) parts.againBtn->gameObject()->SetActive(repeat_.nextOpenChestDef != nullptr);

    // The guarantee line, for the chests that count towards a guaranteed prize.
    const bool guarantee = In(opened, {35, 36, 37, 38, 39, 41, 42});
    // The guarantee text belongs to the chest that was opened, so this reads its own row and not
    // the repeat row in repeat_.
    std::shared_ptr<const OpenChestDef> own = chests != nullptr ? chests->GetOpenChestDef(opened) : nullptr;
    if (guarantee && own) {
        // Without a product model the number stays 0, which selects baodi_desc1. Only exactly 1
        // selects baodi_desc2.
        int32_t minimumNum = 0;
        if (auto product = GameContext::TryRetrieve<ProductModel>())
            minimumNum = product->GetOpenChestRecord(opened).minimumNum;
        const std::string& key = minimumNum == 1 ? own->baodi_desc2 : own->baodi_desc1;
        SetText(guaranteeText, TextLocalization::FormatLocalization(key, {LocalizationArg(minimumNum)}));
    }
    // The guarantee line and the again caption exclude each other: one is switched on by the
    // condition that switches the other off.
    if (guaranteeText) guaranteeText->gameObject()->SetActive(guarantee && own);
    SetActive(againCaption, !(guarantee && own));
}

void GetItemsChestView::PlayOpenAnim() {
    const std::string& clip = Properties()->itemViewInfo.isFighter() ? m_FighterAnimName : m_EquipAnimName;
    ReplayFromStart(parts.animation.get(), clip, "GetItemsChestView");
}

void GetItemsChestView::OnAgainBtnClick() {
    // The count is sent but not stepped here. It moves on in Redisplay, when a result arrives, so
    // an open that brings none leaves the offer and its price unchanged.
    if (!repeat_.nextOpenChestDef) return;
    // The price check and the opening belong to the scripts; the window stays open for their answer.
    ScreenScripts::Get().OpenChest(repeat_.nextOpenChestDef->id, false, repeat_.continuousLotteryCount);
}

void GetItemsChestView::OnBackBtnClick() {
    // The shop's chest records refresh from the answer.
    if (auto product = GameContext::TryRetrieve<ProductModel>()) product->GetChestInfo();
    UI_Close();
}

// -- the single equipment chest window --

void GetEquipVC::AddListeners() {
    if (parts.itemCellRoot)
        cell_ = ScreenScripts::Get().NewCell(ScriptCellKind::Base, parts.itemCellRoot.get());
    Rebind(parts.againBtn, Listener::Bind<&GetEquipVC::OnAgainBtnClick>(this));
    Rebind(parts.backBtn, Listener::Bind<&GetEquipVC::OnBackBtnClick>(this));
}

void GetEquipVC::OnPropertiesSet() {
    const std::shared_ptr<GetEquipProperties>& p = Properties();
    ChestTable(p->chestConfig);
    if (!p->userData) p->userData = GameContext::TryRetrieve<IModelProxy>();
    // A callback given by the opener is kept. The default captures nothing, so it does not depend
    // on this window's lifetime.
    if (!p->OpenChest)
        p->OpenChest = [](int32_t chestId, bool byRv, int32_t count) {
            ScreenScripts::Get().OpenChest(chestId, byRv, count);
        };
    repeat_.continuousLotteryCount = ChestRepeat::InitialEquipCount(static_cast<int32_t>(p->openChestType));
    Display();
}

void GetEquipVC::OnEnable() {
    // The empty name selects the animation's default clip; this window has no separate clip by
    // item type.
    if (showing()) ReplayFromStart(parts.animation.get(), "", "GetEquipVC");
}

void GetEquipVC::Redisplay(OpenChestId openChestType, const QVConfig::EquipData::CompEntity& comp) {
    const std::shared_ptr<GetEquipProperties>& p = Properties();
    p->openChestType = openChestType;
    p->gotComp = comp;
    // As in the item window, the count moves before Display so that the next price is the one
    // shown.
    repeat_.Step();
    Display();
    ReplayFromStart(parts.animation.get(), "", "GetEquipVC");
}

void GetEquipVC::Display() {
    const std::shared_ptr<GetEquipProperties>& p = Properties();
    const int32_t opened = static_cast<int32_t>(p->openChestType);
    repeat_.Compute(ChestTable(p->chestConfig).get(), opened, "GetEquipVC");
    // When the part has no face the cell is not refreshed and keeps whatever it showed before.
    if (std::optional<QVConfig::ItemViewInfo> face = EquipFace(p->gotComp, "GetEquipVC"); face && cell_)
        cell_->RefreshWithItemVI(*face);
    boxArt_.clear();
    // Only the ids in these two branches get box art and a price group. For others, such as 5,
    // boxArt_ stays empty and the groups are left as they were.
    if (In(opened, {1, 19, 3, 20})) {
        boxArt_ = ShowBoxArt(parts, opened);
        ShowPlain(parts, repeat_);
    } else if (In(opened, {2, 4})) {
        boxArt_ = ShowBoxArt(parts, opened);
        ShowSale(parts, repeat_);
    }
    // Not the same list as the plain branch above: 3 shows the plain price but keeps the button's
    // first child.
    SetAgainFirstChild(parts.againBtn, !In(opened, {1, 19, 20}));
    if (parts.againBtn) parts.againBtn->gameObject()->SetActive(repeat_.nextOpenChestDef != nullptr);
}

void GetEquipVC::OnAgainBtnClick() {
    const std::shared_ptr<GetEquipProperties>& p = Properties();
    if (!repeat_.nextOpenChestDef || !p->OpenChest) return;
    p->OpenChest(repeat_.nextOpenChestDef->id, false, repeat_.continuousLotteryCount);
}

// -- the result list's cell --

void ItemCellView::Awake() {
    UIListItemViewBase::Awake();
    // The script cell is made once per view and then refreshed for each item the view takes.
    if (m_CellRoot) cell_ = ScreenScripts::Get().NewCell(ScriptCellKind::Base, m_CellRoot.get());
}

void ItemCellView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    // Done before the item check, so a view given no item is transparent as well. The content
    // appears when the reveal clip drives contentAlpha.
    if (m_ContentGroup) m_ContentGroup->SetAlpha(0.0f);
    if (!item) return;
    // The pointer form of any_cast gives null for another type instead of throwing. The stored
    // type must be exactly ItemViewInfo, as GetItemTenVC adds it, or the cell stays unfilled.
    if (const auto* info = std::any_cast<QVConfig::ItemViewInfo>(&item->CustomObject()); info && cell_)
        cell_->RefreshWithItemVI(*info);
}

bool ItemCellView::SetAnimatedProperty(std::string_view property, float value) {
    // False tells the caller that the property is not one of this cell's. For contentAlpha the
    // answer is true even when there is no group to change.
    if (property != "contentAlpha") return false;
    if (m_ContentGroup) m_ContentGroup->SetAlpha(value);
    return true;
}

void ItemCellView::OnRelease() {
    UIListItemViewBase::OnRelease();
    // Undoes the pose of the reveal clip, so the next item to use this view does not begin in the
    // end state of the previous one.
    RewindAllClips(m_Animation.get());
}

// -- the ten-draw window --

void GetItemTenVC::AddListeners() { Rebind(backBtn, Listener::Bind<&GetItemTenVC::OnBackBtnClick>(this)); }

void GetItemTenVC::OnPropertiesSet() {
    const std::shared_ptr<GetItemTenProperties>& p = Properties();
    if (!p->userData) p->userData = GameContext::TryRetrieve<IModelProxy>();
    if (!p->chestChanceConfig)
        p->chestChanceConfig = GameContext::TryRetrieve<Veltrane::Data::OpenChestChanceConfig>();
    if (!p->baseConfig) p->baseConfig = GameContext::TryRetrieve<BaseConfig>();
    const bool up = p->openChestId == OpenChestId::DiamondUpBox10;
    const ChestBoxArt& art = up ? upBox : normalBox;
    boxArt_ = art.name;
    if (boxOpenImage)
        if (auto s = UIUtil::AtlasSprite(boxAtlas, art.openSprite)) boxOpenImage->SetSprite(s);
    if (boxCloseImage)
        if (auto s = UIUtil::AtlasSprite(boxAtlas, art.closeSprite)) boxCloseImage->SetSprite(s);
    if (backCaption) backCaption->SetKey("click_to_skip_animation", true);
    fighterShowing_ = false;
    skipped_ = false;
    finished_ = false;
    revealed_ = 0;
    // Ends a reveal left from an earlier showing; otherwise two would run over the same cells and
    // share the flags reset above.
    StopAllCoroutines();
    if (Kestrum::UI::UIListView* list = listView.get()) {
        list->Init();
        list->RemoveAllItems();
        int32_t tag = 0;
        // Each item is copied so that clearing its flags does not touch the properties. Items are
        // added in vector order because Reveal finds the view of item i by the same index.
        for (QVConfig::ItemViewInfo info : p->itemViewInfos) {
            info.SetAllSymbolParamFalse();
            list->AddItem(tag++, std::any(info));
        }
        list->UpdateNow();
    }
    // Only marks the reveal as due; OnEnable starts it.
    revealPending_ = true;
}

void GetItemTenVC::OnEnable() {
    // The window's object becomes active after its properties are set: the reveal runs on it from then on.
    if (!showing() || !revealPending_) return;
    // Cleared at the start so that disabling and enabling the window again does not run the reveal
    // a second time for the same properties.
    revealPending_ = false;
    if (Kestrum::UI::UIListView* list = listView.get()) list->UpdateNow();
    revealRoutine_ = StartCoroutine(Reveal());
}

engine::Routine GetItemTenVC::WaitUnlessSkipped(float seconds) {
    float waited = 0.0f;
    // Time is added after each yield, so the wait ends on the first frame that reaches the limit:
    // 0.7 seconds at 0.25 per frame takes three frames. Zero seconds, or a skip already made,
    // returns without waiting a frame.
    while (!skipped_ && waited < seconds) {
        co_yield nullptr;
        waited += engine::Time::deltaTime();
    }
}

engine::Routine GetItemTenVC::Reveal() {
    if (!skipped_) co_yield WaitUnlessSkipped(m_ItemsAnimDelay);
    // A copy, so the loop does not depend on the properties staying the same across its many
    // frames.
    const std::vector<QVConfig::ItemViewInfo> items = Properties()->itemViewInfos;
    for (size_t i = 0; i < items.size(); ++i) {
        const QVConfig::ItemViewInfo& item = items[i];
        // An item that is no longer a fighter but whose raw type was one still gets the fighter
        // show, under rawFighterId. Its cell clip and waiting time below are those of an ordinary
        // item.
        const bool wasFighter = item.rawSuperiorType == Veltrane::Data::SuperiorItemType::Fighter;
        if (!skipped_ && (item.isFighter() || wasFighter)) {
            // fighterShowing_ becomes true only when the panel is really opened, so a failed show
            // falls straight through the wait that follows.
            ShowFighter(item.isFighter() ? item.id : item.rawFighterId);
            while (fighterShowing_) co_yield nullptr;
        }
        engine::Animation* cellAnim = nullptr;
        if (Kestrum::UI::UIListView* list = listView.get())
            if (auto* view = dynamic_cast<ItemCellView*>(list->ItemToView(static_cast<int32_t>(i))))
                cellAnim = view->m_Animation.get();
        const std::string& clip = item.isFighter() ? m_ItemFighterAnimName : m_ItemAnimName;
        // An item without a view or animation plays nothing but still counts as revealed and keeps
        // its place in the timing.
        if (cellAnim != nullptr) cellAnim->Play(clip);
        revealed_ = static_cast<int32_t>(i) + 1;
        // After a skip no more fighters are shown, and each remaining cell jumps to its end pose,
        // one per frame. An item whose clip was already playing when the skip came runs on
        // normally.
        if (skipped_) {
            JumpClipToEnd(cellAnim, clip);
            co_yield nullptr;
        } else {
            // With the default values, ten ordinary items take at least 3.0 + 10 x 0.7 = 10
            // seconds; a fighter's cell waits 3.5 instead of 0.7, on top of the time its panel is
            // open.
            co_yield WaitUnlessSkipped(item.isFighter() ? m_ItemFighterAnimInt : m_ItemAnimInt);
        }
    }
    if (backCaption) backCaption->SetKey("tap_to_close", true);
    // From here on the back button closes the window instead of skipping.
    finished_ = true;
}

void GetItemTenVC::ShowFighter(int32_t fighterId) {
    auto fighters = GameContext::TryRetrieve<Veltrane::Data::FighterConfig>();
    auto def = fighters ? fighters->GetFighterDef(fighterId) : nullptr;
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    Ombrel::UIFramework::UIFrame* frame = ui != nullptr ? ui->frame() : nullptr;
    if (!def || frame == nullptr) {
        // Nothing to show: the reveal goes on instead of waiting for a show that never closes.
        engine::Debug::LogError("[GetItemTenVC] Cannot show the drawn fighter " + std::to_string(fighterId) +
                                (def ? ": no UI frame" : ": no fighter row"));
        return;
    }
    auto p = std::make_shared<GetFighterShowProperties>();
    p->fighterDef = def;
    if (auto hub = GameContext::TryRetrieve<IHubGameController>())
        p->previewGenerator = hub->previewGenerator();
    p->closeCallback = [self = engine::Ptr<GetItemTenVC>(this)](int32_t value) {
        if (self) self->OnFighterShowClosed(value);
    };
    // Set before the panel opens: if the close callback ran inside ShowPanel, setting the flag
    // afterwards would leave Reveal waiting for good.
    fighterShowing_ = true;
    frame->ShowPanel(std::string(ViewConst::VIEW_GET_FIGHTER_SHOW), p);
}

void GetItemTenVC::OnFighterShowClosed(int32_t value) {
    fighterShowing_ = false;
    // Cutting one fighter show short skips the whole rest of the reveal; a show that had finished
    // lets it continue with the next item.
    skipped_ = value > 0;
    if (value > 0) JumpOwnClipToEnd();
}

void GetItemTenVC::JumpOwnClipToEnd() { JumpClipToEnd(animation.get(), m_AnimClipName); }

void GetItemTenVC::OnBackBtnClick() {
    // The button has two roles. Until the reveal is finished a tap only skips, and a further tap
    // in the few frames before it ends repeats that without effect; closing takes a tap after the
    // end.
    if (finished_) {
        UI_Close();
        return;
    }
    JumpOwnClipToEnd();
    skipped_ = true;
}

// -- the fighter show panel --

void GetFighterShowVC::AddListeners() {
    Rebind(backBtn, Listener::Bind<&GetFighterShowVC::OnBackBtnClick>(this));
}

void GetFighterShowVC::OnPropertiesSet() {
    const std::shared_ptr<GetFighterShowProperties>& p = Properties();
    // OnBackBtnClick disables the button when it cuts a show short, so it is enabled again for
    // each new fighter.
    if (backBtn) backBtn->SetInteractable(true);
    if (!p->fighterDef) {
        engine::Debug::LogError("[GetFighterShowVC] Shown without a fighter");
        return;
    }
    SetText(nameText, TextLocalization::GetLocalization(p->fighterDef->name));
    if (rarityGroup) UIUtil::DisplayFighterRarity(*p->fighterDef, rarityGroup.get());
    if (PreviewGenerator* preview = p->previewGenerator) {
        preview->Active();
        preview->Refresh(p->fighterDef->id, 1);
        // The shared pointer is built with an empty owner: it points at the texture but does not
        // count or delete it. The texture therefore has to stay alive elsewhere for as long as the
        // image uses it.
        if (engine::RenderTexture* rt = preview->SetRenderTexture(); rt != nullptr && fighterImage)
            fighterImage->SetTexture(std::shared_ptr<engine::Texture>(std::shared_ptr<void>(), rt));
    }
}

// The panel's object is active from here on: its clip runs while the fighter shows.
void GetFighterShowVC::OnEnable() {
    if (showing() && animation) ReplayFromStart(animation.get(), m_AnimClipName, "GetFighterShowVC");
}

void GetFighterShowVC::OnBackBtnClick() {
    engine::Animation* anim = animation.get();
    engine::AnimationState* state = anim != nullptr ? anim->GetState(m_AnimClipName) : nullptr;
    // Running means playing and not yet at the end. A normalised time of 0.6 is running; 0.999995
    // counts as the end because of the tolerance, and 1.2 is past it. Without an animation or the
    // named clip the panel closes at once.
    const bool running =
        anim != nullptr && anim->isPlaying() && state != nullptr &&
        !(std::fabs(state->normalizedTime() - 1.0f) < 1e-5f || state->normalizedTime() > 1.0f);
    if (running) {
        // Blocks a second tap during the short wait in SkipToEnd, which would start another
        // coroutine and report the close twice.
        if (backBtn) backBtn->SetInteractable(false);
        StartCoroutine(SkipToEnd());
        return;
    }
    HideAndReport(0);
}

engine::Routine GetFighterShowVC::SkipToEnd() {
    JumpClipToEnd(animation.get(), m_AnimClipName);
    if (PreviewGenerator* preview = Properties()->previewGenerator)
        preview->SetAnimationNormalizedTimeTo(1, 1.0f);
    // Holds the end pose briefly before the panel goes; the 1 reported afterwards tells the opener
    // that the show was cut short.
    co_yield engine::WaitForSeconds{0.2f};
    HideAndReport(1);
}

void GetFighterShowVC::HideAndReport(int32_t value) {
    // The record may go with the hide: the callback is taken first.
    const std::function<void(int32_t)> callback = Properties()->closeCallback;
    if (Veltrane::UIManager* ui = Veltrane::UIManager::main())
        if (Ombrel::UIFramework::UIFrame* frame = ui->frame()) frame->HidePanel(ScreenId());
    // Called even when there is no UI manager or frame to hide the panel, because the ten-draw
    // reveal waits for this report.
    if (callback) callback(value);
}

void GetFighterShowVC::WhileHiding() {
    // Counterpart of Active() in OnPropertiesSet: the preview is switched off whenever the panel
    // hides.
    if (PreviewGenerator* preview = Properties()->previewGenerator) preview->Deactive();
}

// -- the ten-equipment window --

void GetEquipTenVC::AddListeners() { Rebind(backBtn, Listener::Bind<&GetEquipTenVC::OnBackBtnClick>(this)); }

void GetEquipTenVC::OnPropertiesSet() {
    const std::shared_ptr<GetEquipTenProperties>& p = Properties();
    if (!p->userData) p->userData = GameContext::TryRetrieve<IModelProxy>();
    if (!p->chestChanceConfig)
        p->chestChanceConfig = GameContext::TryRetrieve<Veltrane::Data::OpenChestChanceConfig>();
    // One entry per slot, so a cell's index equals its slot's; an empty slot keeps a null entry.
    cells_.assign(slots.size(), nullptr);
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        cells_[i] = ScreenScripts::Get().NewCell(ScriptCellKind::Btn, slots[i].get());
        // The cell is made before this check, so with ten slots and eight parts the last two slots
        // hold cells without a face. Parts beyond the number of slots are not shown.
        if (i >= p->gotComps.size() || !cells_[i]) continue;
        if (std::optional<QVConfig::ItemViewInfo> face = EquipFace(p->gotComps[i], "GetEquipTenVC"))
            cells_[i]->RefreshWithItemVI(*face);
    }
}

ENGINE_COMPONENT_DEFINE(GetItemsChestView)
ENGINE_COMPONENT_DEFINE(GetEquipVC)
ENGINE_COMPONENT_DEFINE(ItemCellView)
ENGINE_COMPONENT_DEFINE(GetItemTenVC)
ENGINE_COMPONENT_DEFINE(GetFighterShowVC)
ENGINE_COMPONENT_DEFINE(GetEquipTenVC)
