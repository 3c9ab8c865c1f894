/*
 * Runs two shop windows end to end: a test presses a button, the request reaches an in-process
 * server, and the answer is checked in the request log, the models and the window's texts. SetUp
 * builds the models first, then registers the UI types, makes the product service from those
 * models and starts the script client. Each test seeds the models, hands its window a record of
 * configs and callbacks, shows it and steps frames until nothing is pending. TearDown destroys the
 * windows before the script client and the service.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HubWindowRig.h"
#include "app/AAResources.h"
#include "config/ActivityConfig.h"
#include "config/BaseConfig.h"
#include "config/OpenChestChanceConfig.h"
#include "config/OpenChestConfig.h"
#include "config/StageConfig.h"
#include "data/ProductServiceRmt.h"
#include "data/RemoteModelProxy.h"
#include "data/RmtServiceFixture.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "foundation/Settings.h"
#include "lua/LuaClient.h"
#include "lua/LuaTestSupport.h"
#include "lua/lib/ScriptLibraries.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/shop/ActivityVC.h"
#include "ui/screens/shop/LuckyLotteryView.h"
#include "ui/screens/shop/ShopScreenTypes.h"

namespace {

namespace bj = boost::json;

// The wheel and the hall against the reference game server in this process: the wheel's spin goes through
// the sample scripts' product controller and the real product service, the hall's entry through the
// remote model proxy; the answers drive the windows.
class WheelAndHallServerTest : public modelstest::RmtServiceTest {
protected:
    void SetUp() override {
        // Assigned ahead of the base SetUp, so the remote proxy factory is already in place when
        // that set-up runs.
        makeProxy = [] { return std::make_shared<RemoteModelProxy>(); };
        RmtServiceTest::SetUp();
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        Ombrel::UIFramework::InstallFrameTypes();
        InstallSmallWidgetTypes();
        InstallShopScreenTypes();
        AAResources::Install();
        // Made from the fixture's own models, so it can be built no earlier than the base SetUp.
        service = std::make_shared<ProductServiceRmt>(
            ProductServiceRmt::Models{product, activeProxy, common, equip, fighter, gem, daily});
        ProductService::SetInstance(service);
        // Pins the server's clock to the fixture's moment and empties the player's wheel records,
        // so the spin starts from a known state on the server.
        server.Update([](testsupport::ServerState& s) {
            s.info.timestamp = modelstest::kNowSec;
            s.players.at(kRmtPlayer).data["lucky_lottery_infos"] = bj::array{};
        });
        QVLua::InstallScriptLibraries();
        scripts = lua_test::SampleScripts();
        // The source reads `scripts` through `this`, so the map is filled first and the source is
        // installed before Init. An unknown key yields nullopt, which differs from an empty
        // script.
        QVLua::LuaClient::SetScriptSource(
            [this](std::string_view key) -> std::optional<std::vector<uint8_t>> {
                auto it = scripts.find(std::string(key));
                if (it == scripts.end()) return std::nullopt;
                return std::vector<uint8_t>(it->second.begin(), it->second.end());
            });
        engine::GameObject::Create("LuaClient")->AddComponent<QVLua::LuaClient>();
        QVLua::LuaClient::Instance()->Init();
    }
    void TearDown() override {
        // The windows go first, while the script client and the product service still exist.
        wheel.Destroy();
        hall.Destroy();
        QVLua::LuaClient::Dispose();
        // The source lambda holds `this`; clearing it keeps a later lookup from reaching a
        // destroyed fixture.
        QVLua::LuaClient::SetScriptSource(nullptr);
        lua_test::ForgetScriptModels();
        ProductService::SetInstance(nullptr);
        service.reset();
        RmtServiceTest::TearDown();
        Settings::Reset();
    }
    // Counts over the server's whole request log, so a request sent twice shows up as 2, which a
    // look at the last body would miss.
    int32_t Requests(const std::string& opType) {
        int32_t n = 0;
        for (const auto& r : server.requests()) n += r.opType == opType ? 1 : 0;
        return n;
    }

    std::shared_ptr<ProductServiceRmt> service;
    std::map<std::string, std::string> scripts;
    shop_test::HubWindowRig<LuckyLotteryView> wheel;
    shop_test::HubWindowRig<ActivityVC> hall;
};

TEST_F(WheelAndHallServerTest, TheWheelSpinsToTheServersPrizeAndShowsIt) {
    // Wheel 8 starts with 5 spins left; one spin must bring both the record and the window's text
    // to 4.
    product->SetLuckyLotteryRecord(8, 5, 0, false);
    LuckyLotteryView* vc = wheel.Make("LuckyLotteryView");
    ASSERT_NE(vc, nullptr);
    std::vector<std::vector<QVConfig::ItemDropBundle>> shown;
    auto r = std::make_shared<LuckyLotteryProperties>();
    r->userData = activeProxy;
    r->baseConfig = GameContext::Retrieve<BaseConfig>();
    r->openChestConfig = GameContext::Retrieve<Veltrane::Data::OpenChestConfig>();
    r->openChestChanceConfig = GameContext::Retrieve<Veltrane::Data::OpenChestChanceConfig>();
    // Each call adds an entry, so the later size check of 1 proves that the prize was shown
    // exactly once.
    r->ShowRewardWindow = [&shown](const std::vector<QVConfig::ItemDropBundle>& b, GetRewardSource source) {
        EXPECT_EQ(source, GetRewardSource::LuckLottery);
        shown.push_back(b);
    };
    vc->Show(r);
    Step();

    ASSERT_TRUE(wheel.Press("StartBtn")) << wheel.lastRefusal;
    Step(3);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(LastBody("GET_LUCKY_LOTTERY").at("chest_id"), 8);
    ASSERT_TRUE(vc->isStartLottery) << "the answer started the spin";
    // The index picks a row of chestChanceDefList below, so a negative value has to stop the test
    // here.
    ASSERT_GE(vc->curRewardIndex, 0) << "the server's prize is on the wheel";
    EXPECT_EQ(product->GetLuckyLotteryRecord(8).remainCount, 4);
    EXPECT_EQ(vc->remainTimesText->text(),
              TextLocalization::FormatLocalization("ui_lucky_remain_times", {LocalizationArg(4)}));
    EXPECT_FALSE(vc->startBtn->interactable()) << "an hour to wait";

    // Both the spin and its finishing phase must end before the prize is compared. The cap of 400
    // steps at 0.25 s allows 100 s of simulated time, so a wheel that fails to stop reaches the
    // checks below instead of hanging the run.
    int frames = 0;
    while ((vc->isStartLottery || vc->finishing()) && frames++ < 400) Step(1, 0.25f);
    EXPECT_EQ(vc->curRotateIndex, vc->curRewardIndex);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].size(), 1u);
    // The expected prize is read from the slot that the answer chose, so the test holds whichever
    // prize the server draws.
    const auto row = vc->chestChanceDefList.at(vc->curRewardIndex);
    EXPECT_EQ(shown[0][0].itemCount, row->count);
    EXPECT_EQ(shown[0][0].itemId, row->itemID);
    EXPECT_TRUE(wheel.Press("BackBtn")) << wheel.lastRefusal;
    EXPECT_FALSE(log().Contains(engine::LogType::Error, "LuckyLottery"));
}

TEST_F(WheelAndHallServerTest, TheHallListsItsEntriesAndEntersOne) {
    const auto stages = GameContext::Retrieve<StageConfig>();
    for (int32_t i = 1; i <= 3; ++i) {
        PrstData::StageRecord record;
        record.stageID = stages->GetStageIdByIndex(i);
        record.isFinished = true;
        record.isSettled = true;
        battle->SetStageRecord(record, true);
    }
    const auto activities = GameContext::Retrieve<ActivityConfig>();
    const engine::DateTime now = CurrentAppData().LocalNow();
    // Open from now for 3723 s, which is 3600 + 120 + 3, so the closing time below must read 01,
    // 02 and 03.
    activeProxy->UpdateActivityState(10001, now, now.AddTicks(3723 * engine::TimeSpan::TicksPerSecond), true,
                                     false);
    common->SetEnergyCount(30);

    ActivityVC* vc = hall.Make("ActivityView");
    ASSERT_NE(vc, nullptr);
    auto r = std::make_shared<ActivityViewProperties>();
    r->userData = activeProxy;
    r->activityConfig = activities;
    r->stageConfig = stages;
    // The window passes on an id and the sweep flag; the stage id is looked up here before the
    // proxy is called.
    r->enterButtonClickAction = [this, activities](int32_t id, bool sweep) {
        activeProxy->EnterActivity(id, activities->GetActivityDef(id)->stageId, sweep);
    };
    vc->Show(r);
    Step();
    ActivityItemView* daily = nullptr;
    // The entry is found by the view's own id, 1, while the request checked later carries 10001,
    // the activity seeded above.
    for (const auto& view : vc->m_ItemViews)
        if (view && view->id == 1) daily = view.get();
    ASSERT_NE(daily, nullptr);
    // Proves that the button's path exists before it is pressed, and gives the whole tree as the
    // failure message.
    const std::string dump = hall.Dump();
    EXPECT_NE(dump.find("Entries/Entry1/Cont/EnterBtn"), std::string::npos) << dump;
    EXPECT_EQ(daily->remainCountText->text(),
              TextLocalization::FormatLocalization("activity_remain_count", {LocalizationArg(3)}));
    EXPECT_EQ(
        daily->closeTimeText->text(),
        TextLocalization::FormatLocalization(
            "activity_remain_time", {LocalizationArg("01"), LocalizationArg("02"), LocalizationArg("03")}));

    ASSERT_TRUE(hall.Press("Entries/Entry1/Cont/EnterBtn")) << hall.lastRefusal;
    Step(3);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(LastBody("ENTER_ACTIVITY").at("activity_id"), 10001);
    EXPECT_EQ(Requests("ENTER_ACTIVITY"), 1);
    // Reads the same view object as before the press, so the answer has to update the entry in
    // place: 3 entries left become 2.
    EXPECT_EQ(daily->remainCountText->text(),
              TextLocalization::FormatLocalization("activity_remain_count", {LocalizationArg(2)}))
        << "the answer refreshed the entry";
    EXPECT_FALSE(log().Contains(engine::LogType::Error, "ActivityView"));
}

}  // namespace
