/*
 * Opens the energy window and the attempt window in the stage UI frame over real models and checks
 * what they draw and which callbacks their buttons reach. The fixture registers the models and a
 * proxy double, and its two Open helpers build a property record whose callbacks append a word to
 * `calls`, so a press is read back as a string. The windows draw from model state but redraw on
 * events, so the tests change the state first and then raise the event that should bring it on
 * screen.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StageWindowsFixture.h"
#include "config/ActivityConfig.h"
#include "config/GameConst.h"
#include "data/CommonModel.h"
#include "data/DataStorage.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/LocalPrstData.h"
#include "data/ModelData.h"
#include "data/ModelEvents.h"
#include "data/RunningPrstData.h"
#include "data/ScriptModelStandIns.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/NotificationEvents.h"
#include "support/ProxyDoubles.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/screens/stage/BuyActivityCountVC.h"
#include "ui/screens/stage/BuyEnergyVC.h"

namespace stagewindows {
namespace {

using Veltrane::UI::BuyActivityCountVC;
using Veltrane::UI::BuyEnergyVC;

// The player data as the windows read it: the activity records a test sets.
class RecordsProxy : public testsupport::SilentModelProxy {
public:
    // Keyed by activity id. An id that is absent comes back as nullopt, which is how a test states
    // that the player has no record for that activity yet.
    std::map<int32_t, PrstData::ActivityRecord> records;
    std::optional<PrstData::ActivityRecord> GetActivityRecord(int32_t id) override {
        const auto it = records.find(id);
        if (it == records.end()) return std::nullopt;
        return it->second;
    }
};

class BuyWindowsTest : public StageWindowsTest {
protected:
    void SetUp() override {
        StageWindowsTest::SetUp();
        // Both stores are emptied before any model is built, so values left behind by another test
        // cannot reach this one; TearDown empties them again.
        engine::PlayerPrefs::DeleteAll();
        DataStorage::Clear();
        LocalPrstData::PreinitLocalPrstData();
        common = std::make_shared<CommonModel>();
        // Registered by raw pointer: the shared_ptr member keeps the model alive, so it has to
        // stay set for as long as the registration exists.
        registeredCommon = std::make_unique<testsupport::ContextDouble<CommonModel>>(common.get());
        proxy = std::make_shared<RecordsProxy>();
        registeredProxy = std::make_unique<testsupport::ContextDouble<IModelProxy>>(proxy.get());
        RegisterScriptModelStandIns();
        fighters = std::make_shared<FighterModel>();
        equips = std::make_shared<EquipModel>();
        registeredFighters = std::make_unique<testsupport::ContextDouble<FighterModel>>(fighters.get());
        registeredEquips = std::make_unique<testsupport::ContextDouble<EquipModel>>(equips.get());
        common->Preinit();
        modelHub = std::make_shared<ModelData>();
        // The hub is preinitialised first because CommonModel is handed it in Init below.
        modelHub->Preinit();
        LocalPrstData::InitLocalPrstData({});
        common->Init(modelHub);
        // This 12 is the first argument the energy line test expects right after opening.
        common->SetEnergyCount(12);
    }
    void TearDown() override {
        // The registrations go before the base teardown, while the models they point at are still
        // held by the fixture's members.
        registeredProxy.reset();
        registeredEquips.reset();
        registeredFighters.reset();
        registeredCommon.reset();
        UnregisterScriptModelStandIns();
        StageWindowsTest::TearDown();
        DataStorage::Clear();
        engine::PlayerPrefs::DeleteAll();
    }

    // The record as the game controller fills it, with its actions as lines.
    BuyEnergyVC* OpenEnergy() {
        auto r = std::make_shared<BuyEnergyProperties>();
        r->userData = proxy;
        r->getFreeEnergyFunc = [this] { calls.push_back("video"); };
        r->diamondEnergyFunc = [this] { calls.push_back("diamonds"); };
        // Passed by address, so the window listens to the fixture's own event and a test can raise
        // it with tick.Invoke.
        r->onEnergyRcvrTimeUpdate = &tick;
        // Reads the member when called, not when the record is built, so a test can change
        // `remaining` while the window is open and see it at the next redraw.
        r->GetEnergyRcvrRemaining = [this] { return remaining; };
        frame->OpenWindow("BuyEnergyView", r);
        Frames().Frames(2);
        return Window<BuyEnergyVC>("BuyEnergyView");
    }
    BuyActivityCountVC* OpenAttempts(ActivityConfig::DefPtr def) {
        auto r = std::make_shared<BuyActivityCountProperties>();
        r->userData = proxy;
        r->activityDef = std::move(def);
        // The id is written into the entry, so a test also proves which activity the window asked
        // for: 10001 gives "buy 10001".
        r->buyActivityFunc = [this](int32_t id) { calls.push_back("buy " + std::to_string(id)); };
        frame->OpenWindow("BuyActivityCountView", r);
        Frames().Frames(2);
        return Window<BuyActivityCountVC>("BuyActivityCountView");
    }

    std::shared_ptr<CommonModel> common;
    std::shared_ptr<ModelData> modelHub;
    std::shared_ptr<RecordsProxy> proxy;
    std::shared_ptr<FighterModel> fighters;
    std::shared_ptr<EquipModel> equips;
    // Declared after the models they point at. Members are destroyed in reverse order, so the
    // registrations still end first if TearDown did not get to reset them.
    std::unique_ptr<testsupport::ContextDouble<CommonModel>> registeredCommon;
    std::unique_ptr<testsupport::ContextDouble<IModelProxy>> registeredProxy;
    std::unique_ptr<testsupport::ContextDouble<FighterModel>> registeredFighters;
    std::unique_ptr<testsupport::ContextDouble<EquipModel>> registeredEquips;
    Veltrane::BattleCore::EnergyEvent tick;
    int32_t remaining = 0;
    std::vector<std::string> calls;
};

// The energy line: the energy and the time to the next point in minutes and seconds, the minutes not
// capped; every tick and every item change redraws it.
TEST_F(BuyWindowsTest, TheEnergyLineCountsDownInMinutesAndSeconds) {
    // Set before opening, because the first drawing is checked without any tick: 125 s is 2 * 60 +
    // 5, hence "02:05".
    remaining = 125;
    BuyEnergyVC* w = OpenEnergy();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_RemainEnergyText->aP, (LocalizationArgs{12, "02:05"}));
    struct Case {
        int32_t seconds;
        const char* shown;
        bool byTick;
    };
    // 3725 s is 62 * 60 + 5, so the minutes run past 59 instead of rolling into hours. The 59 s
    // row arrives by an item change, which carries no seconds, so there the text has to come from
    // GetEnergyRcvrRemaining.
    for (const Case& c : {Case{3725, "62:05", true}, Case{59, "00:59", false}, Case{0, "00:00", true}}) {
        SCOPED_TRACE(c.shown);
        remaining = c.seconds;
        // The energy moves by one in each row (13, 14, 15), so a row also fails if the time is
        // redrawn but the energy is stale.
        common->SetEnergyCount(common->EnergyCount() + 1);
        if (c.byTick)
            tick.Invoke(c.seconds);
        else
            proxy->onItemDataChanged().Invoke(1);
        EXPECT_EQ(w->m_RemainEnergyText->aP, (LocalizationArgs{common->EnergyCount(), c.shown}));
    }
    // The offers: the energy of a video and of a purchase, and the price.
    EXPECT_EQ(At<engine::Text>("BuyEnergyView", "FreeEnergyCount")->text(), "x" + std::to_string(GameConst::ENERGY_FREE_COUNT));
    EXPECT_EQ(At<engine::Text>("BuyEnergyView", "DiamondEnergyCount")->text(), "x" + std::to_string(GameConst::ENERGY_DIAMOND_COUNT));
    EXPECT_EQ(At<engine::Text>("BuyEnergyView", "DiamondBtn/Cost")->text(), std::to_string(GameConst::ENERGY_DIAMOND_COST));
    // Closed, the window no longer listens.
    Press("BuyEnergyView/CloseButton");
    EXPECT_NE(CurrentWindow(), "BuyEnergyView");
    // The last row left "00:00" on the text. A window still subscribed would turn it into "01:01"
    // here, so the unchanged text proves that closing unsubscribed it.
    remaining = 61;
    tick.Invoke(61);
    EXPECT_EQ(w->m_RemainEnergyText->aP, (LocalizationArgs{common->EnergyCount(), "00:00"}));
}

// The free videos left today: shown, the watch button usable only while one is left, the count redrawn
// when the running record reports it; the diamond button always hands over (the game controller refuses).
TEST_F(BuyWindowsTest, TheWatchButtonFollowsTheFreeVideosLeft) {
    common->SetRemainFreeEnergyCount(2);
    BuyEnergyVC* w = OpenEnergy();
    ASSERT_NE(w, nullptr);
    // The key and its arguments live on the TextLocalization type, so the text is cast to it; a
    // plain text component would give null and stop at the assertion.
    auto* today = dynamic_cast<TextLocalization*>(w->m_TodayRemainText.get());
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(today->key, "frequency");
    EXPECT_EQ(today->aP, LocalizationArgs{2});
    EXPECT_TRUE(w->m_WatchAdBtn->interactable());
    Press("BuyEnergyView/WatchAdBtn");
    EXPECT_EQ(calls, std::vector<std::string>{"video"});

    // Another bit of the running record redraws nothing; the free-count bit does.
    common->SetRemainFreeEnergyCount(0);
    proxy->onRunningDataChanged().Invoke(RunningDataChangeFlag::EnergyAutoRecoverTime);
    EXPECT_EQ(today->aP, LocalizationArgs{2});
    proxy->onRunningDataChanged().Invoke(RunningDataChangeFlag::RemainFreeEnergyCount);
    EXPECT_EQ(today->aP, LocalizationArgs{0});
    EXPECT_FALSE(w->m_WatchAdBtn->interactable());
    EXPECT_FALSE(PressAccepted("BuyEnergyView/WatchAdBtn"));
    // Calls the handler directly, past the disabled button, to prove that the handler checks the
    // remaining count itself. `calls` must keep its single "video".
    w->OnWatchAdBtnClick();
    EXPECT_EQ(calls, std::vector<std::string>{"video"}) << "no video without a free one left";

    // With no diamonds at all the press must still log "diamonds": the window does not check the
    // balance.
    common->SetDiamondCount(0);
    Press("BuyEnergyView/DiamondBtn");
    EXPECT_EQ(calls, (std::vector<std::string>{"video", "diamonds"}));
    EXPECT_EQ(CurrentWindow(), "BuyEnergyView") << "the window waits for the controller's answer";
}

// The purchases left: the whole limit without a record, the limit less the purchases made, and 0 when
// used up, where a press still reaches the activity controller (which refuses).
TEST_F(BuyWindowsTest, TheAttemptWindowShowsThePurchasesLeftAndHandsEveryPressOver) {
    auto def = std::make_shared<ActivityData::Def>();
    def->id = 10001;
    def->countPurchaseLimit = 3;
    // One cost bundle with an item count of 60, which is the "60" expected on the price text.
    def->countPurchaseConsume = {QVConfig::ItemBundle{}};
    def->countPurchaseConsume.front().itemCount = 60;
    struct Case {
        const char* name;
        std::optional<int32_t> purchased;
        int32_t left;
    };
    // The limit is 3: no record leaves 3, one purchase leaves 3 - 1 = 2, three purchases leave 3 -
    // 3 = 0.
    for (const Case& c : {Case{"no record", std::nullopt, 3}, Case{"one bought", 1, 2}, Case{"used up", 3, 0}}) {
        SCOPED_TRACE(c.name);
        // Emptied in each row, so a row without a purchase count really has no record instead of
        // the one from the row before.
        proxy->records.clear();
        if (c.purchased) {
            PrstData::ActivityRecord record;
            record.activityId = 10001;
            record.purchasedCount = *c.purchased;
            proxy->records[10001] = record;
        }
        calls.clear();
        BuyActivityCountVC* w = OpenAttempts(def);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->remainingPurchases(), c.left);
        auto* left = dynamic_cast<TextLocalization*>(w->m_RemainCountText.get());
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->key, "activity_purchase_remain_count");
        EXPECT_EQ(left->aP, LocalizationArgs{c.left});
        EXPECT_EQ(w->m_PuchaseCountText->text(), "x1");
        EXPECT_EQ(w->m_DiamondCostText->text(), "60");
        Press("BuyActivityCountView/DiamondPurchaseBtn");
        // The second press matters because the window is opened once per row. If each opening
        // added another handler, the third row would log six entries for two presses instead of
        // two.
        Press("BuyActivityCountView/DiamondPurchaseBtn");
        EXPECT_EQ(calls, (std::vector<std::string>{"buy 10001", "buy 10001"})) << "one handler however often opened";
        Press("BuyActivityCountView/CloseButton");
        EXPECT_NE(CurrentWindow(), "BuyActivityCountView");
    }
}

}  // namespace
}  // namespace stagewindows
