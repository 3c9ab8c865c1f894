/*
 * Drives a shop window built from its template and checks what it shows and what it asks for: page
 * filtering, the stage gift list, cells paired with store items, chest timers, star packs and the
 * reward preview. A test sets up state by writing records into the product and battle models, or
 * by showing the window with a small table of its own, then reads the window's members back. Open
 * has to run first because it creates the window. Doubles collect dialogs and channel requests, so
 * a purchase can be followed from the click to its request.
 */
#include "ui/screens/shop/ShopVC.h"

#include <gtest/gtest.h>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <functional>
#include <type_traits>
#include <memory>
#include <string>
#include <vector>

#include "data/BattleModel.h"
#include "data/PrstDataUtil.h"
#include "data/TalentModel.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "config/ItemUtil.h"
#include "ui/framework/TextLocalization.h"
#include "ui/screens/shop/ShopWindowFixture.h"
#include "ui/screens/shop/StoreCells.h"

namespace shop_vc_test {

using Ombrel::UIFramework::ShowSource;
using shop_test::ShopWindowTest;
using Veltrane::Data::StoreConfig;

// Chest open times and ticks are both given relative to the models' clock, so a cool-down can be
// written as an offset from it.
constexpr int32_t kShopNow = modelstest::kNowSec;

class ShopVCTest : public ShopWindowTest {
protected:
    // Reads the object's own flag and says nothing about its parents. A null pointer counts as
    // off, so a positive check also proves that the member is set.
    static bool On(const engine::Ptr<engine::GameObject>& go) { return go.get() != nullptr && go->activeSelf(); }
    bool GiftListOn() const { return vc->m_GiftListView.get() != nullptr && vc->m_GiftListView->gameObject()->activeSelf(); }
    // The store table of a test: rows by (id, type, page, row, active).
    static std::shared_ptr<StoreConfig> Table(const std::string& rows) {
        // Joining rows with commas is the caller's job; this adds just the enclosing array.
        auto t = std::make_shared<StoreConfig>();
        t->FromJson(R"({"array": [)" + rows + "]}");
        return t;
    }
    // Row(2, 1, 1, 2) gives id 2, type 1, page 1, row 2, active. The remaining fields of an item
    // are absent from the JSON, so a test that needs a duration writes its row by hand.
    static std::string Row(int32_t id, int32_t type, int32_t page, int32_t row, bool active = true) {
        return R"({"id": )" + std::to_string(id) + R"(, "typeid": )" + std::to_string(type) + R"(, "pageid": )" +
               std::to_string(page) + R"(, "rowid": )" + std::to_string(row) + R"(, "active": )" +
               (active ? "true" : "false") + "}";
    }
    void ShowWith(std::shared_ptr<StoreConfig> table) {
        // Record makes a new properties object on each call, so the replaced table lasts for this
        // one show and the fixture's own store table stays as it was. The window must already be
        // open, and it keeps the show source of the last Open.
        auto r = Record();
        r->storeConfig = std::move(table);
        vc->Show(r);
        Step();
    }
    // Keeps the order of the list, so comparing with a vector checks sequence as well as content.
    // The any_cast throws if an item carries something other than a store item pointer.
    std::vector<int32_t> ListedGifts() const {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < vc->m_GiftListView->ItemCount(); ++i)
            ids.push_back(std::any_cast<StoreConfig::ItemPtr>(vc->m_GiftListView->GetItem(i)->CustomObject())->id);
        return ids;
    }
    void Finish(int32_t stageId) {
        PrstData::StageRecord record;
        record.stageID = stageId;
        record.isFinished = true;
        record.isSettled = true;
        battle->SetStageRecord(record, true);
    }
};

TEST_F(ShopVCTest, OpensFromItsTemplateOnTheFirstPageWithoutErrors) {
    // Drops whatever the set-up logged, so that the errors reported below come from opening the
    // window.
    log().Clear();
    ASSERT_NE(Open(), nullptr);
    for (const std::string& line : log().Messages(engine::LogType::Error)) ADD_FAILURE() << line;
    EXPECT_EQ(vc->currPageId, 1);
    EXPECT_FALSE(On(vc->m_ShopTitle));
    EXPECT_TRUE(On(vc->m_EquipBoxRoot));
    EXPECT_TRUE(On(vc->m_StarBoxRoot));
    EXPECT_FALSE(On(vc->m_UpBoxRoot)) << "the stage gifts are on the second page";
    EXPECT_FALSE(On(vc->m_MixBoxRoot)) << "an inactive row";
    EXPECT_FLOAT_EQ(vc->scrollRect->verticalNormalizedPosition(), 1.0f);
}

// The window is a copy of its template: every control it drives is the copy's own, not the template's.
TEST_F(ShopVCTest, EveryChestControlIsTheWindowsOwnAndSet) {
    ASSERT_NE(Open(), nullptr);
    size_t checked = 0;
    // The member list is passed for its type alone: mp_for_each walks that list at compile time
    // and hands over one descriptor at a time, whose pointer picks the control out of the struct.
    auto check = [&](const auto& described, const auto& members) {
        boost::mp11::mp_for_each<std::decay_t<decltype(members)>>([&](auto D) {
            const auto& ptr = described.*D.pointer;
            SCOPED_TRACE(D.name);
            // A failed ASSERT returns from the inner lambda, not from the test, so the walk goes
            // on to the next control and the unset one is not counted.
            ASSERT_NE(ptr.get(), nullptr);
            // Climbs the parents until it meets the window or runs out. A control still bound to
            // the template ends at null and fails the comparison.
            const engine::Transform* t = ptr->transform();
            while (t != nullptr && t != vc->transform()) t = t->parent();
            EXPECT_EQ(t, vc->transform()) << "not under the window";
            ++checked;
        });
    };
    // The two bases are described one by one because mod_public without the inherited modifier
    // lists a struct's own members.
    check(static_cast<const ShopChestButtons&>(vc->chestControls), boost::describe::describe_members<ShopChestButtons, boost::describe::mod_public>());
    check(static_cast<const ShopChestLabels&>(vc->chestControls), boost::describe::describe_members<ShopChestLabels, boost::describe::mod_public>());
    // Guards against an empty or shortened description, with which the loops above would pass
    // without having looked at much.
    EXPECT_GT(checked, 60u);
}

// A row shows when any of its items is active and it sits on the chosen page.
TEST_F(ShopVCTest, ThePageTogglesShowOnlyTheRowsOfTheirPage) {
    ASSERT_NE(Open(), nullptr);
    // Holds the addresses of the window's members instead of copies, so the same table reads their
    // current state after both toggles.
    const std::vector<std::pair<const char*, const engine::Ptr<engine::GameObject>*>> pageOne = {
        {"row 1", &vc->m_EquipBoxRoot},     {"row 2", &vc->m_TenEquipBoxRoot}, {"row 3", &vc->m_MatBoxRoot},
        {"row 4", &vc->m_TenFighterMatBoxRoot}, {"row 5", &vc->m_CardBoxRoot}, {"row 7", &vc->m_StarBoxRoot}};
    // Toggles count from 0 and pages from 1, so toggle 1 chooses page 2.
    vc->toggleGroupPage->Select(1);
    EXPECT_EQ(vc->currPageId, 2);
    for (const auto& [name, root] : pageOne) EXPECT_FALSE(On(*root)) << name;
    EXPECT_TRUE(On(vc->m_UpBoxRoot));
    EXPECT_TRUE(GiftListOn());
    vc->toggleGroupPage->Select(0);
    EXPECT_EQ(vc->currPageId, 1);
    for (const auto& [name, root] : pageOne) EXPECT_TRUE(On(*root)) << name;
    EXPECT_FALSE(On(vc->m_UpBoxRoot));
}

// Gift 19 has no condition, 23 opens with stage 10001, 24 with 10005; a bought gift is never listed.
TEST_F(ShopVCTest, StageGiftsListTheUnboughtOnesWhoseStageIsFinished) {
    struct Case {
        const char* name;
        std::vector<int32_t> bought, finished;
        std::vector<int32_t> listed;
    };
    // Nothing in the loop takes a finished stage back, so the cases are ordered with the finished
    // stages growing: none, none, 10001, then both twice. A case with fewer stages placed later
    // would still see the earlier ones.
    const std::vector<Case> cases = {
        {"nothing finished", {}, {}, {19}},
        {"the open one bought, the others locked", {19}, {}, {}},
        {"the first stage finished", {}, {10001}, {19, 23}},
        {"both stages, the first gift bought", {19}, {10001, 10005}, {23, 24}},
        {"all bought", {19, 23, 24}, {10001, 10005}, {}},
    };
    ASSERT_NE(Open(), nullptr);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The product model is shared by the cases, so the three gifts are first put back to
        // unbought. In the fourth case 19 is then bought again while both stages are finished,
        // which leaves 23 and 24.
        for (int32_t id : {19, 23, 24}) product->SetStoreItemRecord(id, false, 0, 0, 0);
        for (int32_t id : k.bought) product->SetStoreItemRecord(id, true, 0, 0, 0);
        for (int32_t id : k.finished) Finish(id);
        vc->toggleGroupPage->Select(1);
        EXPECT_EQ(ListedGifts(), k.listed);
        EXPECT_EQ(vc->giftHaveStock, !k.listed.empty());
        EXPECT_EQ(GiftListOn(), !k.listed.empty()) << "an empty list is hidden even on its page";
        EXPECT_TRUE(On(vc->m_UpBoxRoot)) << "the holder follows row 13 alone";
        // Going back to the first page also makes the next round's Select(1) a real change of
        // page, after which the list is read anew.
        vc->toggleGroupPage->Select(0);
        EXPECT_FALSE(GiftListOn() && On(vc->m_UpBoxRoot));
    }
}

TEST_F(ShopVCTest, RowIdsWithoutAHandlerChangeNothingAndOnlyThoseOutsideTheRangeAreLogged) {
    ASSERT_NE(Open(), nullptr);
    struct Case {
        int32_t row;
        bool logged;
    };
    // Rows 0 and 14 lie just outside the range of 1 to 13; 6, 9 and 10 lie inside it but have no
    // handler, so they must pass silently.
    for (const Case& k : {Case{0, true}, Case{14, true}, Case{6, false}, Case{9, false}, Case{10, false}}) {
        SCOPED_TRACE("row " + std::to_string(k.row));
        log().Clear();
        // Row 1 goes along as a witness: its root being on shows that an unhandled row does not
        // stop the others from being processed.
        ShowWith(Table(Row(1, 1, 1, 1) + "," + Row(90, 1, 1, k.row)));
        EXPECT_EQ(LoggedError("No row id handle! id: " + std::to_string(k.row)), k.logged);
        EXPECT_EQ(LoggedError("No row id handle!"), k.logged) << "only that row";
        EXPECT_TRUE(On(vc->m_EquipBoxRoot)) << "the visit goes on";
    }
}

// Without row 13 the gift list keeps its visibility and its stock flag from before.
TEST_F(ShopVCTest, AStoreTableWithoutStageGiftsLeavesTheGiftListAsItWas) {
    ASSERT_NE(Open(), nullptr);
    for (int32_t id : {19, 23, 24}) product->SetStoreItemRecord(id, true, 0, 0, 0);
    vc->toggleGroupPage->Select(1);
    ASSERT_FALSE(vc->giftHaveStock);
    ASSERT_FALSE(GiftListOn());
    // Unbought again, gift 19 would be listed and the flag would turn true if the show recomputed
    // them. Without this step, being left alone and being recomputed would look the same.
    for (int32_t id : {19, 23, 24}) product->SetStoreItemRecord(id, false, 0, 0, 0);
    // The window is still on page 2, so row 1 is placed there; its root coming on proves that the
    // new table was applied.
    ShowWith(Table(Row(1, 1, 2, 1)));
    EXPECT_FALSE(vc->giftHaveStock);
    EXPECT_FALSE(GiftListOn());
    EXPECT_TRUE(On(vc->m_EquipBoxRoot)) << "row 1 is on page 2 in this table";
}

TEST_F(ShopVCTest, TheSingleChestBoxesFollowTheirStoreItemsAndAShortRowLeavesTheRest) {
    ASSERT_NE(Open(), nullptr);
    const ShopChestControls& c = vc->chestControls;
    // Boxes are paired with a row's items by position: inactive item 1 turns the low box off and
    // item 2 the high box on. Row 3 has a single item, which governs the first material box, and
    // the boxes after it keep their state.
    ShowWith(Table(Row(1, 1, 1, 1, false) + "," + Row(2, 1, 1, 1) + "," + Row(15, 1, 1, 3, false)));
    EXPECT_FALSE(On(c.m_LowEquipBox));
    EXPECT_TRUE(On(c.m_HighEquipBox));
    EXPECT_FALSE(On(c.m_EquipMatBox));
    EXPECT_TRUE(On(c.m_FighterMatBox)) << "past the row's end";
    EXPECT_TRUE(On(c.m_GemBox));
    // The low box was switched off by the table before, so finding it still off shows that a
    // missing row does not reset its boxes.
    ShowWith(Table(Row(2, 1, 1, 2)));
    EXPECT_FALSE(On(c.m_LowEquipBox)) << "no row 1: the boxes stay";
}

// The chest timers move only while a normally shown window listens.
TEST_F(ShopVCTest, TicksReachTheChestRowsOnlyAfterANormalShow) {
    SetRecord(1, 2, kShopNow);  // ready at kShopNow + 600
    struct Step_ {
        const char* name;
        std::function<void()> act;
        bool ready;
    };
    // One window and one record serve all the steps, and the normal show comes last because it is
    // the one expected to make the chest ready.
    const std::vector<Step_> steps = {
        {"shown from the history", [&] { Open(ShowSource::History); }, false},
        {"hidden", [&] { Hide(); }, false},
        {"shown from the queue", [&] { Open(ShowSource::Queue); }, false},
        {"hidden again", [&] { Hide(); }, false},
        {"shown normally", [&] { Open(ShowSource::Normal); }, true},
    };
    for (const Step_& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        // The tick falls exactly on the end of the 600 second cool-down, so the limit itself
        // counts as ready.
        testsupport::FakeScreenScripts::Tick(kShopNow + 600);
        EXPECT_EQ(vc->IsCanGetFreeLowEquip(), s.ready);
    }
    // Shown normally twice, the window holds its listener once; once hidden it hears nothing.
    Open(ShowSource::Normal);
    // A second registration left by the repeated show could outlive this single hide and still
    // hear the tick below.
    Hide();
    SetRecord(1, 2, kShopNow);
    testsupport::FakeScreenScripts::Tick(kShopNow + 600);
    EXPECT_FALSE(vc->IsCanGetFreeLowEquip());
}

// A pack's stars are the offline earnings of its first goods' seconds at the player's level now.
TEST_F(ShopVCTest, AStarPackAsksWithItsStarsAndOnlyTheConfirmationBuysIt) {
    ASSERT_NE(Open(), nullptr);
    const auto packs = store->GetStoreItems(Veltrane::Data::StoreItemType::StarItem);
    const auto cells = vc->m_starGroup->gameObject()->GetComponentsInChildren<StoreSmallCell>(true);
    ASSERT_EQ(cells.size(), 3u);
    ASSERT_GE(packs.size(), cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE("pack " + std::to_string(packs[i]->id));
        EXPECT_EQ(cells[i]->storeItemDef, packs[i]) << "paired in order";
        // Both doubles are emptied for each pack, so the single dialog and the single request
        // counted below belong to this pack.
        hub.dialogs.clear();
        scripts.products.clear();
        vc->OnClickStarPack(packs[i]);
        ASSERT_EQ(hub.dialogs.size(), 1u);
        // The expected amount comes from the same helper over the same models, so this checks
        // which seconds the window passes on, not the formula. The check above zero keeps an empty
        // result from matching by accident.
        const int32_t stars =
            PrstDataUtil::GetOfflineRewardByCustomTime(packs[i]->goods.front().itemCount, *talent, *common);
        EXPECT_GT(stars, 0);
        EXPECT_EQ(hub.dialogs[0].content, TextLocalization::FormatLocalization("ui_Confirmquantity", {stars}));
        EXPECT_EQ(hub.dialogs[0].title, TextLocalization::GetLocalization("ui_Confirmpurchase"));
        EXPECT_TRUE(hub.dialogs[0].needCancel);
        EXPECT_TRUE(Requests().empty()) << "nothing before the confirmation";
        // Runs the callback captured by the hub double, as pressing confirm would; the request
        // with the pack's id appears after this call and not before.
        hub.dialogs[0].confirm();
        EXPECT_EQ(Requests(), std::vector<std::string>{"1011 " + std::to_string(packs[i]->id)});
    }
    // More time, more stars: the 3600 s pack is worth more than the 1000 s one.
    EXPECT_LT(PrstDataUtil::GetOfflineRewardByCustomTime(1000, *talent, *common),
              PrstDataUtil::GetOfflineRewardByCustomTime(3600, *talent, *common));
}

TEST_F(ShopVCTest, CellsBeyondTheStoreItemsAreLeftAndLogged) {
    ASSERT_NE(Open(), nullptr);
    const auto cards = vc->m_noAdsCardGroup->gameObject()->GetComponentsInChildren<NoAdsCardCell>(true);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->storeItemDef->id, 30);
    EXPECT_EQ(cards[1]->storeItemDef->id, 31);
    log().Clear();
    // One item for two cells: the first cell takes 77, the second finds nothing, which is logged,
    // and keeps 31 from the opening.
    ShowWith(Table(R"({"id": 77, "typeid": 2, "pageid": 1, "rowid": 5, "active": true, "duration": -1})"));
    EXPECT_TRUE(LoggedError("Dont have engough storeItemDefs "));
    EXPECT_EQ(cards[0]->storeItemDef->id, 77);
    EXPECT_EQ(cards[1]->storeItemDef->id, 31) << "the cell past the table's end is left as it was";
    // An inactive item hides its cell and leaves it unset.
    ShowWith(Table(R"({"id": 78, "typeid": 2, "pageid": 1, "rowid": 5, "active": false, "duration": -1},)"
                   R"({"id": 79, "typeid": 2, "pageid": 1, "rowid": 5, "active": true, "duration": 600})"));
    // The inactive item still uses up its place: 78 hides the first cell, which keeps 77 from the
    // show before, and 79 goes to the second cell instead of moving up.
    EXPECT_FALSE(cards[0]->gameObject()->activeSelf());
    EXPECT_EQ(cards[0]->storeItemDef->id, 77);
    EXPECT_EQ(cards[1]->storeItemDef->id, 79);
}

// The preview lists the item's rewardshow in order, captions by index, marks cleared, not interactable.
TEST_F(ShopVCTest, TheRewardPreviewListsTheStoreItemsRewardsAndClosesWithItsButtonOrTheWindow) {
    ASSERT_NE(Open(), nullptr);
    struct Case {
        // A pointer to member names the button without an instance; it is applied to the window's
        // controls at the click.
        engine::Ptr<engine::Button> ShopChestControls::*button;
        int32_t storeItemId;
    };
    for (const Case& k : {Case{&ShopChestControls::m_LowEquipPRBtn, 1}, Case{&ShopChestControls::m_FighterMatPRBtn, 16}}) {
        SCOPED_TRACE("store item " + std::to_string(k.storeItemId));
        (vc->chestControls.*k.button)->onClick().Invoke();
        ASSERT_TRUE(On(vc->m_RewardPreview));
        const auto& shown = store->GetStoreItemDef(k.storeItemId)->rewardshow;
        auto* list = vc->m_RewardPreviewListView.get();
        ASSERT_EQ(list->ItemCount(), static_cast<int32_t>(shown.size()));
        for (int32_t i = 0; i < list->ItemCount(); ++i) {
            const auto item = list->GetItem(i);
            EXPECT_EQ(item->Caption(), std::to_string(i));
            EXPECT_FALSE(item->Interactable());
            const auto& info = std::any_cast<const QVConfig::ItemViewInfo&>(item->CustomObject());
            // Builds the expectation through the same conversion and clearing of marks, so ids and
            // counts are compared in the form the list holds.
            auto expected = Veltrane::Data::ItemUtil::ToItemViewInfo(shown[static_cast<size_t>(i)]);
            expected.SetAllSymbolParamFalse();
            EXPECT_EQ(info.id, expected.id);
            EXPECT_EQ(info.count, expected.count);
        }
        vc->m_CloseRewardPreviewBtn->onClick().Invoke();
        EXPECT_FALSE(On(vc->m_RewardPreview));
    }
    // An empty rewardshow still opens the panel, empty; hiding the window closes it.
    ASSERT_TRUE(store->GetStoreItemDef(18)->rewardshow.empty());
    // An empty item must also replace whatever the item before it left in the list.
    vc->ShowRewardPreview(18);
    EXPECT_TRUE(On(vc->m_RewardPreview));
    EXPECT_EQ(vc->m_RewardPreviewListView->ItemCount(), 0);
    Hide();
    EXPECT_FALSE(On(vc->m_RewardPreview));
}

}  // namespace
