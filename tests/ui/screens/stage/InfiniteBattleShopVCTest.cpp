/*
 * Opens the battle shop on doubles, taps its buttons and compares what the cells read with what
 * the doubles recorded. Opening draws the offers from `equips` and `skills`, so a test sets its
 * draws and reselection prices before OpenShop. A tap then pays battle stars and reaches a
 * selector, or asks the product service for an exchange. The results are read back from Stars(),
 * `calls`, `hub.tips` and the event log, where a mark taken beforehand limits the reports to the
 * action under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndlessFixture.h"
#include "platform/EventLog.h"
#include "ui/framework/frame/ScreenDump.h"

namespace endless_test {
namespace {

using Tab = InfiniteBattleShopTab;
using Strings = std::vector<std::string>;

// The sample battle: the main gun 101 (battle level 1, next upgrade 20 stars) is worn; the shop offers
// another main gun 101 for 20 and the satellite 201 for 15, then, on a reselection, the missile 301 for
// 25; three cards of 10, 12 and no price, and one more for the skill reselection; 100 battle stars.
class InfiniteBattleShopVCTest : public EndlessTest {
protected:
    // Piece takes the piece's id, its equipment type, its battle level and its price: Piece(21,
    // 101, 1, 20) reads as equipment 101 for 20 and is logged as "use 21" when bought.
    void SetUp() override {
        EndlessTest::SetUp();
        Wear(Piece(11, 101, 1));
        equips->draws = {{Piece(21, 101, 1, 20), Piece(22, 201, 1, 15)}, {Piece(23, 301, 1, 25)}};
        // The offers' marks as the battle's selector gives them: a type already worn is a replacement.
        equips->draws[0][0].flag = CompEntity::kFlagSameEquip;
        // The number in front is the card's place in the deck, which is what the selector records
        // on use. The first draw shows 501 to 503 and the draw after a refresh starts at 502. A
        // price of -1 means the card cannot be bought.
        skills->deck = {{1, Card(501, 10)}, {2, Card(502, 12)}, {3, Card(503, -1)}, {4, Card(504, 8)}};
    }
    // Expected texts are built from localization keys, so they follow the language table instead
    // of fixed wording.
    static std::string Equip(int32_t compId) { return L("equip_" + std::to_string(compId) + "_name"); }
    static std::string Skill(int32_t id) { return L("skill_" + std::to_string(id)); }
};

TEST_F(InfiniteBattleShopVCTest, EachTabShowsItsOffersWithTheirPrices) {
    InfiniteBattleShopVC* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->toggleGroup->selectedIndex(), 1) << "the equipment toggle is selected";
    EXPECT_EQ(shop->currTab, Tab::SelectEquip);
    // Each line is the name, then the button's text and price. Only the first offer carries the
    // same-equipment flag, so 101 reads as a replacement and 201 as a plain purchase.
    EXPECT_EQ(Reads(shop), (Strings{Equip(101) + " | " + L("infinite_replace") + " 20",
                                    Equip(201) + " | " + L("infinite_buy") + " 15"}));
    EXPECT_EQ(Cells(shop)[0]->buttonImage->spriteShared(), Cells(shop)[0]->buttonSprite2)
        << "a replacement takes the other button look";
    EXPECT_TRUE(Cells(shop)[0]->EquipItem->activeSelf());
    EXPECT_FALSE(Cells(shop)[0]->SkillItem->activeSelf());
    for (BattleShopItemCell* cell : Cells(shop))
        EXPECT_TRUE(cell->equipItemTable) << "each equipment cell draws its face with a script cell";

    // One row per tab still to visit; the equipment tab was checked above, as the shop opens on
    // it.
    struct TabCase {
        Ombrel::UIFramework::UIToggle* toggle;
        Tab tab;
        Strings reads;
        bool refresh;
    };
    // The card without a price shows its raw -1, and the video pack shows a dash since it has no
    // price to pay. No row expects a refresh button, because this test sets no reselection prices.
    const std::vector<TabCase> tabs = {
        {shop->upgradeToggle.get(), Tab::UpgradeEquip, {Equip(101) + " | " + L("upgrade") + " 20"}, false},
        {shop->skillToggle.get(), Tab::Skill,
         {Skill(501) + " | " + L("infinite_buy") + " 10", Skill(502) + " | " + L("infinite_buy") + " 12",
          Skill(503) + " | " + L("infinite_buy") + " -1"},
         false},
        {shop->starToggle.get(), Tab::Star,
         {L("battle_store_stars_diamond") + " | " + L("infinite_buy") + " 20", L("battle_store_stars") + " | -",
          L("battle_store_repair") + " | " + L("infinite_buy") + " 10"},
         false},
    };
    // Byte colours scaled to the range 0 to 1, so 201 becomes about 0.79.
    const engine::Color on(255 / 255.0f, 201 / 255.0f, 38 / 255.0f, 1.0f);
    const engine::Color off(181 / 255.0f, 124 / 255.0f, 65 / 255.0f, 1.0f);
    auto label = [](Ombrel::UIFramework::UIToggle* t) {
        return t->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->color();
    };
    EXPECT_EQ(label(shop->equipToggle.get()), on);
    for (const TabCase& c : tabs) {
        SCOPED_TRACE(static_cast<int32_t>(c.tab));
        SwitchTab(shop, c.toggle);
        EXPECT_EQ(label(c.toggle), on);
        // The equipment toggle is not among the cases, so its label has to be off in each pass.
        EXPECT_EQ(label(shop->equipToggle.get()), off);
        EXPECT_EQ(shop->currTab, c.tab);
        EXPECT_EQ(Reads(shop), c.reads);
        EXPECT_EQ(shop->refreshBtn->gameObject()->activeSelf(), c.refresh) << "no reselection table";
    }
    // The star tab is still open here because it is the last case; reordering the cases would
    // break the checks below.
    std::vector<BattleShopItemCell*> packs = Cells(shop);
    ASSERT_EQ(packs.size(), 3u);
    EXPECT_TRUE(packs[1]->adGroup->activeSelf()) << "the video pack";
    EXPECT_FALSE(packs[0]->adGroup->activeSelf());
    // The diamond price is marked by starPriceIcon, while priceIcon stays hidden on this pack.
    EXPECT_TRUE(packs[0]->starPriceIcon->gameObject()->activeSelf() && !packs[0]->priceIcon->gameObject()->activeSelf());
    // The stars a pack gives, not its price: the diamond pack gives 100 for 20.
    EXPECT_EQ(packs[0]->countText->text(), "100");
    EXPECT_EQ(packs[1]->countText->text(), "50");
}

// The shop shows in the screen dump with a path per offer, and is driven by pressing those paths.
TEST_F(InfiniteBattleShopVCTest, TheShopIsDrivenByTheDumpsPaths) {
    OpenShop();
    const std::string dump = Ombrel::UIFramework::ScreenDump::Text(*frame);
    for (const char* path : {"InfiniteBattleShopView/ItemList/ShopItem1/Btn", "InfiniteBattleShopView/ItemList/ShopItem2/Btn",
                             "InfiniteBattleShopView/Tabs/StarTab", "InfiniteBattleShopView/CloseBtn"})
        EXPECT_NE(dump.find(path), std::string::npos) << path << "\n" << dump;
    // Offers are numbered from 1 in the paths, so ShopItem2 is the second offer, the satellite
    // with id 22.
    auto pressed = Ombrel::UIFramework::ScreenDump::Press(*frame, "InfiniteBattleShopView/ItemList/ShopItem2/Btn");
    ASSERT_TRUE(pressed.accepted) << pressed.message;
    Step(3);
    EXPECT_EQ(calls, Strings{"use 22 saved"});
    pressed = Ombrel::UIFramework::ScreenDump::Press(*frame, "InfiniteBattleShopView/CloseBtn");
    ASSERT_TRUE(pressed.accepted) << pressed.message;
    Step(3);
    // `calls` keeps growing through the test, so the purchase still stands before the closing.
    EXPECT_EQ(calls, (Strings{"use 22 saved", "shop finished"}));
    EXPECT_FALSE(PanelOpen(kShop));
}

// With two entries in each reselection table, each tab refreshes exactly twice per opening, paying the
// entry's price, and drawing with the new count; then its button is hidden. The counts are per tab.
TEST_F(InfiniteBattleShopVCTest, EachTabRefreshesAsOftenAsTheReselectionTableAllows) {
    // One outer entry per refresh, with the price as the second number of its pair: 5 then 10 for
    // equipment, 3 then 6 for skills.
    equips->reselectCosts = {{{4, 5}}, {{4, 10}}};
    skills->reselectCosts = {{{4, 3}}, {{4, 6}}};
    InfiniteBattleShopVC* shop = OpenShop();
    const size_t mark = platform::EventLog::Lines().size();
    EXPECT_TRUE(shop->refreshBtn->gameObject()->activeSelf());
    EXPECT_EQ(shop->refreshCost->text(), "5");

    // The first refresh takes 100 stars to 95, brings the fixture's second draw, the missile, and
    // moves the label on to the next price, 10.
    ASSERT_TRUE(Tap(shop->refreshBtn.get()));
    EXPECT_EQ(Stars(), 95);
    EXPECT_EQ(Reads(shop), (Strings{Equip(301) + " | " + L("infinite_buy") + " 25"}));
    EXPECT_EQ(shop->refreshCost->text(), "10");
    ASSERT_TRUE(Tap(shop->refreshBtn.get()));
    EXPECT_EQ(Stars(), 85);
    EXPECT_FALSE(shop->refreshBtn->gameObject()->activeSelf()) << "the table is spent on this tab";
    // The opening draws with count 0 and each refresh with the count already raised, so two
    // refreshes ask with 1 and 2.
    EXPECT_EQ(equips->reselectsAsked, (std::vector<int32_t>{0, 1, 2}));

    SwitchTab(shop, shop->upgradeToggle.get());
    EXPECT_FALSE(shop->refreshBtn->gameObject()->activeSelf()) << "upgrades have no reselection";
    SwitchTab(shop, shop->skillToggle.get());
    ASSERT_TRUE(shop->refreshBtn->gameObject()->activeSelf()) << "the skill tab counts its own";
    EXPECT_EQ(shop->refreshCost->text(), "3");
    ASSERT_TRUE(Tap(shop->refreshBtn.get()));
    EXPECT_EQ(Reads(shop).front(), Skill(502) + " | " + L("infinite_buy") + " 12") << "a new draw";
    ASSERT_TRUE(Tap(shop->refreshBtn.get()));
    EXPECT_FALSE(shop->refreshBtn->gameObject()->activeSelf());
    // The skill refreshes took 3 and 6 from the 85 left by the equipment tab: the stars are
    // shared, only the counts are separate.
    EXPECT_EQ(Stars(), 76);
    EXPECT_EQ(skills->reselectsAsked, (std::vector<int32_t>{0, 1, 2}));

    // Reports come in the order of the presses, two for equipment and then two for skills. Index 1
    // is therefore the second equipment refresh, and index 2 the first skill refresh, whose count
    // starts again at 1.
    const auto reports = Logged(mark, "BattleRefreshStore");
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[1].PropsText(),
              R"({"current_wave":{"int":4},"cost_count":{"int":10},"store_type":{"int":0},"refresh_count":{"int":2}})");
    EXPECT_EQ(reports[2].PropsText(),
              R"({"current_wave":{"int":4},"cost_count":{"int":3},"store_type":{"int":2},"refresh_count":{"int":1}})");
}

TEST_F(InfiniteBattleShopVCTest, ARefreshOrPurchaseWithoutTheStarsChangesNothing) {
    equips->reselectCosts = {{{4, 50}}};
    // Ten stars are too few for the refresh at 50 and for the satellite at 15, so both presses
    // below must be refused.
    data->TryConsumeBattleStar(90);  // 10 left
    InfiniteBattleShopVC* shop = OpenShop();
    const std::vector<std::string> before = Reads(shop);
    ASSERT_TRUE(Tap(shop->refreshBtn.get()));
    ASSERT_TRUE(Tap(Cells(shop)[1]->cellBtn.get()));
    EXPECT_EQ(Stars(), 10);
    EXPECT_EQ(Reads(shop), before);
    EXPECT_TRUE(shop->refreshBtn->gameObject()->activeSelf());
    // Only the opening asked for a draw: the refused refresh neither raised the count nor reached
    // the selector.
    EXPECT_EQ(equips->reselectsAsked, (std::vector<int32_t>{0}));
    EXPECT_TRUE(calls.empty());
    // One tip for the refresh and one for the purchase.
    EXPECT_EQ(hub.tips, (Strings{"battle_star_not_enough", "battle_star_not_enough"}));
}

// A new piece of a type worn replaces it: the offer says so before, shows bought after, and the other
// offer of that type now replaces too; the card offers become their equivalents under the new piece.
TEST_F(InfiniteBattleShopVCTest, BuyingAReplacementTakesItsPriceAndSwapsTheCardOffers) {
    // Two pieces of the worn type 101 and one of another type, so that buying the first shows its
    // effect on its twin and on an unrelated offer.
    equips->draws = {{Piece(21, 101, 1, 20), Piece(24, 101, 1, 30), Piece(22, 201, 1, 15)}};
    equips->draws[0][0].flag = equips->draws[0][1].flag = CompEntity::kFlagSameEquip;
    // Only deck number 2 has an equivalent, so 502 turns into 512 for 14 while 501 and 503 stay as
    // they are.
    skills->equivalents = {{2, {12, Card(512, 14), 1}}};
    InfiniteBattleShopVC* shop = OpenShop();
    const size_t mark = platform::EventLog::Lines().size();
    ASSERT_TRUE(Tap(Cells(shop)[0]->cellBtn.get()));
    EXPECT_EQ(Stars(), 80);
    EXPECT_EQ(calls, (Strings{"use 21 saved"}));
    // A bought offer keeps its place in the list with its button off, so the indexes of the other
    // offers do not move.
    EXPECT_EQ(Reads(shop), (Strings{Equip(101) + " | " + L("battle_shop_bought") + " (off)",
                                    Equip(101) + " | " + L("infinite_replace") + " 30",
                                    Equip(201) + " | " + L("infinite_buy") + " 15"}));
    EXPECT_EQ(Cells(shop)[0]->nameText->color(), engine::Color(0.79f, 0.79f, 0.79f, 1.0f));
    EXPECT_EQ(Cells(shop)[0]->buttonImage->material(), Cells(shop)[0]->greyMat.get());
    const auto reports = Logged(mark, "BattleStarCost");
    ASSERT_EQ(reports.size(), 1u);
    // The report's store_id is the equipment type 101, not the id 21 of the piece bought.
    EXPECT_EQ(reports[0].PropsText(),
              R"({"current_wave":{"int":4},"cost_count":{"int":20},"store_type":{"int":0},"store_id":{"int":101},"store_value":{"int":1}})");

    SwitchTab(shop, shop->skillToggle.get());
    EXPECT_EQ(Reads(shop), (Strings{Skill(501) + " | " + L("infinite_buy") + " 10",
                                    Skill(512) + " | " + L("infinite_buy") + " 14",
                                    Skill(503) + " | " + L("infinite_buy") + " -1"}));
}

TEST_F(InfiniteBattleShopVCTest, CardsAndUpgradesArePaidAndShowWhereTheyStand) {
    // Worn before the shop opens, so the upgrade tab has one piece that can rise and one that
    // cannot.
    Wear(Piece(12, 201, 2));  // the satellite at its last battle level
    InfiniteBattleShopVC* shop = OpenShop();
    const size_t mark = platform::EventLog::Lines().size();

    SwitchTab(shop, shop->upgradeToggle.get());
    EXPECT_EQ(Reads(shop), (Strings{Equip(101) + " | " + L("upgrade") + " 20",
                                    Equip(201) + " | " + L("battle_shop_maxlevel") + " (off)"}));
    ASSERT_TRUE(Tap(Cells(shop)[0]->cellBtn.get()));
    EXPECT_EQ(calls, (Strings{"upgrade 11 saved"}));
    EXPECT_EQ(Stars(), 80);
    // Unlike a bought offer, an upgraded piece stays for sale: 20 stars were paid for this level
    // and the next one costs 40.
    EXPECT_EQ(Reads(shop).front(), Equip(101) + " | " + L("upgrade") + " 40") << "the next level's price";

    SwitchTab(shop, shop->skillToggle.get());
    std::vector<BattleShopItemCell*> cards = Cells(shop);
    ASSERT_EQ(cards.size(), 3u);
    ASSERT_TRUE(Tap(cards[0]->cellBtn.get()));
    EXPECT_EQ(Stars(), 70);
    ASSERT_EQ(skills->used.size(), 1u);
    // The selector is told the deck number 1, not the card's id 501.
    EXPECT_EQ(skills->used[0].first, 1);
    EXPECT_EQ(Says(cards[0]), Skill(501) + " | " + L("battle_shop_bought") + " (off)");
    // The tap itself must be accepted, so the unchanged stars and the unchanged use list show that
    // the purchase was turned down.
    ASSERT_TRUE(Tap(cards[2]->cellBtn.get()));  // the card without a price
    EXPECT_EQ(Stars(), 70);
    EXPECT_EQ(skills->used.size(), 1u);

    // The upgrade and the first card each leave a report; the card without a price leaves none.
    const auto reports = Logged(mark, "BattleStarCost");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(platformtest::PropText(reports[0], "store_type"), R"({"int":1})");
    EXPECT_EQ(platformtest::PropText(reports[0], "store_value"), R"({"int":2})") << "the level after";
    EXPECT_EQ(platformtest::PropText(reports[1], "store_id"), R"({"int":501})");
}

TEST_F(InfiniteBattleShopVCTest, ACardUsedInThisBattleShowsBoughtAtOnce) {
    InfiniteBattleShopVC* shop = OpenShop();
    // Changed after the opening, so the tab must read the card's present state when it is shown
    // and not the one it had when drawn.
    skills->deck[0].state = IBattleSkillSelector::USED;  // taken since the offers were drawn
    SwitchTab(shop, shop->skillToggle.get());
    EXPECT_EQ(Reads(shop).front(), Skill(501) + " | " + L("battle_shop_bought") + " (off)");
}

// Star packs: a video pack is exchanged only after a watched video (a failed one leaves the offer as it
// was); a diamond pack needs the diamonds; the exchange's answer gives the goods to the battle and reports
// the diamonds spent.
TEST_F(InfiniteBattleShopVCTest, StarPacksGoByVideoOrDiamondsAndTheirGoodsReachTheBattle) {
    InfiniteBattleShopVC* shop = OpenShop();
    SwitchTab(shop, shop->starToggle.get());
    // In order: pack 46 paid in diamonds, pack 47 paid by a video, and the repair.
    std::vector<BattleShopItemCell*> packs = Cells(shop);
    ASSERT_EQ(packs.size(), 3u);

    Settings::Set(platform::GdtPluginStandIn::ModeSetting.name, "fail");
    ASSERT_TRUE(Tap(packs[1]->cellBtn.get()));
    EXPECT_TRUE(productService->battleExchanges.empty());
    EXPECT_TRUE(packs[1]->cellBtn->interactable()) << "the offer stays";
    // The ad manager and its plugin are set up anew, so the next video does not start from the
    // state the failed one left.
    platform::ResetAdManager();
    platformtest::InstallAdPlugin();

    Settings::Set(platform::GdtPluginStandIn::ModeSetting.name, "reward");
    ASSERT_TRUE(Tap(packs[1]->cellBtn.get()));
    EXPECT_EQ(productService->battleExchanges, (std::vector<int32_t>{47}));
    EXPECT_EQ(Says(packs[1]), L("battle_store_stars") + " | " + L("battle_shop_bought") + " (off)");

    ASSERT_TRUE(Tap(packs[0]->cellBtn.get()));  // no diamonds held
    // The count is still 1 from the video pack: without diamonds no exchange is asked for.
    EXPECT_EQ(productService->battleExchanges.size(), 1u);
    EXPECT_EQ(hub.tips, Strings{"diamond_not_enough"});

    // Taken only now, so the reports counted below belong to the answer and not to the earlier
    // presses.
    const size_t mark = platform::EventLog::Lines().size();
    QVConfig::ItemDropBundle spent;
    spent.itemType = static_cast<int32_t>(ItemType::Diamond);
    spent.itemCount = 20;
    QVConfig::ItemDropBundle got;
    got.itemType = static_cast<int32_t>(ItemType::BattleStar);
    got.itemCount = 100;
    // The product service here only records what is asked, so the test raises the answer for pack
    // 46 itself, with 20 diamonds spent and 100 stars received.
    proxy->onBattingStorePurchaseFinish().Invoke(46, {spent}, {got}, true);
    // The 100 stars at the start and the 100 of this answer; the video exchange above was recorded
    // but not answered, so it added nothing.
    EXPECT_EQ(Stars(), 200);
    const auto reports = Logged(mark, "DiamondCost");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(platformtest::PropText(reports[0], "DiamondCostPoint"), R"({"int":9})");
    EXPECT_EQ(platformtest::PropText(reports[0], "CostCount"), R"({"int":20})");
}

// Closing hides the shop and lets the battle go on; the next opening, in a later wave, draws new offers
// with the refresh counts back at zero and the packs for sale again.
TEST_F(InfiniteBattleShopVCTest, ClosingLetsTheBattleGoOnAndAReopeningStartsAfresh) {
    // A table of one entry, so a single refresh uses it up and hides the button. The reopening has
    // to bring the button back.
    equips->reselectCosts = {{{4, 5}}};
    InfiniteBattleShopVC* shop = OpenShop();
    ASSERT_TRUE(Tap(shop->refreshBtn.get()));
    EXPECT_FALSE(shop->refreshBtn->gameObject()->activeSelf());
    // Marks the pack as sold by hand, which leaves something for the reopening to clear without
    // going through an exchange.
    shop->battleStarShopDic.insert_or_assign(46, true);
    ASSERT_TRUE(Tap(shop->closeBtn.get()));
    EXPECT_FALSE(PanelOpen(kShop));
    EXPECT_EQ(calls, Strings{"shop finished"});

    data->currWaveIndex = 9;
    equips->draws = {{Piece(25, 201, 1, 18)}};
    // Set back along with the new list, so that the opening takes the list's first draw.
    equips->drawCount = 0;
    InfiniteBattleShopVC* again = OpenShop();
    // The same object is shown again, so the old counts, tab and sold marks are cleared by the
    // opening and not by a new construction.
    ASSERT_EQ(again, shop) << "the frame shows its panel again";
    EXPECT_TRUE(PanelOpen(kShop));
    EXPECT_EQ(again->equipRefreshCount, 0);
    EXPECT_EQ(again->currTab, Tab::SelectEquip);
    EXPECT_EQ(Reads(again), (Strings{Equip(201) + " | " + L("infinite_buy") + " 18"}));
    EXPECT_TRUE(again->refreshBtn->gameObject()->activeSelf());
    // at() throws on a missing key, so the pack must still be listed, now as not sold.
    EXPECT_FALSE(again->battleStarShopDic.at(46));
}

}  // namespace
}  // namespace endless_test
