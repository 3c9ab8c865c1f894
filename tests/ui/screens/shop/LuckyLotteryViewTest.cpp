/*
 * Runs the lottery wheel window against sample tables and models and follows a spin from the
 * request to the reward window. The spin record decides the count-down and the start button. The
 * answer event, raised here by hand, starts the cursor, which takes 24 fast steps and then slow
 * ones until it meets the prize; half a second later the reward callback is called. Until then the
 * window refuses to close. Frames are mostly a quarter second long, which makes the step counts
 * exact.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HubWindowRig.h"
#include "app/AAResources.h"
#include "config/BaseConfig.h"
#include "config/OpenChestChanceConfig.h"
#include "config/OpenChestConfig.h"
#include "data/ModelsFixture.h"
#include "data/ProductModel.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "foundation/QVMessage.h"
#include "foundation/Settings.h"
#include "platform/EventLog.h"
#include "support/ContextDouble.h"
#include "support/FakeScreenScripts.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/widgets/ButtonPlus.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/shop/LuckyLotteryView.h"
#include "ui/screens/shop/ShopScreenTypes.h"

namespace {

// The wheel from the program's template over the sample tables (chest 8: five spins a day, an hour
// between spins; six prize rows 81 to 86 in segment order) and the sample models; the scripts as a double.
class LuckyLotteryViewTest : public modelstest::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        StartModels();
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        Ombrel::UIFramework::InstallFrameTypes();
        InstallSmallWidgetTypes();
        InstallShopScreenTypes();
        AAResources::Install();
        // StartGrey compares against this material. Were it null, a button without a material
        // would pass for grey.
        ASSERT_NE(ButtonPlus::greyMat(), nullptr);
        chests = GameContext::Retrieve<Veltrane::Data::OpenChestConfig>();
        // Taken from the table, so the records below can be set by the seconds left and do not
        // depend on the length of the cool-down.
        openCD = chests->GetOpenChestDef(8)->openCD;
    }
    void TearDown() override {
        // The window goes while the models it is bound to are still there. The pointer is cleared
        // too, since the object behind it is gone.
        rig.Destroy();
        vc = nullptr;
        Settings::Reset();
        ModelsTest::TearDown();
    }

    // The rig makes the window once and returns the same one until it is destroyed, so a second
    // call shows the existing window again with new properties. A test that needs the cursor at
    // its start calls rig.Destroy first.
    LuckyLotteryView* Open() {
        vc = rig.Make("LuckyLotteryView");
        if (vc == nullptr) return nullptr;
        auto r = std::make_shared<LuckyLotteryProperties>();
        r->userData = activeProxy;
        r->baseConfig = GameContext::Retrieve<BaseConfig>();
        r->openChestConfig = chests;
        r->openChestChanceConfig = GameContext::Retrieve<Veltrane::Data::OpenChestChanceConfig>();
        // Records the two flags of each change: opening gives {true, false} and closing gives
        // {true, true}.
        r->changeNavigationBarState = [this](bool info, bool nav) {
            navigation.push_back({info, nav});
            return true;
        };
        r->ShowRewardWindow = [this](const std::vector<QVConfig::ItemDropBundle>& bundles,
                                     GetRewardSource source) {
            rewards.push_back({bundles, source});
        };
        vc->Show(r);
        Step();
        return vc;
    }

    // Gives the window three frames after the tap to react, and still returns whether the tap
    // itself was accepted.
    bool Press(const std::string& control) {
        const bool accepted = rig.Press(control);
        Step(3);
        return accepted;
    }
    // Spins left and the second of the last spin.
    void SetRecord(int32_t remain, int32_t openTime) {
        product->SetLuckyLotteryRecord(8, remain, openTime, false);
    }
    // Picks the purchase messages out of those the scripts received and returns the chest ids they
    // carry. A payload of another type would make the cast throw and fail the test.
    std::vector<int32_t> SpinRequests() const {
        std::vector<int32_t> ids;
        for (const auto& [key, value] : scripts.products)
            if (key == QVMessage::ProductController::PurchaseItem)
                ids.push_back(std::any_cast<int32_t>(value));
        return ids;
    }
    // The draw's answer as the scripts raise it: prize row `chanceId` of chest 8.
    void Answer(int32_t chanceId, std::vector<QVConfig::ItemBundle> bundles = {{1, 200}}) {
        activeProxy->onLuckyLotteryRewardEvent().Invoke(8, chanceId, bundles);
    }
    // Builds the expected text from the same localized pattern, so the tests compare minutes and
    // seconds without fixing the wording.
    static std::string NextTime(const std::string& minutes, const std::string& seconds) {
        return TextLocalization::FormatLocalization("ui_lucky_next_time",
                                                    {LocalizationArg(minutes), LocalizationArg(seconds)});
    }
    bool NextTimeShown() const { return vc->nextTimeText->gameObject()->activeSelf(); }
    bool StartGrey() const { return vc->startBtn->targetGraphic()->material() == ButtonPlus::greyMat(); }

    struct Reward {
        std::vector<QVConfig::ItemDropBundle> bundles;
        GetRewardSource source;
    };
    testsupport::FakeScreenScripts scripts;
    testsupport::ContextDouble<IScreenScripts> scriptsReg{&scripts};
    std::shared_ptr<Veltrane::Data::OpenChestConfig> chests;
    int32_t openCD = 0;
    std::vector<std::pair<bool, bool>> navigation;
    std::vector<Reward> rewards;
    shop_test::HubWindowRig<LuckyLotteryView> rig;
    LuckyLotteryView* vc = nullptr;
};

TEST_F(LuckyLotteryViewTest, SegmentsShowTheWheelsSixPrizesInTableOrder) {
    Open();
    // Stops here if the table gives another number of prizes, because the loop below indexes six.
    ASSERT_EQ(vc->chestChanceDefList.size(), 6u);
    const std::vector<std::string> counts = {"x200", "x20", "x5", "x1", "x50", "x1000"};
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(vc->chestChanceDefList[i]->id, 81 + i);
        EXPECT_EQ(vc->lotteryRewards[i].count->text(), counts[i]) << i;
        EXPECT_NE(vc->lotteryRewards[i].icon->overrideSprite(), nullptr) << i;
    }
    EXPECT_FALSE(vc->cursorObj->activeSelf()) << "no cursor before the first spin";
    EXPECT_EQ(navigation, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

TEST_F(LuckyLotteryViewTest, CountDownAndStartButtonFollowTheRecord) {
    const int32_t now = modelstest::kNowSec;
    struct Case {
        const char* name;
        int32_t remain;
        int32_t coolDownLeft;  // seconds until the next spin
        bool countDown;
        std::string minutes, seconds;
        bool startable;
    };
    // Minutes are not split into hours or days: 93784 seconds are 1563 * 60 + 4, hence "1563" and
    // "04". With no spin left the count-down stays hidden and the button locked, whether or not
    // the cool-down is over.
    const std::vector<Case> cases = {
        {"a day, two hours, three minutes and four seconds", 3, 93784, true, "1563", "04", false},
        {"59 seconds", 3, 59, true, "00", "59", false},
        {"the cool-down over", 3, 0, false, "", "", true},
        {"no spin left, whatever the cool-down", 0, 500, false, "", "", false},
        {"no spin left and the cool-down over", 0, -10, false, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record holds the second of the last spin, and the next is free at that second plus
        // openCD. Taking openCD off here leaves exactly coolDownLeft seconds from now.
        SetRecord(c.remain, now + c.coolDownLeft - openCD);
        Open();
        EXPECT_EQ(NextTimeShown(), c.countDown);
        if (c.countDown) EXPECT_EQ(vc->nextTimeText->text(), NextTime(c.minutes, c.seconds));
        EXPECT_EQ(vc->startBtn->interactable(), c.startable);
        EXPECT_EQ(StartGrey(), !c.startable);
        EXPECT_EQ(vc->remainTimesText->text(),
                  TextLocalization::FormatLocalization("ui_lucky_remain_times", {LocalizationArg(c.remain)}));
        // Hidden between the cases, so each record is read by a new showing of the same window.
        vc->Hide(false);
    }
}

TEST_F(LuckyLotteryViewTest, TheTickRunsTheCountDownAndFreesTheStartButtonWhenItEnds) {
    const int32_t now = modelstest::kNowSec;
    SetRecord(2, now + 2 - openCD);
    Open();
    EXPECT_EQ(vc->nextTimeText->text(), NextTime("00", "02"));
    // The tick's own second drives the text: one of the two seconds is gone, while the app's clock
    // has not moved.
    testsupport::FakeScreenScripts::Tick(now + 1);
    EXPECT_EQ(vc->nextTimeText->text(), NextTime("00", "01"));
    EXPECT_FALSE(Press("StartBtn")) << "not interactable while cooling down";
    EXPECT_TRUE(SpinRequests().empty());

    // The device clock moves on with the tick: the model sees the spin free again.
    appData->utc = now + 2;
    testsupport::FakeScreenScripts::Tick(now + 2);
    EXPECT_FALSE(NextTimeShown());
    EXPECT_TRUE(vc->startBtn->interactable());
    EXPECT_FALSE(StartGrey());
    EXPECT_TRUE(Press("StartBtn")) << rig.lastRefusal;
    EXPECT_EQ(SpinRequests(), std::vector<int32_t>{8});

    // Hidden, the window stops listening.
    vc->Hide(false);
    // This record would start a new count-down on the next tick if the window still heard it, so
    // the hidden text below shows that it does not.
    SetRecord(2, now + 100);
    testsupport::FakeScreenScripts::Tick(now + 3);
    EXPECT_FALSE(NextTimeShown());
}

TEST_F(LuckyLotteryViewTest, StepsRunFastForFourLapsThenSlow) {
    // Spins left and a last spin at second 0, long past, so nothing holds the wheel back. Later
    // tests use the same record.
    SetRecord(5, 0);
    Open();
    Answer(81);
    ASSERT_TRUE(vc->isStartLottery);
    EXPECT_TRUE(vc->cursorObj->activeSelf());
    // Four laps of six segments make 24 steps, and in this phase 0.2 seconds are enough for each.
    for (int32_t i = 1; i <= 24; ++i) {
        vc->StepSpin(0.2f);
        ASSERT_EQ(vc->rotateLoopCount, i);
    }
    // 24 is a whole number of laps, so the cursor is back on the segment it started from.
    EXPECT_EQ(vc->curRotateIndex, 0);
    vc->StepSpin(0.2f);
    EXPECT_EQ(vc->rotateLoopCount, 24) << "slow from the fifth lap";
    // The time adds up across calls: 0.2 was not enough for a slow step, but 0.2 + 0.3 = 0.5 is.
    vc->StepSpin(0.3f);
    EXPECT_EQ(vc->rotateLoopCount, 25);
    EXPECT_EQ(vc->curRotateIndex, 1);
    // Each of the six segments covers 60 degrees. The cursor turns the negative way, and -60 reads
    // back as 300.
    EXPECT_FLOAT_EQ(vc->cursorObj->transform()->localEulerAngles().z, 300.0f) << "-60 degrees";
}

TEST_F(LuckyLotteryViewTest, TheSpinStopsOnThePrizeAndTheRewardOpensHalfASecondLater) {
    // Frames of a quarter second: a fast step every frame, a slow one every second frame.
    struct Case {
        int32_t chanceId;
        int32_t steps;  // the cursor starts on segment 0
    };
    // Prize 81 is on segment 0, so the cursor stops there after seven whole laps, 7 * 6 = 42
    // steps. Each segment further adds one step, up to 42 + 5 = 47 for prize 86.
    const std::vector<Case> cases = {{81, 42}, {82, 43}, {83, 44}, {86, 47}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chanceId);
        SetRecord(5, 0);
        // A new window for each case, since the cursor stays where the last spin stopped and the
        // step counts assume segment 0.
        rig.Destroy();
        rewards.clear();
        Open();
        Answer(c.chanceId, {{14, 20}});
        // The 24 fast steps take a frame each and the rest two. For prize 81 that is 24 + 18 * 2 =
        // 60 frames, for prize 86 it is 24 + 23 * 2 = 70.
        const int32_t stopFrame = 24 + (c.steps - 24) * 2;
        int32_t frames = 0;
        // The limit lies well above the longest case, so a spin that never stops fails the check
        // below and does not hang the test.
        while (vc->isStartLottery && frames < 200) {
            Step(1, 0.25f);
            ++frames;
        }
        EXPECT_EQ(frames, stopFrame);
        EXPECT_EQ(vc->rotateLoopCount, c.steps);
        EXPECT_EQ(vc->curRotateIndex, c.chanceId - 81);
        Step(1, 0.25f);
        EXPECT_TRUE(rewards.empty()) << "the reward waits half a second";
        // The second quarter completes the half second, and the reward window is asked for in this
        // frame.
        Step(1, 0.25f);
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(rewards[0].source, GetRewardSource::LuckLottery);
        ASSERT_EQ(rewards[0].bundles.size(), 1u);
        EXPECT_EQ(rewards[0].bundles[0].itemId, 1003) << "diamonds";
        EXPECT_EQ(rewards[0].bundles[0].itemCount, 20);
        // The stored prize is given up once it has been handed over, so it cannot be shown a
        // second time.
        EXPECT_FALSE(vc->curRewardItemBundles.has_value());
    }
}

TEST_F(LuckyLotteryViewTest, TheNextSpinStartsWhereTheCursorStopped) {
    SetRecord(5, 0);
    Open();
    Answer(83);
    while (vc->isStartLottery) Step(1, 0.25f);
    // Two quarter frames let the reward open. Before that the spin is not finished and a new
    // answer would come too early.
    Step(2, 0.25f);
    ASSERT_EQ(vc->curRotateIndex, 2);
    // From segment 2 the prize on segment 2 is met right after the laps; one further takes a step more.
    Answer(83);
    while (vc->isStartLottery) Step(1, 0.25f);
    // From segment 2 back to segment 2 is again seven whole laps, 42 steps. The count starts anew
    // with each spin and does not carry on from the last one.
    EXPECT_EQ(vc->rotateLoopCount, 42);
    Step(2, 0.25f);
    Answer(84);
    while (vc->isStartLottery) Step(1, 0.25f);
    EXPECT_EQ(vc->rotateLoopCount, 43);
    // Prize 84 is on segment 3, one past the start, which explains the 43rd step.
    EXPECT_EQ(vc->curRotateIndex, 3);
}

TEST_F(LuckyLotteryViewTest, APrizeWithoutASegmentStopsAfterTheLapsWithAWarningAndIsShown) {
    SetRecord(5, 0);
    Open();
    // The wheel's rows are 81 to 86, so no segment matches 111. The player has still won it, so
    // the spin must end and the reward must be shown.
    Answer(111, {{1, 300}});  // a row of another chest
    EXPECT_TRUE(log().Contains(engine::LogType::Warning, "has no segment on the wheel"));
    while (vc->isStartLottery && vc->rotateLoopCount < 100) Step(1, 0.25f);
    EXPECT_EQ(vc->rotateLoopCount, 42) << "its minimum laps";
    Step(2, 0.25f);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].bundles.at(0).itemCount, 300);
    EXPECT_TRUE(Press("BackBtn")) << rig.lastRefusal << "back works again";
    EXPECT_EQ(navigation.back(), std::make_pair(true, true));
}

TEST_F(LuckyLotteryViewTest, BackDoesNothingDuringASpinAndClosesAfterIt) {
    SetRecord(5, 0);
    Open();
    Answer(82);
    // Ten quarter-second frames are ten fast steps, well inside the first four laps.
    Step(10, 0.25f);
    // Drops the entry made on opening, so an empty list below means that Back has changed nothing.
    navigation.clear();
    Press("BackBtn");
    EXPECT_TRUE(vc->gameObject()->activeSelf());
    EXPECT_TRUE(navigation.empty());
    // Whether or not the tap is accepted, what counts is that no purchase message leaves.
    EXPECT_FALSE(Press("StartBtn") && !SpinRequests().empty()) << "no second request while spinning";
    EXPECT_TRUE(SpinRequests().empty());
    // A second answer while the cursor turns would move its stop: it is refused with a warning.
    const int32_t prize = vc->curRewardIndex;
    Answer(85, {{14, 50}});
    EXPECT_TRUE(log().Contains(engine::LogType::Warning, "while a spin runs"));
    EXPECT_EQ(vc->curRewardIndex, prize);
    while (vc->isStartLottery) Step(1, 0.25f);
    // The cursor has stopped, but the reward has not been handed over yet. Closing now would lose
    // it, so Back stays blocked for this half second too.
    Press("BackBtn");
    EXPECT_TRUE(navigation.empty()) << "still waiting for the reward window";
    Step(2, 0.25f);
    ASSERT_EQ(rewards.size(), 1u);
    // 200 is the default bundle of the first answer; the refused one carried 50.
    EXPECT_EQ(rewards[0].bundles.at(0).itemCount, 200) << "the first answer's prize";
    EXPECT_TRUE(Press("BackBtn")) << rig.lastRefusal;
    EXPECT_EQ(navigation, (std::vector<std::pair<bool, bool>>{{true, true}}));
}

TEST_F(LuckyLotteryViewTest, AReopenedWindowHoldsEachHandlerOnceAndReportsTheSpin) {
    SetRecord(5, 0);
    Open();
    // Two ways of showing again: after hiding, and straight on top of an open window. Neither may
    // leave a second handler behind.
    vc->Hide(false);
    Open();
    Open();
    // The event log may already hold lines, so only those written after this point are counted.
    const size_t mark = platform::EventLog::Lines().size();
    // The record after the spin, one fewer left and the last spin just now, is in place before the
    // answer arrives.
    SetRecord(4, modelstest::kNowSec);
    Answer(82, {{14, 20}});
    while (vc->isStartLottery) Step(1, 0.25f);
    Step(2, 0.25f);
    EXPECT_EQ(rewards.size(), 1u) << "one handler, one reward window";
    size_t diamonds = 0, spins = 0;
    for (size_t i = mark; i < platform::EventLog::Lines().size(); ++i) {
        const std::string& line = platform::EventLog::Lines()[i];
        // A line counts once, however often the name occurs in it.
        diamonds += line.find("DiamondOutput") != std::string::npos ? 1 : 0;
        spins += line.find("LuckyLottery") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(diamonds, 1u);
    // Only a lower bound, because the wheel's name may turn up in more than one line, while the
    // diamonds must be reported exactly once.
    EXPECT_GE(spins, 1u);
}

}  // namespace
