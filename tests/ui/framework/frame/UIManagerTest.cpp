/*
 * Runs the UI front from its creation through InitAsync and then calls its shows: tips, combat
 * power, dialog, rewards and loading panels. SetUp registers the types, loads the content catalog
 * and connects doubles for the script host and the pop-up queue before it creates the UIManager.
 * The doubles and the frame's events write into one shared trace, so the order of steps can be
 * compared as a list of strings. Tests that need the frame or its panels call Init first; others
 * check the front without it. The last test makes similar calls from Lua.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/ItemUtil.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/GameContext.h"
#include "foundation/ProgressCollection.h"
#include "support/EngineFixture.h"
#include "support/HostEventsDouble.h"
#include "support/ScratchFolder.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/CommonPanels.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/IPopScreenController.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewBase.h"
#include "ui/screens/common/FlyAnimPanelView.h"
#include "ui/screens/common/ScreenCommonTypes.h"
#include "ui/screens/shop/GetRewardVC.h"
#include "ui/screens/shop/ShopScreenTypes.h"
#include "ui/screens/stage/LevelScreenTypes.h"

namespace {

using namespace Ombrel::UIFramework;
using Veltrane::UIManager;

// The pop-up queue as the start-up would register it; it hears the frame's shows and closes.
class PopupsDouble : public Veltrane::IPopScreenController {
public:
    // Must be set before Init runs, which writes through it unconditionally; the fixture points it
    // at its own trace.
    std::vector<std::string>* trace = nullptr;
    // Makes Init throw after its trace line is written, so a failing run still shows that the step
    // was reached.
    bool fail = false;
    // Called with the frame at the end of a successful Init; the fixture uses it to subscribe to
    // the frame's events.
    std::function<void(UIFrame*)> onInit;
    void Init() override {
        // The 1 or 0 records whether the frame existed at this moment, which pins the queue's
        // start after the frame's creation.
        trace->push_back(std::string("popups frame=") + (UIManager::main()->frame() ? "1" : "0"));
        if (fail) throw std::runtime_error("queue table missing");
        if (onInit) onInit(UIManager::main()->frame());
    }
    void ShowPopScreenFromQueue(const std::string&, std::shared_ptr<Ombrel::UIFramework::IScreenProperties>,
                                const std::string&, const std::string&) override {}
    bool CurScreenHasWindowToShow() const override { return false; }
};

// A start-up screen reduced to its hint text. It is a real component, because the front is never
// handed it and has to find it among the scene's objects.
class PreloadViewDouble : public engine::MonoBehaviour, public Veltrane::IPreloadView {
    ENGINE_COMPONENT(PreloadViewDouble)
public:
    std::string hint;
    void SetLoadingHintText(const std::string& text) override { hint = text; }
};

// Holds the front and what it talks to. The handlers given to the host, the queue and the progress
// source capture this object, so they are valid only as long as the fixture lives.
class UIManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // SetUp can run several times on one fixture, as in the failing-step test, so the host's
        // handlers are renewed here and the failure flags are put back further down.
        host.Renew();
        engine::RegisterRenderTypes();
        engine::RegisterCameraTypes();
        engine::RegisterUITypes();
        RegisterFoundationTypes();
        InstallFrameTypes();
        // The flight panel and the rewards window are the screens' own.
        InstallScreenCommonTypes();
        InstallShopScreenTypes();
        // The battle loading panel is the stage screens'.
        RegisterLevelScreenTypes();
        engine::AssetCatalog::Reset();
        ASSERT_TRUE(engine::AssetCatalog::Initialize(testsupport::SourceDir() + "/content"));
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // The only segment, so the total progress equals the progress of the screens and can be
        // compared with plain fractions.
        progress.RegisterSegment(UIManager::kScreensProgressSegment, 1.0f);
        // Belongs to the class and not to an instance, so it can be set before the front is
        // created.
        UIManager::startupProgress = [this]() -> Common::IProgressCollection* { return &progress; };
        host->callLua = [this](const std::string& path) {
            if (luaFails) throw std::runtime_error("attempt to call a nil value");
            // Adds the current frame count to the path, so the trace also tells when during Init
            // the script call came.
            trace.push_back(path + "@" + std::to_string(frames));
        };
        host->onFailed = [this](IHostEvents::Stage, const std::string& step, const std::string&) {
            trace.push_back("failed " + step);
        };
        host->isLuaWindow = [](const std::string& id) { return id == "DialogView"; };
        host->prepareView = [this](const std::string& id) { trace.push_back("prepare " + id); };
        popups.trace = &trace;
        popups.fail = false;
        luaFails = false;
        popups.onInit = [this](UIFrame* frame) {
            // Subscribing inside the queue's Init is early enough to catch the shows of the
            // permanent panels, which come later in the start-up.
            frame->viewShow.AddListener([this](const std::string& id) { trace.push_back("show " + id); });
            frame->viewClose.AddListener([this](const std::string& id) { trace.push_back("close " + id); });
        };
        // Registered without ownership, since popups is a member of the fixture; TearDown has to
        // unregister it before the member goes away.
        GameContext::Register<Veltrane::IPopScreenController>(
            GameContext::Unowned<Veltrane::IPopScreenController>(&popups));
        front = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    }
    void TearDown() override {
        GameContext::Unregister<Veltrane::IPopScreenController>();
        // A lookup set by a test may capture that test's local variables, so it must not outlive
        // the test.
        TextLocalization::SetGetLocalization(nullptr);
        EngineTest::TearDown();
    }
    // The program's own tips and combat-power panels, as the front prepared them.
    template <class T>
    T* Panel(const std::string& id) {
        // Needs the frame, so call it only after Init has built one. The answer is null both for
        // an unknown id and for a panel of another type.
        IPanelController* p = front->frame()->PanelLayer()->Find(id);
        return p == nullptr ? nullptr : dynamic_cast<T*>(p);
    }
    // The marker text keeps a missing panel apart from a toast with an empty text, which is an
    // expected result for one item type.
    std::string Toast() {
        auto* toast = Panel<TipsTextVC>("TipsTextView");
        return toast == nullptr ? "(no toast)" : toast->m_TipsText->text();
    }
    // Reads the number the counter is heading for, not the one on display, so no frames need to
    // pass before the check. -1 stands for a missing panel.
    int32_t PowerTarget() {
        auto* view = Panel<CombatPowerChangeView>("CombatPowerChangeView");
        return view == nullptr ? -1 : view->combatText->targetNum;
    }
    // Runs InitAsync to its end, a frame at a time, noting the screens' progress each frame.
    int Init() {
        // The coroutine runs up to its first wait inside this call, so the first progress value
        // noted below already counts one screen.
        engine::Coroutine c = front->StartCoroutine(front->InitAsync());
        // The limit of 100 keeps a start-up that never ends from hanging the test. frames is a
        // member that starts from its last value, so a second run on the same fixture must reset
        // it first.
        while (c.IsRunning() && frames < 100) {
            seen.push_back(progress.GetTotalProgress());
            Step();
            ++frames;
        }
        return frames;
    }

public:
    testsupport::HostEventsRegistration host;
    Common::ProgressCollection progress;
    PopupsDouble popups;
    UIManager* front = nullptr;
    std::vector<std::string> trace;
    std::vector<float> seen;
    int frames = 0;
    bool luaFails = false;
};

TEST_F(UIManagerTest, InitAsyncBuildsTheFrameThenTheScreensThenPreparesThePanels) {
    EXPECT_EQ(UIManager::main(), front);
    // The preloaded screens, one a frame (the first inside the start); the script manager; a frame's wait;
    // the panels.
    auto* settings = engine::AssetCatalog::LoadAsset<UISettings>("UIPrefabs/UISettings");
    ASSERT_NE(settings, nullptr);
    int preloaded = 0;
    // Counted from the settings asset, so the expected frames and fractions follow the content.
    for (const ViewData& view : settings->uiRegisterList) preloaded += view.isPreload ? 1 : 0;
    // With at least three screens the two fractions checked below, 1/n and 2/n, are both short of
    // 1.
    ASSERT_GE(preloaded, 3);
    // With 5 preloaded screens, the first is made inside the start and four more in steps 0 to 3;
    // the script call falls in step 4, hence @4 in the trace, and the panels in step 5, so Init
    // answers 6.
    EXPECT_EQ(Init(), preloaded + 1);
    ASSERT_TRUE(front->initFinished());
    EXPECT_FALSE(front->initFailed());
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "popups frame=1", "ViewManager.Init@" + std::to_string(preloaded - 1),
                         "show TipsTextView", "show CombatPowerChangeView", "show FlyAnimPanelView"}));
    // The screens' segment moved from nothing to done over the preload.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[0], 1.0f / static_cast<float>(preloaded));
    EXPECT_FLOAT_EQ(seen[1], 2.0f / static_cast<float>(preloaded));
    EXPECT_FLOAT_EQ(progress.GetTotalProgress(), 1.0f);
    // The permanent panels are the program's own, listening to the front's events.
    EXPECT_NE(Panel<TipsTextVC>("TipsTextView"), nullptr);
    EXPECT_NE(Panel<CombatPowerChangeView>("CombatPowerChangeView"), nullptr);
    EXPECT_TRUE(front->frame()->IsPanelOpen("TipsTextView"));
    EXPECT_TRUE(front->frame()->IsPanelOpen("CombatPowerChangeView"));
    EXPECT_TRUE(front->frame()->IsPanelOpen("FlyAnimPanelView"));
    // One listener for each event: with two, the same tip would be handled twice.
    EXPECT_EQ(front->onShowTips.Count(), 1u);
    EXPECT_EQ(front->onShowTipsByArgs.Count(), 1u);
    EXPECT_EQ(front->onShowTipsContent.Count(), 1u);
    EXPECT_EQ(front->onCombatPowerChange.Count(), 1u);
}

TEST_F(UIManagerTest, AFailingStepIsNamedAndEndsTheStartUp) {
    struct Case {
        std::string name;
        std::function<void(UIManagerTest&)> arrange;
        std::string step;
    };
    // Each case breaks one step: the queue's Init throws, the script call throws, or an empty
    // catalog leaves no settings to load.
    const std::vector<Case> cases = {
        {"pop-up queue", [](UIManagerTest& t) { t.popups.fail = true; }, "pop-up queue"},
        {"script manager", [](UIManagerTest& t) { t.luaFails = true; }, "ViewManager.Init"},
        {"settings",
         [](UIManagerTest&) {
             // Static, so that the folder still exists when Init looks for the settings, after
             // this lambda has returned.
             static testsupport::ScratchFolder empty("ui-front");
             empty.Write("catalog.json", R"({"entries": []})");
             engine::AssetCatalog::Reset();
             engine::AssetCatalog::Initialize(empty.path());
         },
         "settings"},
    };
    for (const Case& c : cases) {
        // The framework has already run SetUp once, so each case, the first included, tears that
        // down and starts with a new front.
        TearDown();
        SetUp();
        trace.clear();
        // SetUp resets neither the trace nor this count; left alone, it would go on from the
        // previous case towards Init's limit.
        frames = 0;
        c.arrange(*this);
        Init();
        EXPECT_FALSE(front->initFinished()) << c.name;
        EXPECT_EQ(front->failedStep(), c.step) << c.name;
        EXPECT_EQ(trace.back(), "failed " + c.step) << c.name;
        EXPECT_TRUE(log().Contains(engine::LogType::Error, "\"" + c.step + "\"")) << c.name;
        // rfind from position 0 matches only at the start of the line. No show may appear, since a
        // failed step must keep the panels from being prepared.
        for (const std::string& line : trace) EXPECT_EQ(line.rfind("show", 0), std::string::npos) << c.name;
    }
}

TEST_F(UIManagerTest, WithoutAPopUpQueueItsStepIsSkippedWithALogLine) {
    // Takes back the registration made in SetUp. The double's Init then does not run either, so
    // nothing subscribes to the frame's events in this test.
    GameContext::Unregister<Veltrane::IPopScreenController>();
    Init();
    EXPECT_TRUE(front->initFinished());
    EXPECT_TRUE(log().Contains(engine::LogType::Log, "No pop-up queue registered"));
}

TEST_F(UIManagerTest, TipCombatPowerAndFlyEventsReachThePreparedPanels) {
    // Before the panels are prepared the events go to nobody.
    front->ShowTipsText("early");
    EXPECT_EQ(front->onShowTips.Count(), 0u);
    Init();
    // Only "hello" has a translation; for other keys the lookup answers an empty string and the
    // toast falls back to the key.
    TextLocalization::SetGetLocalization(
        [](const std::string& key) -> std::string { return key == "hello" ? "Hello there" : ""; });
    front->ShowTipsText("hello");
    EXPECT_EQ(Toast(), "Hello there");
    front->ShowTipsText("hello_n", {std::any(3), std::any(std::string("x"))});
    EXPECT_EQ(Toast(), "hello_n");  // no translation: the key
    front->ShowTipsTextContent("ready text");
    EXPECT_EQ(Toast(), "ready text");
    front->ShowServiceErrorTipsByString("raw_key");
    EXPECT_EQ(Toast(), "raw_key");
    front->ShowCombatPowerView(1200, 35);
    // The first argument is the old power and the second the change: 1200 plus 35 gives 1235.
    EXPECT_EQ(PowerTarget(), 1235);
    EXPECT_EQ(Panel<CombatPowerChangeView>("CombatPowerChangeView")->changingState,
              PowerChangingState::ProcessChanging);

    QVConfig::ItemDropBundle coins;
    coins.itemType = 1;
    coins.itemCount = 10;
    auto* fly = engine::GameObject::Find("UIRoot")->GetComponentInChildren<FlyAnimPanelView>(true);
    ASSERT_NE(fly, nullptr);
    // The panel listens to the front's flight event while shown (its flights are the screens' tests').
    EXPECT_EQ(front->onFlyAnim.Count(), 1u);
    front->ShowFlyAnimPanelView({coins, coins}, engine::Vector3(1, 2, 0), engine::Vector3(3, 4, 0));
    // A hidden panel stops listening.
    front->frame()->HidePanel("FlyAnimPanelView");
    EXPECT_EQ(front->onFlyAnim.Count(), 0u);
}

TEST_F(UIManagerTest, NotEnoughAndServiceErrorTips) {
    Init();
    // The first row below relies on type 8 being a material; if the item data changes, the test
    // stops here with that reason.
    ASSERT_TRUE(Veltrane::Data::ItemUtil::IsMaterial(8));
    struct Case {
        int32_t itemType;
        std::string tip;
    };
    // A material gets the shared material tip, 14 and 4 have tips of their own, and type 1 ends in
    // an empty text. No translation is set, so the toast shows the bare keys.
    const std::vector<Case> cases = {
        {8, "Lack_Material"}, {14, "diamond_not_enough"}, {4, "battle_star_not_enough"}, {1, ""}};
    for (const Case& c : cases) {
        // Puts a known text in the toast first, so the check proves that the call replaced it,
        // even where the new text is empty.
        front->ShowTipsTextContent("before");
        front->ShowNotEnoughTipsByItemType(c.itemType);
        EXPECT_EQ(Toast(), c.tip) << c.itemType;
    }
    // Zero, a positive and a negative code give the same tip; the number does not show up in the
    // text.
    for (int32_t code : {0, 7, -1}) {
        front->ShowTipsTextContent("before");
        front->ShowServiceErrorTips(code);
        EXPECT_EQ(Toast(), "service_error") << code;
    }
}

TEST_F(UIManagerTest, TheDialogGoesToTheScriptWindowWithItsRecord) {
    Init();
    // A bare script view stands in for the scripts' dialog, so the record it is opened with can be read.
    UIFrame* frame = front->frame();
    // The existing dialog has to go first, because a layer refuses a second screen under the same
    // id.
    frame->UnregisterWindow("DialogView", frame->WindowLayer()->Find("DialogView"));
    ASSERT_FALSE(frame->IsScreenRegistered("DialogView"));
    auto* go = engine::GameObject::Create("DialogView");
    go->AddComponent<engine::RectTransform>();
    auto* dialog = go->AddComponent<ViewBase>();
    // Switched off before registration, so that the dialog becomes active only through the show.
    go->SetActive(false);
    front->frame()->RegisterScreen("DialogView", go->transform());
    trace.clear();
    bool confirmed = false;
    front->ShowDialogView("Really?", "Quit", [&] { confirmed = true; }, nullptr, true, {});
    EXPECT_EQ(trace, std::vector<std::string>{"show DialogView"});
    // The separate arguments arrive packed in one DialogViewParamDef. The pointer form of any_cast
    // answers null on another type and does not throw, so the assertion can report a mismatch.
    const auto* param = std::any_cast<DialogViewParamDef>(&dialog->Properties()->data);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->content, "Really?");
    EXPECT_EQ(param->title, "Quit");
    EXPECT_TRUE(param->needCancel);
    EXPECT_EQ(param->confirmBtnText, "");
    EXPECT_EQ(param->cancelCallback, nullptr);
    param->confirmCallback();
    EXPECT_TRUE(confirmed);

    DialogViewParamDef own;
    own.content = "own";
    own.confirmBtnText = "Go";
    front->ShowDialogView(own);
    // The second show brings a new record, so the earlier pointer may no longer be valid and has
    // to be fetched again.
    param = std::any_cast<DialogViewParamDef>(&dialog->Properties()->data);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->confirmBtnText, "Go");
}

TEST_F(UIManagerTest, TheRewardWindowOpensWithOneRewardAndClosesOnce) {
    Init();
    trace.clear();
    int closed = 0;
    QVConfig::ItemDropBundle gem;
    gem.itemType = 14;
    gem.itemCount = 5;
    front->ShowRewardWindowSingle(gem, [&] { ++closed; });
    IWindowController* current = front->frame()->CurrentWindows();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->ScreenId(), "GetRewardView");
    auto* reward = dynamic_cast<GetRewardVC*>(current);
    ASSERT_NE(reward, nullptr);
    const auto& p = reward->Properties();
    EXPECT_EQ(p->getRewardSource, GetRewardSource::Unknown);
    // The single reward is wrapped in a list of one, while the other two lists stay empty and the
    // source falls back to Unknown.
    ASSERT_EQ(p->itemDropBundles.size(), 1u);
    EXPECT_EQ(p->itemDropBundles[0].itemCount, 5);
    EXPECT_TRUE(p->itemBundles.empty());
    EXPECT_TRUE(p->itemViewInfos.empty());
    // Its banner and badge come through the texture loader from the built-in resources.
    Step();
    engine::Transform* banner = reward->transform()->Find("Banner");
    ASSERT_NE(banner, nullptr);
    auto* raw = banner->GetComponent<engine::RawImage>();
    ASSERT_NE(raw->texture(), nullptr);
    EXPECT_EQ(raw->texture()->width(), 16);

    // The callback is counted after a further frame, so a repeated call in that frame would show
    // up as 2.
    reward->Close();
    Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(front->frame()->CurrentWindows(), nullptr);

    // The same window object is used again, so reward can still read the new record. No callback
    // is given this time.
    front->ShowRewardWindowArray({gem, gem}, nullptr, GetRewardSource::SevenDayLogin);
    EXPECT_EQ(reward->Properties()->getRewardSource, GetRewardSource::SevenDayLogin);
}

TEST_F(UIManagerTest, PanelsShowAndHideByTheirIds) {
    Init();
    trace.clear();
    // Hiding a wait panel that is not shown still asks the frame.
    front->SetWaitNetRespView(false);
    EXPECT_EQ(trace, std::vector<std::string>{"close WaitNetRespons"});

    trace.clear();
    front->ShowLoading(LoadingCloseType::WaitTimeClose, nullptr);
    EXPECT_EQ(trace, std::vector<std::string>{"show LoadingView"});

    // The battle loading panel runs the completion once its map's move is over, a second after its
    // opening fade.
    int completed = 0;
    front->ShowBattleSceneLoading(nullptr, &progress, [&] { ++completed; });
    // Stepping in thirties brackets the moment: after 60 frames the completion has not run, after
    // 90 it has run exactly once.
    Step(30);
    EXPECT_TRUE(front->frame()->IsPanelOpen("BattleSceneLoading"));
    Step(30);
    EXPECT_EQ(completed, 0);
    Step(30);
    EXPECT_EQ(completed, 1);
    front->HideBattleSceneLoading();
    EXPECT_FALSE(front->frame()->IsPanelOpen("BattleSceneLoading"));
}

TEST_F(UIManagerTest, WithoutTheBattleLoadingPanelTheCompletionRunsOnTheNextFrame) {
    // No frame yet: nothing can show the panel.
    int completed = 0;
    // Init was not called, so the front has no frame. The completion is put off to the next frame
    // and not run inside the call, so a caller can finish its own work first, as it can with the
    // panel.
    front->ShowBattleSceneLoading(nullptr, nullptr, [&] { ++completed; });
    EXPECT_EQ(completed, 0);
    Step();
    EXPECT_EQ(completed, 1);
    // A further frame shows that the completion is not repeated.
    Step();
    EXPECT_EQ(completed, 1);
}

TEST_F(UIManagerTest, PreloadingMessagesAreLocalisedIntoTheStartUpScreen) {
    std::vector<std::string> asked;
    TextLocalization::SetGetLocalization([&](const std::string& key) {
        asked.push_back(key);
        return "text of " + key;
    });
    front->ShowPreloadingMsg("loading_1");  // no loading screen: only the lookup
    // Created after the first message, so the front has to look again on a later call and must not
    // settle for having found nothing.
    auto* view = engine::GameObject::Create("Preload")->AddComponent<PreloadViewDouble>();
    front->ShowPreloadingMsg("loading_2");
    EXPECT_EQ(asked, (std::vector<std::string>{"loading_1", "loading_2"}));
    EXPECT_EQ(view->hint, "text of loading_2");
    EXPECT_EQ(front->preloadView(), view);
}

}  // namespace

#include "lua/LuaEnv.h"

namespace {

TEST_F(UIManagerTest, ScriptsReachTheFrontAndItsFrame) {
    Init();
    trace.clear();
    QVLua::LuaEnv env;
    // Has to come before the script runs, which names UIManager and LoadingCloseType.
    RegisterFrameScriptTypes(env);
    auto open = env.DoString(
        "local m = Veltrane.UIManager.main()\n"
        "m:ShowTipsText('from_lua'); m:ShowNotEnoughTipsByItemType(14); m:ShowCombatPowerView(10, 2)\n"
        "m:ShowLoading(LoadingCloseType.WaitTimeClose, function() end)\n"
        "return m:GetFrame():IsPanelOpen('LoadingView')");
    ASSERT_EQ(open.size(), 1u);
    // The toast keeps only the latest text, so the second tip has replaced "from_lua"; 10 plus 2
    // gives the power target 12.
    EXPECT_EQ(Toast(), "diamond_not_enough");
    EXPECT_EQ(PowerTarget(), 12);
    // The tips and the power change go to panels that are already open and raise no show event, so
    // the loading panel's is the only one.
    EXPECT_EQ(trace, std::vector<std::string>{"show LoadingView"});
}

}  // namespace
