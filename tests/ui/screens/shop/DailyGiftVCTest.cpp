/*
 * Shows the daily gift window over sample models and checks its rows, their refresh by the clock
 * tick and the path from button to video to gift request. A test sets the last gift time and the
 * day's counts, calls Open, then compares a row's wording with text built through the same
 * localization. Time is a fixed second for the show and whatever second Tick passes afterwards.
 * One window serves a whole test and is shown repeatedly, while the scripts double collects
 * requests and the ad network's log is counted for reports.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/DailyGiftConfig.h"
#include "config/GameConst.h"
#include "data/ModelsFixture.h"
#include "engine/device/Permission.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "foundation/Settings.h"
#include "platform/AdGameHost.h"
#include "platform/AdManager.h"
#include "platform/AdNetworkLines.h"
#include "platform/GdtPluginStandIn.h"
#include "support/ContextDouble.h"
#include "support/FakeScreenScripts.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/shop/DailyGiftVC.h"
#include "ui/screens/shop/ShopScreenTypes.h"

namespace {

// The wait panel and tips of the ad manager: nothing to show in these tests.
class QuietAdHost : public IAdGameHost {
public:
    void ShowLoading(std::function<void()>) override {}
    void HideLoading() override {}
    void ShowTipsText(const std::string&) override {}
    // Answers that no dialog was shown and runs neither callback.
    bool ShowDialogView(const std::string&, std::function<void()>, std::function<void()>) override { return false; }
};

// The window from the program's template over the sample gift table (gift 1: stars, 3 a day; gift 2:
// resources, 2 a day; gift 3: diamonds, once a day) and the sample models; the scripts and the ad
// network as doubles.
class DailyGiftVCTest : public modelstest::ModelsTest {
protected:
    // The screen and widget types are registered before a test calls Open, which builds the window
    // from its template. The cool-down is a global setting, so its old value is kept for TearDown
    // and a fixed 300 seconds makes the expected texts computable.
    void SetUp() override {
        ModelsTest::SetUp();
        StartModels();
        platformtest::InstallAdPlugin();
        engine::Permission::SetGranted(engine::Permission::FineLocation, true);
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        Ombrel::UIFramework::InstallFrameTypes();
        InstallSmallWidgetTypes();
        InstallShopScreenTypes();
        interval = GameConst::DAILY_GIFT_INTERVAL_TIME;
        GameConst::DAILY_GIFT_INTERVAL_TIME = 300;
    }
    // The window goes first, and at once, while the models it shows still exist. It is null in a
    // test that did not open it.
    void TearDown() override {
        if (vc != nullptr) engine::Object::DestroyImmediate(vc->gameObject());
        GameConst::DAILY_GIFT_INTERVAL_TIME = interval;
        platform::ResetAdManager();
        Settings::Reset();
        ModelsTest::TearDown();
    }

    // Builds the window on the first call and shows the same one again later. It bypasses the
    // frame, so the screen id and the show source, which decides whether the window follows the
    // tick, are set by hand. Gift times and counts must be in the model before the call.
    DailyGiftVC* Open(Ombrel::UIFramework::ShowSource source = Ombrel::UIFramework::ShowSource::Normal) {
        if (vc == nullptr) {
            engine::GameObject* go = Ombrel::UIFramework::UISettings::InstantiateScreen("DailyGiftView");
            EXPECT_NE(go, nullptr);
            vc = go != nullptr ? go->GetComponent<DailyGiftVC>() : nullptr;
            EXPECT_NE(vc, nullptr);
            vc->SetScreenId("DailyGiftView");
        }
        auto record = std::make_shared<DailyGiftProperties>();
        record->dailyGiftConfig = GameContext::Retrieve<DailyGiftConfig>();
        record->userData = activeProxy;
        vc->SetShowSource(source);
        vc->Show(record);
        Step();
        return vc;
    }
    DailyGiftItemView* RowView(int32_t index) {
        // The cast gives null for a view of another kind, which is reported with the row's index.
        auto* view = dynamic_cast<DailyGiftItemView*>(vc->m_GiftListView->ItemToView(index));
        EXPECT_NE(view, nullptr) << index;
        return view;
    }
    // What a row says: its count text, then the offer or the reason there is none.
    std::string Says(int32_t index) {
        DailyGiftItemView* row = RowView(index);
        // A missing row yields a text that matches no expectation, so the comparison fails instead
        // of the test crashing.
        if (row == nullptr) return "?";
        const std::string offer = row->m_GetObj->activeSelf() ? "offer" : row->m_CantGetText->text();
        return row->m_LeftCountText->text() + " | " + offer;
    }
    // Expected texts pass through the localization too, so the tests check which text and number a
    // row uses and not the wording.
    static std::string Left(int32_t n) {
        return TextLocalization::FormatLocalization("daily_left_count", {LocalizationArg(n)});
    }
    static std::string Wait(const std::string& mmss) {
        return TextLocalization::FormatLocalization("daily_left_time", {LocalizationArg(mmss)});
    }
    static std::string Spent() { return TextLocalization::GetLocalization("daily_count_exhausted"); }
    // Delivers a tick carrying the given second. It does not move the clock the window reads when
    // shown.
    void Tick(int32_t now) { testsupport::FakeScreenScripts::Tick(now); }
    // Counts the offer reports logged from the given position on, so a caller can leave out those
    // made while opening.
    size_t ButtonShows(size_t from) {
        size_t n = 0;
        for (const std::string& call : platformtest::AdNetworkCalls(from))
            n += call == "reportDetectEvent gt_ad_button_show" ? 1 : 0;
        return n;
    }
    // The gift requests sent on the channel, by gift id.
    std::vector<int32_t> GiftRequests() {
        std::vector<int32_t> ids;
        for (const auto& [key, value] : scripts.products) {
            if (key != QVMessage::ProductController::OpenDailyGiftBox) continue;
            // The pointer form of any_cast gives null rather than throwing. A request carrying
            // something other than a gift template then appears as -1 and fails the comparison.
            const auto* tmpl = std::any_cast<DailyGiftTemplate>(&value);
            ids.push_back(tmpl != nullptr ? tmpl->id : -1);
        }
        return ids;
    }

    testsupport::FakeScreenScripts scripts;
    // Declared after the double it points to, so it is destroyed before it. The ad host pair below
    // keeps the same order.
    testsupport::ContextDouble<IScreenScripts> scriptsReg{&scripts};
    QuietAdHost adHost;
    testsupport::ContextDouble<IAdGameHost> adHostReg{&adHost};
    int32_t interval = 300;
    // Not owned here: the component belongs to its game object, which TearDown destroys.
    DailyGiftVC* vc = nullptr;
};

// Rows show the daily limit less today's count, then the offer or the reason against it. With 235
// of 300 seconds gone, 65 remain, hence "01:05"; at exactly 300 the offer is back. The last gift
// time is shared, so gift 2 waits although it was not opened.
TEST_F(DailyGiftVCTest, RowsShowCountsAndTheSharedCoolDownInTableOrder) {
    const int32_t now = modelstest::kNowSec;
    struct Case {
        const char* name;
        int32_t lastGift;                 // seconds before now, any gift
        std::vector<int32_t> openedToday;  // gifts 1, 2, 3
        std::vector<std::string> says;
    };
    const std::vector<Case> cases = {
        {"nothing opened", 100000, {0, 0, 0},
         {Left(3) + " | offer", Left(2) + " | offer", Left(1) + " | offer"}},
        // Any gift opened makes every gift wait; a spent gift says so whatever the cool-down.
        {"one opened 235 s ago", 235, {1, 0, 1}, {Left(2) + " | " + Wait("01:05"), Left(2) + " | " + Wait("01:05"),
                                                 Left(0) + " | " + Spent()}},
        {"cool-down just over", 300, {1, 2, 0}, {Left(2) + " | offer", Left(0) + " | " + Spent(), Left(1) + " | offer"}},
        {"spent with the cool-down over", 100000, {3, 0, 0},
         {Left(0) + " | " + Spent(), Left(2) + " | offer", Left(1) + " | offer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        product->SetLastDailyGiftTime(now - c.lastGift);
        // Gift ids start at 1 and the list at 0. The counts are set for all three gifts, since
        // values from the previous case would otherwise remain.
        for (int32_t id = 1; id <= 3; ++id) product->SetDailyGiftOpenCount(id, c.openedToday[id - 1], false);
        Open();
        ASSERT_EQ(vc->m_GiftListView->ItemCount(), 3);
        EXPECT_EQ(vc->m_GiftListView->GetItem(0)->Caption(), "1");
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Says(i), c.says[i]) << i;
    }
}

// Minutes do not roll over into hours: 6001 seconds are 100 minutes and 1 second, so the first
// field grows to three digits.
TEST_F(DailyGiftVCTest, TheCoolDownTextPadsBothFieldsAndLeavesTheMinutesUncapped) {
    const std::vector<std::pair<int32_t, std::string>> cases = {{65, "01:05"}, {3600, "60:00"}, {9, "00:09"}, {6001, "100:01"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(DailyGiftItemView::CoolDownText(seconds), text) << seconds;
}

TEST_F(DailyGiftVCTest, TheTickRefreshesRowsAndTheOfferIsReportedOnlyWhenItAppears) {
    const int32_t now = modelstest::kNowSec;
    // With 298 of 300 seconds gone, two remain, so the offer appears on the second tick.
    product->SetLastDailyGiftTime(now - 298);
    Open();
    // Taken after opening, so the counts below cover the ticks alone.
    const size_t mark = platform::EventLog::Lines().size();
    EXPECT_EQ(Says(0), Left(3) + " | " + Wait("00:02"));
    Tick(now + 1);
    EXPECT_EQ(Says(0), Left(3) + " | " + Wait("00:01"));
    EXPECT_EQ(ButtonShows(mark), 0u);
    Tick(now + 2);  // remainTime 0: offered
    EXPECT_EQ(Says(0), Left(3) + " | offer");
    EXPECT_EQ(ButtonShows(mark), 3u) << "each row once, when its offer appears";
    Tick(now + 3);
    Tick(now + 4);
    EXPECT_EQ(ButtonShows(mark), 3u) << "not again while it stays";

    // A gift opened elsewhere shows at the next tick: its count and every row's cool-down.
    product->SetDailyGiftOpenCount(1, 1, false);
    product->SetLastDailyGiftTime(now + 4);
    Tick(now + 5);
    EXPECT_EQ(Says(0), Left(2) + " | " + Wait("04:59"));
    EXPECT_EQ(Says(2), Left(1) + " | " + Wait("04:59"));
}

// The show leaves 300 - 200 = 100 seconds, "01:40". A window shown from History or Queue keeps
// that text through a tick, while a normal one at 50 seconds later reads "00:50". Hiding in
// between matters, since a subscription left from the normal show would refresh the rows of the
// Queue show.
TEST_F(DailyGiftVCTest, OnlyANormalShowListensToTheTickAndHidingStops) {
    const int32_t now = modelstest::kNowSec;
    product->SetLastDailyGiftTime(now - 200);
    Open(Ombrel::UIFramework::ShowSource::History);
    Tick(now + 50);
    EXPECT_EQ(Says(0), Left(3) + " | " + Wait("01:40")) << "not refreshed";
    vc->Hide(false);
    Open();
    Tick(now + 50);
    EXPECT_EQ(Says(0), Left(3) + " | " + Wait("00:50"));
    vc->Hide(false);
    Tick(now + 60);
    Open(Ombrel::UIFramework::ShowSource::Queue);  // its rows made afresh for the show's second
    Tick(now + 70);
    EXPECT_EQ(Says(0), Left(3) + " | " + Wait("01:40"));
}

// Four ways to press the third row's button, and only a finished video on an available gift sends
// a request. The last two cases have a video that would succeed, so it is the cool-down or the
// spent count that stops them.
TEST_F(DailyGiftVCTest, AGiftIsRequestedWithItsTemplateOnlyAfterAWatchedVideo) {
    const int32_t now = modelstest::kNowSec;
    struct Case {
        const char* name;
        const char* videoMode;
        int32_t lastGift, openedGift3;
        std::vector<int32_t> requested;
    };
    const std::vector<Case> cases = {
        {"video watched", "reward", 100000, 0, {3}},
        {"video failed", "fail", 100000, 0, {}},
        {"cooling down", "reward", 10, 0, {}},
        {"spent", "reward", 100000, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::Set(platform::GdtPluginStandIn::ModeSetting.name, c.videoMode);
        scripts.products.clear();
        product->SetLastDailyGiftTime(now - c.lastGift);
        product->SetDailyGiftOpenCount(3, c.openedGift3, false);
        Open();
        RowView(2)->m_Btn->onClick().Invoke();
        // The video's answer arrives over later steps, so the request is looked for after three of
        // them.
        Step(3);
        EXPECT_EQ(GiftRequests(), c.requested);
        // The text must begin with the old count. A request alone does not change the row; the
        // count moves once the model changes and a tick arrives.
        EXPECT_EQ(Says(2).find(Left(1 - c.openedGift3)), 0u) << "the row waits for the tick";
        // Drops the ad manager's state so the next case starts with its own video mode.
        platform::ResetAdManager();
    }
    EXPECT_EQ(DailyGiftItemView::AdPointOf(DailyGiftType::diamond), AdPoint::DailyGiftDiamond);
    EXPECT_EQ(DailyGiftItemView::AdPointOf(DailyGiftType::resource), AdPoint::DailyGiftResource);
    EXPECT_EQ(DailyGiftItemView::AdPointOf(DailyGiftType::star), AdPoint::DailyGiftStar);
    // A type outside the known three falls back to the star gift's ad point.
    EXPECT_EQ(DailyGiftItemView::AdPointOf(static_cast<DailyGiftType>(9)), AdPoint::DailyGiftStar);
}

}  // namespace
