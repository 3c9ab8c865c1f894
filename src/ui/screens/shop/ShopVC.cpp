/*
 * Runs the shop window: shows the rows of the current page, fills the gift list and the star-pack
 * and no-ads cells, and keeps the chest offers and script boxes up to date. Setting the properties
 * does one full fill from the opening's tables; afterwards two broadcast messages refresh just the
 * timed parts, and a page change redoes row visibility and the script boxes. The page number in
 * currPageId is what each row is matched against. Chest opens and star-pack purchases are only
 * passed on to the scripts, and nothing here charges a price.
 */
#include "ui/screens/shop/ShopVC.h"

#include <exception>
#include <string>
#include <utility>

#include "config/ItemUtil.h"
#include "config/ItemViewInfo.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/PrstDataUtil.h"
#include "data/ProductModel.h"
#include "data/TalentModel.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/ILevelWindowHub.h"
#include "ui/screens/common/ScreenScripts.h"
#include "ui/screens/shop/StoreCells.h"

using Veltrane::Data::StoreItemType;

namespace {

using ButtonListener = engine::Button::ButtonClickedEvent::Listener;
using D1 = MessageDispatcher::DelBroadcastDelivery1;

// A control that is not set is skipped, so one missing box does not stop the rest of a refresh.
void SetShown(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}

void LogError(const std::string& line) { engine::Debug::LogError("<color=red>" + line + "</color>"); }

// Clearing first means that wiring a button twice still leaves one action per press. It also drops
// listeners added elsewhere, so anything else that listens to these buttons has to be added after
// this.
void WireClick(engine::Button* button, std::function<void()> action) {
    if (button == nullptr) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(ButtonListener(std::move(action)));
}

// Safe to repeat before every fill: a list that is already initialised is left as it is.
void InitList(Kestrum::UI::UIListView* list) {
    if (list != nullptr && !list->inited()) list->Init();
}

// The cells of one kind under a group, inactive ones included, in hierarchy order.
template <class Cell>
std::vector<Cell*> CellsUnder(engine::Transform* group) {
    if (group == nullptr) return {};
    return group->gameObject()->GetComponentsInChildren<Cell>(true);
}

}  // namespace

// The button actions hold a Ptr to the window instead of a bare pointer and test it on each press,
// so a press that finds the window gone does nothing.
void ShopVC::AddListeners() {
    engine::Ptr<ShopVC> self(this);
    // The rows keep a pointer to this window's own chestControls, not a copy, so the controls must
    // stay in place while the rows are used.
    chestRows.Wire(chestControls, [self](int32_t storeItemId) {
        if (ShopVC* vc = self.get()) vc->ShowRewardPreview(storeItemId);
    });
    WireClick(m_CloseRewardPreviewBtn.get(), [self] {
        if (ShopVC* vc = self.get()) vc->HideRewardPreview();
    });
    WireClick(m_LeftArrowBtn.get(), [self] {
        if (ShopVC* vc = self.get()) vc->SwitchGift("reduce");
    });
    WireClick(m_RightArrowBtn.get(), [self] {
        if (ShopVC* vc = self.get()) vc->SwitchGift("add");
    });
    if (auto* pages = toggleGroupPage.get()) {
        // Removing before adding keeps a single subscription if this runs again; with two, one
        // page change would run OnPageChanged twice.
        pages->onChanged.RemoveListener<&ShopVC::OnPageChanged>(this);
        pages->onChanged.AddListener<&ShopVC::OnPageChanged>(this);
    }
    InitList(m_RewardPreviewListView.get());
}

// The tick and page subscriptions are bound to the bare window pointer, so they have to be undone
// before the window goes. The button actions can stay, since they check their Ptr first.
void ShopVC::RemoveListeners() {
    ListenTicks(false);
    if (auto* pages = toggleGroupPage.get()) pages->onChanged.RemoveListener<&ShopVC::OnPageChanged>(this);
}

void ShopVC::OnPropertiesSet() {
    if (auto* group = m_noAdsCardGroup.get()) group->gameObject()->SetActive(true);
    if (auto* group = m_onlyPermanentCardardGroup.get()) group->gameObject()->SetActive(false);
    engine::Ptr<ShopVC> self(this);
    for (const auto& box : m_ShopBoxViewes) {
        // Opening a chest goes through a static function and needs no window, so that action
        // captures nothing; the preview belongs to this window and therefore goes through the
        // checked Ptr.
        if (QVLua::ShopBoxView* b = box.get())
            b->Init([](int32_t chestId, bool byRv, int32_t count) { ShopChestRows::OpenChest(chestId, byRv, count); },
                    [self](int32_t storeItemId) {
                        if (ShopVC* vc = self.get()) vc->ShowRewardPreview(storeItemId);
                    });
    }
    // Comes before RefreshChestRows below, which calls Refresh on these same views.
    for (const auto& view : m_dailyPackageViews)
        if (QVLua::DailyPackageView* v = view.get()) v->Init({v->storeItemId});
    RefreshRowDisplay();
    RefreshChestRows(CurrentAppData().NowUtcSec());
    RefreshStoreBoxes();
    FillStarPacks();
    FillNoAdsCards();
}

void ShopVC::OnEnable() {
    AWindowControllerT::OnEnable();
    // Back from the history or the queue the timers stay still until a normal show.
    if (showing() && showSource() == Ombrel::UIFramework::ShowSource::Normal) ListenTicks(true);
}

// Hiding the preview here keeps it from still being open when the window is enabled again.
void ShopVC::OnDisable() {
    HideRewardPreview();
    ListenTicks(false);
}

// Both listeners are removed whatever `on` says, so a repeated call with true never doubles them.
// The delegates are built anew on each call, so removal relies on two binds of the same method and
// window comparing equal.
void ShopVC::ListenTicks(bool on) {
    const D1 chest = D1::Bind<&ShopVC::OnChestCDUpdate>(this);
    const D1 cards = D1::Bind<&ShopVC::OnAdsCardDurationUpdate>(this);
    MessageDispatcher::RemoveListener1(QVMessage::ProductController::OnChestCDUpdate, chest);
    MessageDispatcher::RemoveListener1(QVMessage::ProductController::OnAdsCardDurationUpdate, cards);
    if (!on) return;
    MessageDispatcher::AddListener1(QVMessage::ProductController::OnChestCDUpdate, chest);
    MessageDispatcher::AddListener1(QVMessage::ProductController::OnAdsCardDurationUpdate, cards);
}

// The second comes with the message, so the chest rows and the script boxes are worked out for the
// same moment.
void ShopVC::OnChestCDUpdate(TransArg utcSec) { RefreshChestRows(utcSec.IntVal()); }

void ShopVC::OnAdsCardDurationUpdate(TransArg /*utcSec*/) { FillNoAdsCards(); }

// The toggle group's index is one below the table's page number: index 0 is page 1.
void ShopVC::OnPageChanged(int32_t index) {
    currPageId = index + 1;
    RefreshRowDisplay();
    RefreshScriptBoxes(CurrentAppData().NowUtcSec());
}

void ShopVC::SwitchGift(const std::string& type) {
    if (UIScrollRectAdjustor* pager = m_GiftScrollRectAdjustor.get()) pager->MoveToChangeIndex(type);
}

// ---------------------------------------------------------------- rows

void ShopVC::RefreshRowDisplay() {
    SetShown(m_ShopTitle.get(), false);
    // Needs the window's properties to be set: only the store table inside them is checked for
    // null.
    const std::shared_ptr<ShopViewProperties>& p = Properties();
    if (p->storeConfig) {
        for (const auto& [rowId, row] : p->storeConfig->storeRowDic) {
            // An active row with pageId 1 is hidden while currPageId is 2. A row that the table
            // does not list keeps whatever state its root had.
            const bool visible = row->active && row->pageId == currPageId;
            switch (rowId) {
                case 1: SetShown(m_EquipBoxRoot.get(), visible); break;
                case 2: SetShown(m_TenEquipBoxRoot.get(), visible); break;
                case 3: SetShown(m_MatBoxRoot.get(), visible); break;
                case 4: SetShown(m_TenFighterMatBoxRoot.get(), visible); break;
                case 5: SetShown(m_CardBoxRoot.get(), visible); break;
                case 7: SetShown(m_StarBoxRoot.get(), visible); break;
                case 8: SetShown(m_MixBoxRoot.get(), visible); break;
                case 11: SetShown(m_DailyPackageRoot.get(), visible); break;
                case 12: SetShown(m_UpBoxRoot.get(), visible); break;
                case 13:
                    // Must run before the next line, because it sets giftHaveStock; with no gift
                    // to offer, the list stays hidden even on its own page.
                    RefreshGiftList();
                    if (auto* list = m_GiftListView.get()) list->gameObject()->SetActive(visible && giftHaveStock);
                    SetShown(m_UpBoxRoot.get(), visible);
                    break;
                // Known rows with nothing to switch here; listing them keeps them out of the error
                // below.
                case 6:
                case 9:
                case 10: break;
                default: engine::Debug::LogError("No row id handle! id: " + std::to_string(rowId)); break;
            }
        }
    }
    if (auto* scroll = scrollRect.get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

// Row 1's first two items show the single equipment boxes, row 3's first three the material and gem
// boxes; boxes past a short row's end stay as they are.
void ShopVC::RefreshStoreBoxes() {
    const std::shared_ptr<ShopViewProperties>& p = Properties();
    if (!p->storeConfig) return;
    // Pairs boxes with items by position and reads only the item's active flag. If row 3 has two
    // items, the first two boxes are set and the gem box is left alone; a missing row changes
    // nothing.
    auto byItem = [&](int32_t rowId, std::initializer_list<engine::GameObject*> boxes) {
        const auto row = p->storeConfig->storeRowDic.find(rowId);
        if (row == p->storeConfig->storeRowDic.end()) return;
        size_t i = 0;
        for (engine::GameObject* box : boxes) {
            if (i >= row->second->itemList.size()) return;
            SetShown(box, row->second->itemList[i++]->active);
        }
    };
    const ShopChestControls& c = chestControls;
    byItem(1, {c.m_LowEquipBox.get(), c.m_HighEquipBox.get()});
    byItem(3, {c.m_EquipMatBox.get(), c.m_FighterMatBox.get(), c.m_GemBox.get()});
}

// Rebuilds the list from nothing on each call, leaving out bought gifts and those whose stage is
// not finished. Without a battle model, a gift that has a condition stays out, while one without
// is still listed.
void ShopVC::RefreshGiftList() {
    Kestrum::UI::UIListView* list = m_GiftListView.get();
    if (list == nullptr) return;
    InitList(list);
    // The gift list reads the registered store table; the rows come from the opening's.
    const auto store = GameContext::TryRetrieve<Veltrane::Data::StoreConfig>();
    const auto product = GameContext::TryRetrieve<ProductModel>();
    const auto battle = GameContext::TryRetrieve<BattleModel>();
    list->RemoveAllItems();
    if (store && product) {
        for (const ItemPtr& gift : store->GetStoreItems(StoreItemType::StageGift)) {
            if (product->GetStoreItemRecord(gift->id).hasBought) continue;
            // Only the first condition's stage counts; its type is not read.
            const bool open = gift->openCondition.empty() ||
                              (battle && battle->IsStageFinished(gift->openCondition.front().value));
            // The any holds an ItemPtr, so the cell has to take it out as exactly that type.
            if (open) list->AddItem("", std::any(gift), true);
        }
    }
    list->ScrollTo(engine::Vector2(0.0f, 1.0f));
    // Counted after the fill, so it reflects what passed the filters rather than what the table
    // holds.
    giftHaveStock = list->ItemCount() > 0;
    if (giftHaveStock)
        if (UIScrollRectAdjustor* pager = m_GiftScrollRectAdjustor.get()) pager->SetPage(1);
}

void ShopVC::RefreshChestRows(int32_t now) {
    const std::shared_ptr<ShopViewProperties>& p = Properties();
    // The tables go in first, since Refresh works from the ones set last.
    chestRows.SetTables(p->openChestConfig, p->baseConfig);
    chestRows.Refresh(now);
    RefreshScriptBoxes(now);
    for (const auto& view : m_dailyPackageViews)
        if (QVLua::DailyPackageView* v = view.get()) v->Refresh();
}

void ShopVC::RefreshScriptBoxes(int32_t now) {
    for (const auto& box : m_ShopBoxViewes)
        if (QVLua::ShopBoxView* b = box.get()) b->Refresh(now);
}

// ---------------------------------------------------------------- cells

void ShopVC::FillStarPacks() {
    const std::shared_ptr<ShopViewProperties>& p = Properties();
    if (!p->storeConfig) return;
    const std::vector<ItemPtr> packs = p->storeConfig->GetStoreItems(StoreItemType::StarItem);
    const std::vector<StoreSmallCell*> cells = CellsUnder<StoreSmallCell>(m_starGroup.get());
    engine::Ptr<ShopVC> self(this);
    for (size_t i = 0; i < cells.size(); ++i) {
        // Cell i takes pack i. With three cells and two packs, the third cell is logged and left
        // as it was; packs beyond the last cell are not shown.
        if (i >= packs.size()) {
            engine::Debug::LogError("Dont have engough storeItemDefs ");
            return;
        }
        cells[i]->gameObject()->SetActive(packs[i]->active);
        // A hidden pack still uses up its cell, so the packs after it do not move forward.
        if (!packs[i]->active) continue;
        cells[i]->Init(packs[i], [self](ItemPtr def) {
            if (ShopVC* vc = self.get()) vc->OnClickStarPack(def);
        });
    }
}

void ShopVC::FillNoAdsCards() {
    const std::shared_ptr<ShopViewProperties>& p = Properties();
    if (!p->storeConfig) return;
    const std::vector<ItemPtr> cards = p->storeConfig->GetStoreItems(StoreItemType::SubscriptItem);
    // Looked up before the cells are filled because a timed card may stand ahead of the endless
    // one: with the endless card at index 1, cell 0 already needs it. The search does not look at
    // whether that card is active.
    ItemPtr endless;
    for (const ItemPtr& card : cards)
        if (card->IsEndLessDuration()) {
            endless = card;
            break;
        }
    const std::vector<NoAdsCardCell*> cells = CellsUnder<NoAdsCardCell>(m_noAdsCardGroup.get());
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i >= cards.size()) {
            engine::Debug::LogError("Dont have engough storeItemDefs ");
            return;
        }
        cells[i]->gameObject()->SetActive(cards[i]->active);
        if (!cards[i]->active) continue;
        cells[i]->Init(cards[i], p);
        if (!cards[i]->IsEndLessDuration() && endless) cells[i]->SetMonthlyStateEndlessState(endless);
    }
}

// The pack's stars at the player's level and talents now, asked for before the purchase goes to the
// scripts, which charge the diamonds.
void ShopVC::OnClickStarPack(const ItemPtr& def) {
    if (!def) return;
    // The stars are counted from the first goods entry alone, and front() on an empty list would
    // be undefined behaviour.
    if (def->goods.empty()) {
        LogError("ShopView: star pack " + std::to_string(def->id) + " has no goods to count its stars by");
        return;
    }
    const auto common = GameContext::TryRetrieve<CommonModel>();
    const auto talent = GameContext::TryRetrieve<TalentModel>();
    const auto hub = GameContext::TryRetrieve<ILevelWindowHub>();
    if (!common || !talent || !hub) return;
    const int32_t stars = PrstDataUtil::GetOfflineRewardByCustomTime(def->goods.front().itemCount, *talent, *common);
    // Only the id is captured, so confirming does not depend on the window or the pack still being
    // there. The star count is fixed when the dialog opens and is not sent with the purchase.
    const int32_t id = def->id;
    hub->ShowDialogView(TextLocalization::FormatLocalization("ui_Confirmquantity", {stars}),
                        TextLocalization::GetLocalization("ui_Confirmpurchase"),
                        [id] { ScreenScripts::Get().PurchaseItem(id); }, nullptr, true, {});
}

// ---------------------------------------------------------------- reward preview

void ShopVC::ShowRewardPreview(int32_t storeItemId) {
    Kestrum::UI::UIListView* list = m_RewardPreviewListView.get();
    if (list != nullptr) {
        InitList(list);
        list->RemoveAllItems();
        const std::shared_ptr<ShopViewProperties>& p = Properties();
        const ItemPtr def = p->storeConfig ? p->storeConfig->GetStoreItemDef(storeItemId) : nullptr;
        if (!def) LogError("ShopView: no store item " + std::to_string(storeItemId) + " to preview");
        // With an unknown item the list stays empty, but the preview panel still opens at the end.
        if (def) {
            for (size_t i = 0; i < def->rewardshow.size(); ++i) {
                // The try sits inside the loop so that one bad entry is logged and skipped while
                // the others still show. If entry 1 of three fails, the list gets those numbered 0
                // and 2.
                try {
                    QVConfig::ItemViewInfo info = Veltrane::Data::ItemUtil::ToItemViewInfo(def->rewardshow[i]);
                    info.SetAllSymbolParamFalse();
                    list->AddItem(std::to_string(i), std::any(info), false);
                } catch (const std::exception& e) {
                    LogError("ShopView: store item " + std::to_string(storeItemId) + " preview entry " +
                             std::to_string(i) + ": " + e.what());
                }
            }
        }
        list->ScrollTo(0);
    }
    SetShown(m_RewardPreview.get(), true);
}

// The entries stay in the list while it is hidden; the next ShowRewardPreview clears them before
// filling.
void ShopVC::HideRewardPreview() { SetShown(m_RewardPreview.get(), false); }

ENGINE_COMPONENT_DEFINE(ShopVC)
