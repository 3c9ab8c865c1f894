/*
 * Checks the facade through which screens call the Lua scripts: values come back as optionals or
 * pointers, requests leave as channel messages, and whatever the scripts lack reads as absent.
 * Some tests start the sample scripts, others set a small main script of their own with just the
 * pieces they need, and the last one starts no host at all. In each case the scripts have to be
 * set before Start. The facade is fetched anew for every call, so a test double registered in
 * between takes over at once.
 */
#include "ui/screens/common/ScreenScripts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "foundation/QVMessage.h"
#include "lua/LuaConfigScriptSide.h"
#include "lua/LuaTestSupport.h"
#include "support/ChannelRecorder.h"
#include "support/ContextDouble.h"
#include "support/FakeScreenScripts.h"

namespace {

class ScreenScriptsTest : public lua_test::HostFixture {
protected:
    // The script models are forgotten before the host that served them is taken down, so the next
    // test does not meet models of a closed script state.
    void TearDown() override {
        lua_test::ForgetScriptModels();
        lua_test::HostFixture::TearDown();
    }
    // The order matters: the scripts are loaded, the host starts on them, and the models are
    // initialised from the running host.
    void StartSamples() {
        LoadSampleScripts();
        Start();
        QVLua::LuaConfigScriptSide::InitModels();
    }
    static IScreenScripts& Scripts() { return ScreenScripts::Get(); }
};

TEST_F(ScreenScriptsTest, TheSampleScriptsAnswerThroughTheFacade) {
    StartSamples();
    engine::GameObject* root = engine::GameObject::Create("Cell");
    std::shared_ptr<IScriptCell> cell = Scripts().NewCell(ScriptCellKind::Btn, root->transform());
    ASSERT_NE(cell, nullptr);
    QVConfig::ItemViewInfo face;
    face.id = 14;
    cell->RefreshWithItemVI(face);
    int clicks = 0;
    cell->AddButtonListener([&] { ++clicks; });
    // Making a Btn cell goes through the script class of this name, so its global table must exist
    // by now.
    EXPECT_EQ(Eval("type(BaseItemCellBtn)").string(), "table");

    EXPECT_EQ(Scripts().TowerHaveEnterableLevel(100), std::optional<bool>(true));
    // Absent and false are different answers: level 99 must give an optional that holds false, not
    // an empty one.
    EXPECT_EQ(Scripts().TowerHaveEnterableLevel(99), std::optional<bool>(false));
    EXPECT_EQ(Scripts().TowerCurrentLevel(), std::optional<int64_t>(1));
    std::vector<bool> answers;
    // The sample script answers during the call, so the list can be compared without stepping.
    // Finishing also moves the current level from 1 to 2.
    EXPECT_TRUE(Scripts().TowerFinishLevel([&](bool ok) { answers.push_back(ok); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Scripts().TowerCurrentLevel(), std::optional<int64_t>(2));

    const std::optional<PiggyBankResult> bank = Scripts().GetPiggyBankResult();
    ASSERT_TRUE(bank);
    EXPECT_FALSE(bank->isOpenPiggyBank);
    EXPECT_EQ(bank->curGrade, 1);
    EXPECT_EQ(Scripts().GetMaxGemNum(2), std::optional<int32_t>(1500));
    // RefreshData has not run here, so the dispatch model has no missions and therefore no red
    // dot. The next test shows what a login adds.
    EXPECT_FALSE(Scripts().DispatchShowRedDot());
    EXPECT_TRUE(Scripts().DispatchEntities().empty());
    EXPECT_TRUE(Scripts().OpenGuild());
    EXPECT_EQ(Scripts().GlobalInt(IScreenScripts::kTitanStateClose), std::optional<int64_t>(0));
    EXPECT_EQ(Scripts().GlobalInt(IScreenScripts::kTitanStateBattle), std::optional<int64_t>(2));
}

TEST_F(ScreenScriptsTest, TheSampleDispatchModelSendsTwoMissionsOutAtTheFirstLogin) {
    StartSamples();
    Eval("require('models.DispatchModel'):RefreshData({})");
    // The time is taken from the scripts' own clock, the one the end times are compared with. The
    // tolerance of 2 s covers the clock moving on between the calls.
    const int64_t now = Eval("os.time()").integer();
    std::vector<DispatchEntity> missions = Scripts().DispatchEntities();
    ASSERT_EQ(missions.size(), 2u);
    EXPECT_TRUE(missions[0].inProgress && missions[1].inProgress);
    EXPECT_NEAR(static_cast<double>(missions[0].endTime - now), 2 * 3600, 2);
    // 5.5 * 3600 = 19800 seconds after the login; the first mission ends after 2 * 3600 = 7200.
    EXPECT_NEAR(static_cast<double>(missions[1].endTime - now), 5.5 * 3600, 2);
    EXPECT_FALSE(Scripts().DispatchShowRedDot());
    // A later login keeps the missions already out.
    Eval("require('models.DispatchModel'):RefreshData({})");
    missions = Scripts().DispatchEntities();
    ASSERT_EQ(missions.size(), 2u);
    EXPECT_NEAR(static_cast<double>(missions[0].endTime - now), 2 * 3600, 2);
}

TEST_F(ScreenScriptsTest, TheScreensRequestsReachTheHubsProductChannelWithTheirValues) {
    StartSamples();
    // The recorder has to exist before the first request is sent, since it can hold just what
    // arrives while it listens.
    testsupport::ChannelRecorder channel;
    struct Request {
        std::function<void()> send;
        int32_t key;
        int32_t value;
    };
    const std::vector<Request> requests = {
        {[] { Scripts().PurchaseItem(8); }, QVMessage::ProductController::PurchaseItem, 8},
        {[] { Scripts().OpenDailyGiftBox(3); }, QVMessage::ProductController::OpenDailyGiftBox, 3},
        {[] { Scripts().ExchangeFighter(2); }, QVMessage::ProductController::ExchangeFighter, 2}};
    for (const Request& r : requests) {
        // Emptied for each request, so the comparison below demands exactly one message per call
        // and not merely that the key turns up.
        channel.messages.clear();
        r.send();
        ASSERT_EQ(channel.Keys(), std::vector<int32_t>{r.key});
        // The pointer form of any_cast gives null when the stored type is not exactly int32_t, so
        // a value sent as int64_t, the usual width of a Lua integer, would fail here even with the
        // right number.
        const auto* value = std::any_cast<int32_t>(&channel.messages[0].second);
        ASSERT_NE(value, nullptr) << r.key;
        EXPECT_EQ(*value, r.value);
    }
}

TEST_F(ScreenScriptsTest, ACallbackTheScriptsCallTwiceReachesTheScreenOnce) {
    // The script calls back with false and then with true before it returns. The first answer
    // wins, so the list must hold false alone.
    SetMain("Tower = { FinishTowerLevel = function(self, cb) cb(false); cb(true) end }",
            "GameContext.Register('TowerModel', Tower)");
    Start();
    std::vector<bool> answers;
    EXPECT_TRUE(Scripts().TowerFinishLevel([&](bool ok) { answers.push_back(ok); }));
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// Each missing piece reads as absent, twice, and is logged in red once.
TEST_F(ScreenScriptsTest, AMissingScriptFunctionOrGlobalIsLoggedOnceAndReadsAbsent) {
    // Each table lacks something different: Tower has no functions or data, Piggy's function
    // raises an error, Dispatch has an entry without IsInprogress, and GuildModel is not
    // registered.
    SetMain("Tower = {} Piggy = { GetPiggyBankResult = function() error('broken') end }"
            " Dispatch = { sortedEntityList = { { endTime = 5 } } }",
            "GameContext.Register('TowerModel', Tower) GameContext.Register('PiggyBankModel', Piggy)"
            " GameContext.Register('DispatchModel', Dispatch)");
    Start();
    engine::GameObject* root = engine::GameObject::Create("Cell");
    bool called = false;
    // Pairs a part of the expected log line with a call that returns true when the facade's answer
    // is the absent one.
    struct Case {
        const char* logged;
        std::function<bool()> absent;
    };
    const std::vector<Case> cases = {
        {"BaseItemCellGet.new is missing",
         [&] { return Scripts().NewCell(ScriptCellKind::Get, root->transform()) == nullptr; }},
        {"ActorSelectPanel.new is missing", [&] { return Scripts().NewObject("ActorSelectPanel.new", {}) == nullptr; }},
        {"TowerModel.HaveEnterableLevel is missing", [&] { return !Scripts().TowerHaveEnterableLevel(1); }},
        {"TowerModel.FinishTowerLevel is missing",
         [&] { return !Scripts().TowerFinishLevel([&](bool) { called = true; }); }},
        {"TowerModel.towerPrstData.towerRecord.curLevel is missing", [&] { return !Scripts().TowerCurrentLevel(); }},
        {"PiggyBankModel.GetPiggyBankResult failed", [&] { return !Scripts().GetPiggyBankResult(); }},
        {"GuildModel is missing", [&] { return !Scripts().OpenGuild(); }},
        {"DispatchModel.sortedEntityList entry.IsInprogress is missing",
         [&] {
             // A missing IsInprogress does not drop the entry: it stays in the list with its end
             // time of 5 and counts as not in progress.
             const auto list = Scripts().DispatchEntities();
             return list.size() == 1 && !list[0].inProgress && list[0].endTime == 5;
         }},
        {"TitanChallengeDataDefs.STATE.CLOSE is missing",
         [&] { return !Scripts().GlobalInt(IScreenScripts::kTitanStateClose); }},
        {"script window DialogView is missing", [&] { return !Scripts().OpenWindow("DialogView"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // A capture of its own for each case, so the count covers just the two calls below.
        engine::LogCapture log;
        EXPECT_TRUE(c.absent());
        EXPECT_TRUE(c.absent());
        size_t lines = 0;
        for (const std::string& m : log.Messages(engine::LogType::Error))
            if (m.find(c.logged) != std::string::npos) ++lines;
        // A failing function is reported on each call; a missing one once.
        EXPECT_EQ(lines, std::string(c.logged).ends_with("failed") ? 2u : 1u);
    }
    // When the finish function is missing the call returns false and the callback must not run,
    // not even with a negative answer.
    EXPECT_FALSE(called);
}

TEST_F(ScreenScriptsTest, WithoutAScriptHostEverythingReadsAbsentAndARegisteredFakeAnswers) {
    engine::LogCapture log;
    // The host was not started in this test, so even creating a cell must end in a null result and
    // a log line, not in a crash.
    EXPECT_EQ(Scripts().NewCell(ScriptCellKind::Base, nullptr), nullptr);
    EXPECT_FALSE(Scripts().HasModel(IScreenScripts::kTowerModel));
    EXPECT_FALSE(Scripts().GlobalInt(IScreenScripts::kTitanStateBattle));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "BaseItemCell.new is missing"));

    testsupport::FakeScreenScripts fake;
    // Registers the fake for as long as this object lives. It is declared after the fake and so
    // destroyed first, which keeps the facade from pointing at a dead object.
    testsupport::ContextDouble<IScreenScripts> registered(&fake);
    EXPECT_EQ(&Scripts(), &fake);
    Scripts().OpenChest(3, true, 10);
    ASSERT_EQ(fake.products.size(), 1u);
    EXPECT_EQ(fake.products[0].first, 1008);
}

}  // namespace
