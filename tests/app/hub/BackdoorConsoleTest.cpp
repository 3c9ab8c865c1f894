/*
 * Feeds console command lines to hub->ExecuteBackdoorCmd and compares the returned bool, the tips
 * shown, a request to quit and the state that changed. The fixture registers recording doubles for
 * the server setting, the frame rate overlay and the debug panel before InitHub, and adds a stage
 * and a viewport whose debug values the commands set. Much of that state is static, so TearDown
 * clears it between tests. The large table runs as one session: its rows build on each other, and
 * "reporter" in the middle turns on the request debug switch that the later rows need.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "HubFixture.h"
#include "app/hub/GameController.h"
#include "app/hub/HubSeams.h"
#include "ui/screens/shop/BackdoorVC.h"
#include "ui/screens/shop/InfoVC.h"
#include "ui/screens/shop/SettingVC.h"
#include "battle/actors/BattleViewportController.h"
#include "data/UserAttribute.h"
#include "data/VersionData.h"
#include "engine/core/Application.h"
#include "engine/device/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "net/ServerAddress.h"
#include "net/RemoteService.h"
#include "net/RemoteServiceState.h"
#include "net/ServiceRequest.h"
#include "stage/BattleData.h"
#include "stage/StageController.h"
#include "stage/UserAttrsData.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"

namespace hub_test {
namespace {

using engine::PlayerPrefs;
using Veltrane::Data::UserAttrsData;

constexpr const char* kDone = "执行成功！";
constexpr const char* kBadTime = "输入的时间格式错误，\n 请按照(yyyy-MM-dd HH:mm:SS)的格式";
// ToJson hands out this text and no test stores it directly, so finding it in the prefs after
// "forceplayer" shows that the choice was read from the setting and written back.
constexpr const char* kServerChoice = R"({"selectServerInfoId":1,"overridedUrl":"https://test.example/"})";

// Logs each switch as a word and its argument, such as "switch 1" or "custom b", so one list shows
// which way a command went, with what, and in which order.
class ServersDouble : public IHubServerSetting {
public:
    std::vector<std::string> calls;
    void SwitchServiceInfo(int32_t id) override { calls.push_back("switch " + std::to_string(id)); }
    // Takes what the start-up's table takes: an http or https address with a host.
    bool SwitchToCustomServer(const std::string& address) override {
        // Logged before the address is judged, so a refused one shows up too: "switchserver x b c
        // d" leaves "custom b" here although false is returned.
        calls.push_back("custom " + address);
        return ServerAddress::IsValid(address);
    }
    std::string ToJson() override { return kServerChoice; }
    void FromJsonOverwrite(const std::string& json) override {
        PlayerPrefs::SetString(UserAttribute::kServiceSettingKey, json);
    }
    std::string GetUrl() override { return "https://servers.test/option.do"; }
};

class OverlayDouble : public IFrameRateOverlay {
public:
    // Keeps the whole history, not just the last state, so a test can tell a repeated call from no
    // call at all.
    std::vector<bool> shown;
    void ShowFPS(bool show) override { shown.push_back(show); }
};

class PanelDouble : public IDebugOptionsPanel {
public:
    bool running = false;
    int32_t starts = 0;
    bool IsRunning() override { return running; }
    void Start() override {
        ++starts;
        // Start flips what IsRunning reports, which lets the second "reporter" row find the panel
        // running and leave starts at 1.
        running = true;
    }
};

class BackdoorConsoleTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The console is the developer build's; these tests run it in a release build too.
        GameController::developerConsole = true;
        front->onShowTipsContent.AddListener(
            [this](const std::string& text) { contentTips.push_back(text); });
        // The doubles go in before InitHub so that they are in place when the hub starts. The
        // fixture keeps its own shared pointers to them, through which the tests read what was
        // recorded.
        GameContext::Register<IHubServerSetting>(servers);
        GameContext::Register<IFrameRateOverlay>(overlay);
        GameContext::Register<IDebugOptionsPanel>(panel);
        auto* stageGo = engine::GameObject::Create("StageController");
        battleStage = stageGo->AddComponent<StageController>();
        // Disabled because the tests need the stage as the holder of battleData and of the
        // viewport, not as a running battle.
        battleStage->SetEnabled(false);
        viewport = stageGo->AddComponent<BattleViewportController>();
        battleStage->SetVpController(viewport);
        InitHub();
    }
    void TearDown() override {
        // The switch is static and "reporter" leaves it on. Without this, a later test that
        // expects debugOn() to be false, such as the editor one, would depend on the order of the
        // tests.
        ServiceRequest::SetDebugOn(false);
        UserAttrsData::prstDebugAttr().Clear();
        // "tg 7" leaves its request in the queue, and the release build test expects an empty one.
        RemoteService::CurrentState().requestQueue.clear();
        GameContext::Unregister<IHubServerSetting>();
        GameContext::Unregister<IFrameRateOverlay>();
        GameContext::Unregister<IDebugOptionsPanel>();
        // Static strings that the information window test fills in.
        UserAttribute::validConfigCode.clear();
        UserAttribute::validHotResVersion.clear();
        UserAttribute::configRemotePath.clear();
        HubTest::TearDown();
    }

    // The tips shown since the last call.
    std::vector<std::string> TakeTips() {
        std::vector<std::string> taken;
        // The swap leaves contentTips empty, so tips from one command cannot be counted for the
        // next.
        taken.swap(contentTips);
        return taken;
    }
    // Whether the app was asked to quit since the last call.
    static bool TakeQuit() {
        // Read before the reset, which drops the request; the other order would lose the answer.
        const bool quit = engine::Application::quitRequested();
        engine::Application::Reset();
        return quit;
    }
    Veltrane::Data::BattleData& battle() { return *battleStage->battleData; }
    // The record the stand-in screen was opened with last; none when it never opened.
    template <class Stub>
    static auto Opened() -> std::remove_cvref_t<decltype(std::declval<Stub&>().Properties())> {
        // A null result is a valid answer, meaning that the screen never opened, so the record
        // type has to be constructible from nullptr. The return type drops the reference, so the
        // caller holds its own copy of the record pointer.
        Stub* screen = engine::FindObjectOfType<Stub>(true);
        if (screen == nullptr) return nullptr;
        return screen->Properties();
    }

    std::shared_ptr<ServersDouble> servers = std::make_shared<ServersDouble>();
    std::shared_ptr<OverlayDouble> overlay = std::make_shared<OverlayDouble>();
    std::shared_ptr<PanelDouble> panel = std::make_shared<PanelDouble>();
    StageController* battleStage = nullptr;
    BattleViewportController* viewport = nullptr;
    std::vector<std::string> contentTips;
};

// The command lines in order, over one run: what each returns, the tips it shows, whether it quits, and
// what it changed.
TEST_F(BackdoorConsoleTest, CommandLines) {
    // These three values are bait for the "forceplayer" rows near the end: the user id has to
    // survive the wipe of the prefs, while "core" and the version entry have to go.
    UserAttribute::SetGooglePlayGameUserId("g-1");
    PlayerPrefs::SetString("core", "{\"currLevel\":7}");
    PlayerPrefs::SetString(VersionData::PREFS_KEY_VERSION, "{\"version\":\"1.0.0\"}");
    auto& debugAttr = UserAttrsData::prstDebugAttr();
    const std::vector<std::string> done = {kDone};
    const std::vector<std::string> none;
    auto queued = [] { return RemoteService::CurrentState().requestQueue.size(); };

    // One command and its expected outcome. A false result does not mean that nothing happened:
    // "tg 7" queues a request and "switchserver 1" quits, yet both return false and show no tip. A
    // null check means there is no further state to look at.
    struct Row {
        std::string line;
        bool result;
        std::vector<std::string> tips;
        bool quits;
        std::function<void()> check;
    };
    // Order matters, since counts and values carry over from row to row; a row put in between can
    // shift later expectations. Unreadable numbers are not treated alike: "atk x" sets the attack
    // to 0, while "timescale abc" keeps the 1.5 of the row before, and both still report done.
    const std::vector<Row> rows = {
        {"", false, none, false, nullptr},
        {"    ", false, none, false, nullptr},
        {"nosuch 1", false, none, false, nullptr},
        // Refused until the request debug switch is on, whatever the arguments.
        {"wavedebug 3", false, none, false, [&] { EXPECT_EQ(battle().debugWaveId, 0); }},
        {"GodMode ON", false, none, false, [&] { EXPECT_FALSE(debugAttr.godMode); }},
        {"atk 50", false, none, false, [&] { EXPECT_EQ(debugAttr.dAtk(), 0); }},
        {"skillcd 2", false, none, false, [&] { EXPECT_EQ(battle().debugSkillCd, 0); }},
        {"forceplayer p-7", false, none, false, [&] { EXPECT_EQ(UserAttribute::OverridedPlayerId(), ""); }},
        {"timescale 2", false, none, false, [&] { EXPECT_EQ(viewport->workTimeScale, 1.0f); }},
        {"changetime 2024-05-01 10:00:00", false, none, false,
         [&] { EXPECT_TRUE(clock->changedTo.empty()); }},
        {"battlestar 3", false, none, false, [&] { EXPECT_EQ(battle().debugBattleStar, 0); }},
        {"autoplay", false, none, false, nullptr},
        // Open to everyone.
        {"fps 1", true, done, false, [&] { EXPECT_EQ(overlay->shown, std::vector<bool>{true}); }},
        {"FPS x", true, done, false,
         [&] {
             // The command name matches in either case, and "x" counts as off instead of being
             // refused. The bare "fps" after it is refused and adds no entry, so the size stays 2.
             EXPECT_EQ(overlay->shown, (std::vector<bool>{true, false}));
         }},
        {"fps", false, none, false, [&] { EXPECT_EQ(overlay->shown.size(), 2u); }},
        {"forcegroup 3", true, done, false, [&] { EXPECT_EQ(UserAttribute::GetGroup(), 3); }},
        {"forcegroup", false, none, false, nullptr},
        {"tg", false, none, false, [&] { EXPECT_EQ(queued(), 0u); }},
        {"tg 7x", false, none, false, [&] { EXPECT_EQ(queued(), 0u); }},
        {"tg 7", false, none, false,
         [&] {
             // Ends this check when the queue is empty, as back() on an empty queue is undefined.
             ASSERT_EQ(queued(), 1u);
             const auto& request = RemoteService::CurrentState().requestQueue.back();
             EXPECT_TRUE(request->forceWait());
             const std::string& body = request->jsonData();
             // Looks for fragments, so the order of the fields and further fields in the body do
             // not matter.
             EXPECT_NE(body.find(R"("opType":"TESTGM")"), std::string::npos) << body;
             EXPECT_NE(body.find(R"("code":7)"), std::string::npos) << body;
             EXPECT_NE(body.find(R"("playerID":")" + UserAttribute::GetPlayerId() + "\""), std::string::npos)
                 << body;
         }},
        {"switchserver", false, none, false, [&] { EXPECT_TRUE(servers->calls.empty()); }},
        {"switchserver x", false, none, false, [&] { EXPECT_TRUE(servers->calls.empty()); }},
        {"switchserver 1.5 x", false, none, false, [&] { EXPECT_TRUE(servers->calls.empty()); }},
        {"switchserver 1", false, none, true, [&] { EXPECT_EQ(servers->calls.back(), "switch 1"); }},
        {"switchserver 1 x", false, none, true,
         [&] {
             EXPECT_EQ(servers->calls, (std::vector<std::string>{"switch 1", "switch 1"}));
         }},
        {"SwitchServer   0 https://a.example b", false, none, true,
         [&] { EXPECT_EQ(servers->calls.back(), "custom https://a.example"); }},
        // A refused address switches nothing, so the run goes on.
        {"switchserver x b c d", false, none, false, [&] { EXPECT_EQ(servers->calls.back(), "custom b"); }},
        {"reporter", true, done, false,
         [&] {
             // From here on the switch stays on for the rest of the table, which is why commands
             // refused above now succeed.
             EXPECT_TRUE(ServiceRequest::debugOn());
             EXPECT_EQ(panel->starts, 1);
         }},
        {"reporter", true, done, false, [&] { EXPECT_EQ(panel->starts, 1) << "already running"; }},
        // Now the whole table.
        {"  godmode   ON  ", true, done, false, [&] { EXPECT_TRUE(debugAttr.godMode); }},
        {"godmode off", true, done, false, [&] { EXPECT_FALSE(debugAttr.godMode); }},
        {"godmode", false, none, false, nullptr},
        {"atk 50", true, done, false, [&] { EXPECT_EQ(debugAttr.dAtk(), 50); }},
        {"atk x", true, done, false, [&] { EXPECT_EQ(debugAttr.dAtk(), 0); }},
        {"wavedebug 3", true, done, false, [&] { EXPECT_EQ(battle().debugWaveId, 3); }},
        {"wavedebug", false, none, false, nullptr},
        {"skillcd 4", true, done, false, [&] { EXPECT_EQ(battle().debugSkillCd, 4); }},
        {"battlestar -5", true, done, false, [&] { EXPECT_EQ(battle().debugBattleStar, -5); }},
        {"timescale 1.5", true, done, false, [&] { EXPECT_EQ(viewport->workTimeScale, 1.5f); }},
        {"timescale abc", true, done, false, [&] { EXPECT_EQ(viewport->workTimeScale, 1.5f); }},
        {"timescale", false, none, false, nullptr},
        {"changetime 2024-05-01 10:00:00 ignored", true, done, false,
         [&] { EXPECT_EQ(clock->changedTo, std::vector<std::string>{"2024-05-01 10:00:00"}); }},
        {"changetime 2024-05-02", true, done, false,
         [&] { EXPECT_EQ(clock->changedTo.back(), "2024-05-02"); }},
        {"changetime 2024-13-45 10:00:00",
         false,
         {kBadTime},
         false,
         [&] { EXPECT_EQ(clock->changedTo.size(), 2u); }},
        {"changetime", false, none, false, nullptr},
        {"forceplayer", false, none, false, nullptr},
        // The server choice and the platform user information survive; everything else goes.
        {"forceplayer p-7", false, none, true,
         [&] {
             EXPECT_EQ(UserAttribute::GetPlayerId(), "p-7");
             EXPECT_FALSE(PlayerPrefs::HasKey("core"));
             EXPECT_FALSE(PlayerPrefs::HasKey(VersionData::PREFS_KEY_VERSION));
             EXPECT_EQ(PlayerPrefs::GetString(UserAttribute::kServiceSettingKey), kServerChoice);
             const std::string info = PlayerPrefs::GetString(UserAttribute::kPlatformUserInfoKey);
             EXPECT_NE(info.find(R"("overridedPlayerId":"p-7")"), std::string::npos) << info;
             EXPECT_NE(info.find(R"("googlePlayGameUserId":"g-1")"), std::string::npos) << info;
         }},
        // Clearing keeps only the server choice.
        {"forceplayer --", false, none, true,
         [&] {
             // "--" removes the override itself. The platform user information goes with it this
             // time, including the "g-1" that the previous row kept.
             EXPECT_EQ(UserAttribute::OverridedPlayerId(), "");
             EXPECT_FALSE(PlayerPrefs::HasKey(UserAttribute::kPlatformUserInfoKey));
             EXPECT_EQ(PlayerPrefs::GetString(UserAttribute::kServiceSettingKey), kServerChoice);
         }},
    };
    for (const Row& row : rows) {
        // All rows share the same expectations below, so the trace is what names the failing
        // command.
        SCOPED_TRACE("line \"" + row.line + "\"");
        EXPECT_EQ(hub->ExecuteBackdoorCmd(row.line), row.result);
        EXPECT_EQ(TakeTips(), row.tips);
        // TakeQuit also resets the application, so it has to run for every row, and a row's check
        // comes too late to see the quit request.
        EXPECT_EQ(TakeQuit(), row.quits);
        if (row.check) row.check();
    }
}

TEST_F(BackdoorConsoleTest, TheEditorRunsTheRefusedCommandsWithoutTheDebugSwitch) {
    engine::Application::SetIsEditor(true);
    EXPECT_TRUE(hub->ExecuteBackdoorCmd("GodMode ON"));
    EXPECT_TRUE(UserAttrsData::prstDebugAttr().godMode);
    // The switch is still off, so the command was let through by the editor alone.
    EXPECT_FALSE(ServiceRequest::debugOn());
}

TEST_F(BackdoorConsoleTest, AutoplayStartsTheInactiveBotObject) {
    engine::Application::SetIsEditor(true);
    // None at all, then only an engine-hidden one: nothing runs, not even "reporter".
    EXPECT_FALSE(hub->ExecuteBackdoorCmd("autoplay 2 80"));
    auto* hidden = engine::GameObject::Create("AutoPlay");
    // Has the name that the command looks for, and is created before the real bot, so the lookup
    // has to pass it over by its flags.
    hidden->SetHideFlags(engine::HideFlags::HideAndDontSave);
    EXPECT_FALSE(hub->ExecuteBackdoorCmd("autoplay 2 80"));
    EXPECT_FALSE(ServiceRequest::debugOn());
    EXPECT_TRUE(TakeTips().empty());

    auto* bot = engine::GameObject::Create("AutoPlay");
    // Starts inactive so that activeSelf() below can only be true through the command.
    bot->SetActive(false);
    EXPECT_TRUE(hub->ExecuteBackdoorCmd("AutoPlay 2.5 80"));
    EXPECT_TRUE(bot->activeSelf());
    EXPECT_TRUE(ServiceRequest::debugOn());
    EXPECT_EQ(panel->starts, 1);
    // The first argument is the time scale and the second the attack.
    EXPECT_EQ(viewport->workTimeScale, 2.5f);
    EXPECT_EQ(UserAttrsData::prstDebugAttr().dAtk(), 80);
    EXPECT_EQ(TakeTips(), (std::vector<std::string>{kDone, kDone})) << "the reporter's, then its own";

    // Arguments that do not read as numbers leave the values as they were.
    EXPECT_TRUE(hub->ExecuteBackdoorCmd("autoplay fast strong"));
    EXPECT_EQ(viewport->workTimeScale, 2.5f);
    // Unlike "atk x", which sets the attack to 0, an unreadable attack given to "autoplay" leaves
    // the 80 in place.
    EXPECT_EQ(UserAttrsData::prstDebugAttr().dAtk(), 80);
}

TEST_F(BackdoorConsoleTest, ShowinfoOpensTheInformationWindow) {
    engine::SystemInfo::SetDeviceModel("Phone X");
    engine::SystemInfo::SetGraphicsDeviceName("GPU Y");
    engine::Screen::SetResolution(1080, 1920);
    engine::Screen::SetSafeArea(0.0f, 48.5f, 1080.0f, 1800.0f);
    UserAttribute::SetRemoteGroup(3);
    UserAttribute::validConfigCode = "cfg-9";
    UserAttribute::validHotResVersion = "5";
    UserAttribute::configRemotePath = "remote/cfg";
    UserAttribute::ForceChangePlayerId("p-1");
    UserAttribute::SetGooglePlayGameUserId("g-1");
    UserAttribute::SetGooglePlayGameUserName("Gina");
    UserAttribute::SetGooglePlayGameEmail("gina@example.com");
    UserAttribute::SetIsRefuseLogin(true);
    UserAttribute::SetIsTourist(false);
    common->SetLatestDayTime(1714521600);            // 2024-05-01 00:00:00
    // The base class is named because plain hub is the controller that runs the commands.
    ModelsTest::hub->SetUserRegistTime(1714557600);  // 2024-05-01 10:00:00
    clock->now = 1714557600 + 50 * 3600 + 3599;      // 2024-05-03 12:59:59
    // The offset tells the two time lines apart. The current time is shown with it, 12:59:59 plus
    // one hour giving 13:59:59. The hours since registration leave it out and are cut to whole
    // hours: 50 h 59 min 59 s gives "50h", where the shifted time would give 51.
    clock->offset = 3600;
    clock->reliable = false;

    // Opening the window counts as false with no done tip, so the screen list is the evidence that
    // the command ran.
    EXPECT_FALSE(hub->ExecuteBackdoorCmd("showinfo"));
    EXPECT_TRUE(TakeTips().empty());
    EXPECT_EQ(TakeScreens(), std::vector<std::string>{"show InfoView"});
    auto info = Opened<InfoVC>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->tile, "User Info");
    EXPECT_EQ(info->playerId, "p-1");
    // Compared as a whole, so spacing counts: there is an empty line after the safe area, and no
    // space follows the colon in the two "(UTC)" lines.
    EXPECT_EQ(info->message,
              "DeviceModel: Phone X\n"
              "GraphicsDevice: GPU Y\n"
              "ScreenResolution: 1080*1920\n"
              "ScreenSafeArea: (x:0.00, y:48.50, width:1080.00, height:1800.00)\n\n"
              "RemoteUserGroup: 3\n"
              "ConfigCode: cfg-9\n"
              "HotResVersion: 5\n"
              "PlayerId: p-1\n"
              "GooglePlayGameUserId: g-1\n"
              "GooglePlayGameUserName: Gina\n"
              "GooglePlayGameEmail: gina@example.com\n"
              "IsRefuseLogin: True\n"
              "IsTourist: False\n"
              "ServerUrl: https://servers.test/option.do\n"
              "ConfigPath: remote/cfg\n"
              "LastDayTime: 2024-05-01 00:00:00\n"
              "NowDayTime: 2024-05-03 13:59:59\n"
              "RegistTime(UTC):2024-05-01 10:00:00\n"
              "RegistTimeToNow(UTC):50h\n"
              "IsTimeReliable: False\n");
}

#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD
TEST_F(BackdoorConsoleTest, TheSettingsWindowHandsTheConsoleItsCommandRunner) {
    hub->ShowBackdoorView();
    auto console = Opened<BackdoorVC>();
    // Both the record and its runner must exist before the runner is called.
    ASSERT_TRUE(console && console->executeCmdFunc);
    // "fps" is open to everyone, so this works without turning on the debug switch first.
    EXPECT_TRUE(console->executeCmdFunc("fps 1"));
    EXPECT_EQ(overlay->shown, std::vector<bool>{true});
}
#endif

TEST_F(BackdoorConsoleTest, AReleaseBuildHasNoConsole) {
    GameController::developerConsole = false;
    // The editor lets the refused commands through elsewhere; setting it here shows that a missing
    // console outweighs that.
    engine::Application::SetIsEditor(true);
    hub->ShowBackdoorView();
    hub->HandleSettingBtnClick();
    auto settings = Opened<SettingVC>();
    ASSERT_TRUE(settings && settings->backdoorOpenAction);
    // Second way to the console, after the direct ShowBackdoorView above. The single list of
    // screens below covers both attempts.
    settings->backdoorOpenAction();
    EXPECT_EQ(TakeScreens(), std::vector<std::string>{"show SettingView"}) << "no console window";
#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD
    EXPECT_EQ(Opened<BackdoorVC>(), nullptr);
#endif

    // A mix of commands that are open to everyone, need the switch, quit the application or queue
    // a request.
    for (const char* line : {"reporter", "fps 1", "godmode on", "switchserver 1", "forceplayer p-7", "tg 7"})
        EXPECT_FALSE(hub->ExecuteBackdoorCmd(line)) << line;
    // The return values prove little by themselves, because "switchserver 1", "forceplayer p-7"
    // and "tg 7" return false even when they work. The checks from here on look for the traces
    // they would leave.
    EXPECT_FALSE(ServiceRequest::debugOn());
    EXPECT_EQ(panel->starts, 0);
    EXPECT_TRUE(overlay->shown.empty());
    EXPECT_FALSE(UserAttrsData::prstDebugAttr().godMode);
    EXPECT_TRUE(servers->calls.empty());
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_TRUE(RemoteService::CurrentState().requestQueue.empty());
    EXPECT_TRUE(TakeTips().empty());
}

}  // namespace
}  // namespace hub_test
