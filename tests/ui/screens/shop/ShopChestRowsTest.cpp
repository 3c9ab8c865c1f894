/*
 * Checks how the chest offers of the shop window choose between a key, a free open and diamonds,
 * and what they then show, send and report. The tests put the model into a state through open
 * records, key counts and the chest table, call Refresh with an explicit time, and then read
 * flags, controls and log lines or press an offer and read Requests(). Refresh has to come after
 * the state is set, because a press follows what the last refresh stored. Loops that reload the
 * chest table also put the cooling state back first, so one case does not lean on the one before
 * it.
 */
#include "ui/screens/shop/ShopChestRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/EventLog.h"
#include "platform/GdtPluginStandIn.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/screens/shop/ShopWindowFixture.h"

namespace {

using shop_test::ShopWindowTest;
using Click = void (ShopChestRows::*)();

// The tests hand the time to Refresh themselves, so a cool-down can be placed to the second around
// this value without waiting.
constexpr int32_t kNow = modelstest::kNowSec;
// Key item types of the test's chest table.
constexpr int32_t kLowKey = 22, kHighKey = 23, kEquipMatKey = 24, kFighterMatKey = 25, kGemKey = 27;

// Opens the shop window and leaves every free chest cooling with no keys held. That state is only
// in the model: SetUp does not refresh after Cooling, so a test must call Refresh before it looks
// at the rows.
class ShopChestRowsTest : public ShopWindowTest {
protected:
    void SetUp() override {
        ShopWindowTest::SetUp();
        ASSERT_NE(Open(), nullptr);
        Cooling();
    }
    ShopChestRows& rows() { return vc->chestRows; }
    const ShopChestControls& c() { return vc->chestControls; }

    // Every free chest just opened (cooling down, opens left) and no keys held.
    void Cooling() {
        // A record takes the chest id, the opens left and the time of the last open. Opened at
        // kNow, a chest has its whole cool-down ahead, and the two opens left make the clock the
        // only thing that blocks a free open.
        for (int32_t id : {1, 3, 16, 17, 25}) SetRecord(id, 2, kNow);
        // Keys win over the other ways to open, so a count left from an earlier case would change
        // the route of the next one.
        for (int32_t key : {kLowKey, kHighKey, kEquipMatKey, kFighterMatKey, kGemKey}) HoldKeys(key, 0);
        scripts.products.clear();
    }
    // The chest's free open ready now (its cool-down ran out this second), with `left` opens today.
    void Ready(int32_t chestId, int32_t left) {
        // The open time is set one full cool-down back. With an openCD of 86400 the record says
        // kNow - 86400, so the wait ends exactly at kNow, the first second that counts as ready.
        // The cool-down is read from the current table, so change openCD before calling this.
        SetRecord(chestId, left, kNow - chests->GetOpenChestDef(chestId)->openCD);
    }
    // Puts an edited copy of the row into the table instead of writing to the row in place, so
    // anything else that shares the old row keeps its values. The change lasts until the table is
    // loaded again.
    void DailyCount(int32_t chestId, int32_t count) {
        auto row = std::make_shared<Veltrane::Data::OpenChestDef>(*chests->GetOpenChestDef(chestId));
        row->dailyCount = count;
        chests->openChestDic[chestId] = row;
    }
    // An unset control counts as off. Only the object's own active flag is read, so a hidden
    // parent does not make it off.
    static bool On(const engine::Ptr<engine::GameObject>& go) { return go.get() != nullptr && go->activeSelf(); }
    template <class T>
    static bool On(const engine::Ptr<T>& c) {
        return c.get() != nullptr && c->gameObject()->activeSelf();
    }
    // Counts reports from line index `from` to the end of the log. Take `from` from the log's size
    // beforehand; it must not exceed the size at the time of the call.
    static size_t AdButtonReports(size_t from) {
        const auto& lines = platform::EventLog::Lines();
        return static_cast<size_t>(std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(),
                                                 [](const std::string& l) {
                                                     return l.find("gt_ad_button_show") != std::string::npos;
                                                 }));
    }
};

// Each offer routes by the state of its last refresh: a held key first, then a free open (after a video,
// except the high equipment chest), then diamonds; the fighter material offer opens the family chests.
TEST_F(ShopChestRowsTest, EachOfferOpensTheChestItsStateRoutesTo) {
    // `state` is a function because it has to run after the table and the cooling state are
    // restored for its case. `request` is the whole expected traffic of one press.
    struct Case {
        const char* name;
        std::function<void()> state;
        Click click;
        AdPoint video;  // None: no video
        std::string request;
    };
    // In these rows rv is 1 exactly where a video is expected. The chest whose record decides is
    // not always the chest opened: the fighter material offer reads the record of chest 17 but
    // asks for 27 when free. With no opens left the low offer falls to diamonds (chest 2), while
    // the high one still opens its free chest 3.
    const std::vector<Case> cases = {
        {"low, key held", [&] { HoldKeys(kLowKey, 1); }, &ShopChestRows::OnClickLowEquip, AdPoint::None,
         "1008 chest 19 rv 0 n 0"},
        {"low, key held wins over a ready free open", [&] { HoldKeys(kLowKey, 1), Ready(1, 2); },
         &ShopChestRows::OnClickLowEquip, AdPoint::None, "1008 chest 19 rv 0 n 0"},
        {"low, free ready with opens left", [&] { Ready(1, 2); }, &ShopChestRows::OnClickLowEquip,
         AdPoint::FreeEquipment, "1008 chest 1 rv 1 n 0"},
        {"low, free ready without opens left", [&] { Ready(1, 0); }, &ShopChestRows::OnClickLowEquip, AdPoint::None,
         "1008 chest 2 rv 0 n 0"},
        {"low, cooling down", [] {}, &ShopChestRows::OnClickLowEquip, AdPoint::None, "1008 chest 2 rv 0 n 0"},
        {"high, key held", [&] { HoldKeys(kHighKey, 1); }, &ShopChestRows::OnClickHighEquip, AdPoint::None,
         "1008 chest 20 rv 0 n 0"},
        {"high, free ready needs neither a video nor opens left", [&] { Ready(3, 0); },
         &ShopChestRows::OnClickHighEquip, AdPoint::None, "1008 chest 3 rv 0 n 0"},
        {"high, cooling down", [] {}, &ShopChestRows::OnClickHighEquip, AdPoint::None, "1008 chest 4 rv 0 n 0"},
        {"ten high", [&] { Ready(3, 1); }, &ShopChestRows::OnClickHighEquip10, AdPoint::None,
         "1008 chest 5 rv 0 n 0"},
        {"equipment material, key held", [&] { HoldKeys(kEquipMatKey, 1), Ready(16, 2); },
         &ShopChestRows::OnClickEquipMat, AdPoint::None, "1008 chest 21 rv 0 n 0"},
        {"equipment material, free ready with opens left", [&] { Ready(16, 1); }, &ShopChestRows::OnClickEquipMat,
         AdPoint::FreeEquipMat, "1008 chest 16 rv 1 n 0"},
        {"equipment material, no daily count: the press still plays the video",
         [&] { DailyCount(16, 0), Ready(16, 1); }, &ShopChestRows::OnClickEquipMat, AdPoint::FreeEquipMat,
         "1008 chest 16 rv 1 n 0"},
        {"equipment material, cooling down", [] {}, &ShopChestRows::OnClickEquipMat, AdPoint::None,
         "1008 chest 6 rv 0 n 0"},
        {"fighter material, key held", [&] { HoldKeys(kFighterMatKey, 2); }, &ShopChestRows::OnClickFighterMat,
         AdPoint::None, "1008 chest 30 rv 0 n 0"},
        {"fighter material, free ready with opens left", [&] { Ready(17, 2); }, &ShopChestRows::OnClickFighterMat,
         AdPoint::FreeFighterFamily, "1008 chest 27 rv 1 n 0"},
        {"fighter material, no opens left", [&] { Ready(17, 0); }, &ShopChestRows::OnClickFighterMat, AdPoint::None,
         "1008 chest 29 rv 0 n 0"},
        {"ten fighter material", [] {}, &ShopChestRows::OnClickFighterMat10, AdPoint::None, "1008 chest 28 rv 0 n 0"},
        {"gem, key held", [&] { HoldKeys(kGemKey, 1); }, &ShopChestRows::OnClickGem, AdPoint::None,
         "1008 chest 26 rv 0 n 0"},
        {"gem, free ready with opens left", [&] { Ready(25, 2); }, &ShopChestRows::OnClickGem, AdPoint::FreeGemBox,
         "1008 chest 25 rv 1 n 0"},
        {"gem, cooling down", [] {}, &ShopChestRows::OnClickGem, AdPoint::None, "1008 chest 24 rv 0 n 0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Loading the table again undoes a DailyCount change made by an earlier case.
        chests->FromJson(shop_test::kChestTable);
        Cooling();
        k.state();
        // Stores the flags that the press below routes by; without it the press would follow the
        // previous case's state.
        rows().Refresh(kNow);
        (rows().*k.click)();
        if (k.video != AdPoint::None) {
            EXPECT_EQ(AdManagerBase::Inst().curPoint, k.video);
            EXPECT_TRUE(Requests().empty()) << "nothing goes out while the video plays";
            // Gives the video time to finish; the request goes out only after that.
            Step(3);
        }
        // Comparing the whole list also catches a second request from the same press.
        EXPECT_EQ(Requests(), std::vector<std::string>{k.request});
    }
}

// Tests both sides of the boundary for each free chest: one second before the end it is not ready,
// at the end it is.
TEST_F(ShopChestRowsTest, AFreeOpenIsReadyFromTheSecondItsCoolDownEnds) {
    struct Case {
        int32_t chestId;
        std::function<bool()> ready;
    };
    // The flags are read through functions so that each check sees the value after the latest
    // Refresh, not one copied when the table was built.
    const std::vector<Case> cases = {
        {1, [&] { return rows().isCanGetFreeLowEquip; }},
        {3, [&] { return rows().isCanGetFreeHighEquip; }},
        {16, [&] { return rows().isCanGetFreeEquipMat; }},
        {17, [&] { return rows().isCanGetFreeFighterMat; }},
        {25, [&] { return rows().isCanGetFreeGemBox; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("chest " + std::to_string(k.chestId));
        const int32_t openTime = kNow - 5000;
        SetRecord(k.chestId, 1, openTime);
        // For the high chest, with an openCD of 86400, the end is kNow - 5000 + 86400 = kNow +
        // 81400. Refresh at kNow + 81399 must say no and at kNow + 81400 yes.
        const int32_t end = openTime + chests->GetOpenChestDef(k.chestId)->openCD;
        rows().Refresh(end - 1);
        EXPECT_FALSE(k.ready());
        rows().Refresh(end);
        EXPECT_TRUE(k.ready());
    }
    // Both halves of the free test: ready and opens left.
    SetRecord(1, 0, kNow - 600);
    // Opened 600 seconds ago, chest 1 is past its cool-down, which holds only while its openCD in
    // the test table is at most 600.
    rows().Refresh(kNow);
    // The field covers the clock alone, while the method of nearly the same name also needs an
    // open left. With none left the first is true and the second false.
    EXPECT_TRUE(rows().isCanGetFreeLowEquip);
    EXPECT_FALSE(rows().IsCanGetFreeLowEquip());
}

// What each way shows: only its own box, the red dot for a key or a free open, the cool-down while
// neither, the material rows' description and raised top block only with a daily count.
TEST_F(ShopChestRowsTest, EachOfferShowsOnlyTheWayItWouldOpen) {
    // One snapshot of an offer. The values are filled in by position, so the order of these fields
    // must match the braces in the lambdas and in the case table.
    struct Look {
        bool free, diamond, key, redDot, time;
    };
    struct Case {
        const char* name;
        std::function<void()> state;
        std::function<Look()> seen;
        Look expected;
    };
    auto low = [&] {
        return Look{On(c().m_LowFreeBox), On(c().m_LowDiamondBox), On(c().m_LowKeyBox), On(c().m_FreeRedDot),
                    On(c().m_FreeEquipTimeText)};
    };
    auto equipMat = [&] {
        return Look{On(c().m_EquipMatFreeBox), On(c().m_EquipMatDiamondBox), On(c().m_EquipMatKeyBox),
                    On(c().m_EquipMatFreeRedDot), On(c().m_FreeEquipMatTimeText)};
    };
    auto high = [&] {
        return Look{On(c().m_HighFreeBox), On(c().m_HighDiamondBox), On(c().m_HighKeyBox), On(c().m_HighRedDot),
                    On(c().m_FreeHighEquipTimeText)};
    };
    // The offers differ in two ways that a shared rule would break: a held key hides the high
    // offer's cool-down but not the equipment material's, and running out of opens takes the free
    // box from the low offer but not from the high one.
    const std::vector<Case> cases = {
        {"low, key", [&] { HoldKeys(kLowKey, 1); }, low, {false, false, true, true, false}},
        {"low, free", [&] { Ready(1, 1); }, low, {true, false, false, true, false}},
        {"low, ready without opens", [&] { Ready(1, 0); }, low, {false, true, false, false, false}},
        {"low, cooling", [] {}, low, {false, true, false, false, true}},
        {"high, ready without opens", [&] { Ready(3, 0); }, high, {true, false, false, true, false}},
        {"high, key while cooling", [&] { HoldKeys(kHighKey, 1); }, high, {false, false, true, true, false}},
        {"equipment material, key while cooling (the time still shows)", [&] { HoldKeys(kEquipMatKey, 1); },
         equipMat, {false, false, true, true, true}},
        {"equipment material, free", [&] { Ready(16, 1); }, equipMat, {true, false, false, true, false}},
        {"equipment material, no daily count", [&] { DailyCount(16, 0), Ready(16, 1); }, equipMat,
         {false, true, false, false, false}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        chests->FromJson(shop_test::kChestTable);
        Cooling();
        k.state();
        rows().Refresh(kNow);
        const Look got = k.seen();
        // Checked field by field so that a failure names the part that is wrong.
        EXPECT_EQ(got.free, k.expected.free);
        EXPECT_EQ(got.diamond, k.expected.diamond);
        EXPECT_EQ(got.key, k.expected.key);
        EXPECT_EQ(got.redDot, k.expected.redDot);
        EXPECT_EQ(got.time, k.expected.time);
    }
}

TEST_F(ShopChestRowsTest, TheMaterialRowsTopBlockRisesOnceForAFreeOpenAndStays) {
    // The resting height kept by the rows. Every later check measures from it: at rest 100 with a
    // lift of 20, all three refreshes would have to read 120, not 140 after the second.
    const float stored = rows().equipMatTopRectY;
    Ready(16, 1);
    rows().Refresh(kNow);
    EXPECT_TRUE(On(c().m_EquipMatDescBox));
    EXPECT_EQ(c().m_EquipMatTopRect->anchoredPosition().y, stored + ShopChestRows::kFreeTopLift);
    rows().Refresh(kNow);
    EXPECT_EQ(c().m_EquipMatTopRect->anchoredPosition().y, stored + ShopChestRows::kFreeTopLift) << "not stacked";
    // Starts the cool-down again with an open still left, so the free offer ends because of the
    // clock.
    SetRecord(16, 1, kNow);
    rows().Refresh(kNow);
    EXPECT_FALSE(On(c().m_EquipMatDescBox));
    EXPECT_EQ(c().m_EquipMatTopRect->anchoredPosition().y, stored + ShopChestRows::kFreeTopLift) << "not moved back";
}

TEST_F(ShopChestRowsTest, CoolDownsAndPricesAreWritten) {
    // A two-hour low chest and the day-long high one, each with 1 h 2 min 3 s left (the high one a day more).
    auto row = std::make_shared<Veltrane::Data::OpenChestDef>(*chests->GetOpenChestDef(1));
    // The cool-down is lengthened on a copy of the row, which then replaces the shared one in the
    // table.
    row->openCD = 7200;
    chests->openChestDic[1] = row;
    // The wait ends at kNow - 7200 + 3723 + 7200, so 3723 seconds are left.
    SetRecord(1, 2, kNow - 7200 + 3723);
    // This puts the open time 3723 seconds after kNow, so more than a full cool-down is left:
    // 86400 + 3723 = 90123 seconds, which is 25 h 2 min 3 s.
    SetRecord(3, 1, kNow - 86400 + 86400 + 3723);
    HoldKeys(kHighKey, 0);
    rows().Refresh(kNow);
    // Compares the text key and its arguments, not the finished string, so the result does not
    // depend on the language. A failed ASSERT leaves only this lambda, and the remaining checks of
    // the test still run.
    auto expectKey = [](const engine::Ptr<engine::Text>& t, const std::string& key, const LocalizationArgs& args) {
        auto* label = dynamic_cast<TextLocalization*>(t.get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->key, key);
        EXPECT_EQ(label->aP, args);
    };
    // The low one shows the minutes part, below an hour; the high one counts the days in its hours.
    expectKey(c().m_FreeEquipTimeText, "free_time_MS", {"02", "03"});
    expectKey(c().m_FreeHighEquipTimeText, "free_time_HMS", {"25", "02", "03"});
    expectKey(c().m_FreeEquipCountText, "freereward_remain", {2});
    EXPECT_EQ(c().m_LowDiamondText->text(), "60");
    EXPECT_EQ(c().m_HighDiamondText->text(), "100");
    EXPECT_EQ(c().m_HighOrignalDiamondText->text(), "1000") << "ten times the single price";
    EXPECT_EQ(c().m_HighNewDiamondText->text(), "900");
    EXPECT_EQ(c().m_FighterMatOrignalDiamondText->text(), "500");
    EXPECT_EQ(c().m_FighterMatNewDiamondText->text(), "450");
    HoldKeys(kLowKey, 3);
    rows().Refresh(kNow);
    EXPECT_EQ(c().m_LowKeyText->text(), "3/1");
}

// The ad look follows the free state, not the way shown: a held key leaves it on the free state.
TEST_F(ShopChestRowsTest, FreeButtonsTakeTheNoAdsLookOnlyWithARunningCardAndAFreeOpen) {
    struct Case {
        const char* name;
        bool card;
        std::function<void()> state;
        // Points at the window's own control instead of copying it, so the window must stay open
        // while the table is in use.
        const engine::Ptr<engine::Button>* button;
        bool noAds;
    };
    // A held key changes the box shown but not this look, as the second case has it. Without a
    // daily count the equipment material button keeps the ad look, even with a card and its
    // cool-down over.
    const std::vector<Case> cases = {
        {"card and free", true, [&] { Ready(1, 1); }, &c().m_GetLowEquipBtn, true},
        {"card, free and a key", true, [&] { Ready(1, 1), HoldKeys(kLowKey, 1); }, &c().m_GetLowEquipBtn, true},
        {"card, cooling", true, [] {}, &c().m_GetLowEquipBtn, false},
        {"free without a card", false, [&] { Ready(1, 1); }, &c().m_GetLowEquipBtn, false},
        {"card, gem free", true, [&] { Ready(25, 1); }, &c().m_GetGemBtn, true},
        {"card, equipment material without a daily count", true, [&] { DailyCount(16, 0), Ready(16, 1); },
         &c().m_GetEquipMatBtn, false},
    };
    // Takes the first subscription item, so the store table must hold at least one.
    const int32_t card = store->GetStoreItems(Veltrane::Data::StoreItemType::SubscriptItem).front()->id;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        chests->FromJson(shop_test::kChestTable);
        Cooling();
        // Written for every case, with or without the card, because neither the table reload nor
        // Cooling resets it.
        product->SetStoreItemRecord(card, k.card, 0, 0, -1);
        k.state();
        rows().Refresh(kNow);
        auto* look = (*k.button)->gameObject()->GetComponent<RewardAdBtnCtr>();
        ASSERT_NE(look, nullptr);
        ASSERT_NE(look->adIcon.get(), nullptr);
        EXPECT_EQ(look->adIcon->color(), k.noAds ? look->noAdsTextColor : look->hasAdsTextColor);
    }
}

TEST_F(ShopChestRowsTest, AVideoThatFailsOrIsCancelledSendsNothingAndLeavesTheOffer) {
    struct Case {
        const char* mode;
        bool cancel;
    };
    for (const Case& k : {Case{"fail", false}, Case{"never", true}}) {
        SCOPED_TRACE(k.mode);
        // The mode has to be set before the press, since the press is what starts the video.
        Settings::Set(platform::GdtPluginStandIn::ModeSetting.name, k.mode);
        Cooling();
        Ready(1, 2);
        rows().Refresh(kNow);
        rows().OnClickLowEquip();
        Step(3);
        if (k.cancel) AdManagerBase::Inst().CancelRewardAd();
        Step(3);
        EXPECT_TRUE(Requests().empty());
        // An empty request list is not enough: the ad manager must also have let go of the request
        // it held for the video.
        EXPECT_FALSE(AdManagerBase::Inst().HoldsRequest());
        EXPECT_TRUE(rows().IsCanGetFreeLowEquip());
        EXPECT_TRUE(On(c().m_LowFreeBox));
        // The failed attempt must not use up an open, so the two set by Ready are still there.
        EXPECT_EQ(product->GetOpenChestRecord(1).remainCount, 2);
    }
}

TEST_F(ShopChestRowsTest, TheAdButtonIsReportedWhenItsFreeBoxAppearsNotOnEveryTick) {
    rows().Refresh(kNow);  // every offer cooling: the free boxes hidden
    // Taken after the refresh that hides the free boxes, so reports logged while the window opened
    // are not counted.
    const size_t mark = platform::EventLog::Lines().size();
    Ready(1, 2);
    Ready(25, 1);
    rows().Refresh(kNow);
    // A second tick with the boxes already showing must add no report.
    rows().Refresh(kNow + 1);
    EXPECT_EQ(AdButtonReports(mark), 2u) << "the low equipment and gem offers, once each";
    // Puts the low offer back into its cool-down, which hides its free box. The gem offer stays
    // free throughout, so it adds nothing to the next count.
    SetRecord(1, 2, kNow + 1);
    rows().Refresh(kNow + 1);
    Ready(1, 2);
    // The time goes back by one second here, which works because the rows judge readiness by the
    // time they are given.
    rows().Refresh(kNow);
    EXPECT_EQ(AdButtonReports(mark), 3u) << "shown again after it was hidden";
}

// A table without the key or free chests offers diamonds, and its counts and prices stay as they were.
TEST_F(ShopChestRowsTest, ChestsMissingFromTheTableOfferNeitherAKeyNorAFreeOpen) {
    // Replaces the whole table with one row, the low offer's diamond chest. The key chests and
    // free chests are gone, so the offers have no row to judge them by.
    chests->FromJson(R"({"array": [{"id": 2, "dailyCount": -1, "openCD": -1,
                                    "itemConsumed": {"itemType": 14, "itemCount": 60}}]})");
    // Five keys are held, yet the offer must not show a key, because the chest they would open is
    // not in the table.
    HoldKeys(kLowKey, 5);
    rows().Refresh(kNow);
    EXPECT_FALSE(rows().isHaveLowEquipKey);
    EXPECT_FALSE(rows().isCanGetFreeLowEquip);
    EXPECT_FALSE(rows().isCanGetFreeGemBox);
    EXPECT_TRUE(On(c().m_LowDiamondBox));
    EXPECT_TRUE(On(c().m_GemDiamondBox));
    rows().OnClickLowEquip();
    rows().OnClickGem();
    // Both presses fall to diamonds. Chest 24 has no row in this table either, so the gem request
    // does not depend on finding one.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"1008 chest 2 rv 0 n 0", "1008 chest 24 rv 0 n 0"}));
}

}  // namespace
