#pragma once

// The screen harness: the program's own UI frame over the sample content, with the screens' neighbours
// replaced by recorders a test reads and drives. Every screen test program can use it.
//
// - frame: what was shown and closed, in order, with each show's properties record and show source;
// - hub: the game controller as screens reach it (HubRecorder), its calls and tips;
// - pop-ups: the pop-up queue (PopQueueRecorder), each request with its trigger;
// - dialogs: the common dialog's requests, whose confirm and cancel a test presses;
// - scripts: FakeScreenScripts (cells, the product channel, model calls, windows, ticks it injects), and
//   a channel of the bus as it carries it (ChannelRecorder);
// - clock: a manual wall clock the test moves by the hub's seconds (ScreenClock); frames: stepping by
//   frames, seconds or a condition (FrameStepper).
// The recorders, clock and stepper have headers of their own, for fixtures made otherwise (over the real
// models) to use as well.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/standins/StandIns.h"
#include "config/DataInitializer.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UITypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/GameContext.h"
#include "support/ChannelRecorder.h"
#include "support/ContextDouble.h"
#include "support/EngineFixture.h"
#include "support/FakeScreenScripts.h"
#include "support/FrameStepper.h"
#include "support/HostEventsDouble.h"
#include "support/HubRecorder.h"
#include "support/ScratchFolder.h"
#include "support/ScreenClock.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/IPopScreenController.h"
#include "ui/framework/frame/NavigationBar.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UILayers.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/frame/ViewBase.h"
#include "ui/screens/common/ScreenCommonTypes.h"

namespace testsupport {

// What the frame showed and closed: "show X" / "close X" lines, and per show the screen's properties and
// show source as the screen had them right after showing.
class FrameRecorder {
public:
    struct Shown {
        std::string id;
        std::shared_ptr<Ombrel::UIFramework::IScreenProperties> properties;
        Ombrel::UIFramework::ShowSource source = Ombrel::UIFramework::ShowSource::Normal;
    };
    std::vector<std::string> log;
    std::vector<Shown> shows;

    void Attach(Ombrel::UIFramework::UIFrame* frame) {
        frame_ = frame;
        frame->viewShow.AddListener<&FrameRecorder::OnShow>(this);
        frame->viewClose.AddListener<&FrameRecorder::OnClose>(this);
    }
    void Detach() {
        if (frame_ == nullptr) return;
        frame_->viewShow.RemoveListener<&FrameRecorder::OnShow>(this);
        frame_->viewClose.RemoveListener<&FrameRecorder::OnClose>(this);
        frame_ = nullptr;
    }
    // The last show of `id`; null when it was never shown.
    const Shown* Last(const std::string& id) const {
        for (auto it = shows.rbegin(); it != shows.rend(); ++it)
            if (it->id == id) return &*it;
        return nullptr;
    }

private:
    void OnShow(std::string id) {
        log.push_back("show " + id);
        Shown s{id, nullptr, Ombrel::UIFramework::ShowSource::Normal};
        if (Ombrel::UIFramework::IUIScreenController* c = Controller(id)) {
            s.source = c->showSource();
            s.properties = c->CurrentProperties();
            // A screen that closes itself asks its layer, which the frame does not report.
            c->CloseRequest().RemoveListener<&FrameRecorder::OnCloseRequest>(this);
            c->CloseRequest().AddListener<&FrameRecorder::OnCloseRequest>(this);
        }
        shows.push_back(std::move(s));
    }
    void OnClose(std::string id) { log.push_back("close " + id); }
    void OnCloseRequest(Ombrel::UIFramework::IUIScreenController* c) { OnClose(c->ScreenId()); }
    Ombrel::UIFramework::IUIScreenController* Controller(const std::string& id) const {
        if (frame_ == nullptr) return nullptr;
        if (auto* layer = frame_->WindowLayer())
            if (auto* w = layer->Find(id)) return w;
        if (auto* layer = frame_->PanelLayer())
            if (auto* p = layer->GetScreen(id)) return p;
        return nullptr;
    }
    Ombrel::UIFramework::UIFrame* frame_ = nullptr;
};

// The common dialog's requests ("DialogView" opened as a script window with its parameters); a test
// presses the buttons of the last one.
class DialogRecorder {
public:
    explicit DialogRecorder(const FrameRecorder& frame) : frame_(frame) {}
    // The parameters of the last dialog shown; null when none was.
    const DialogViewParamDef* Last() const {
        const FrameRecorder::Shown* s = frame_.Last("DialogView");
        if (s == nullptr) return nullptr;
        auto props = std::dynamic_pointer_cast<Ombrel::UIFramework::ViewBaseProperties>(s->properties);
        if (!props) return nullptr;
        return std::any_cast<DialogViewParamDef>(&props->data);
    }
    bool PressConfirm() const { return Run(true); }
    bool PressCancel() const { return Run(false); }

private:
    bool Run(bool confirm) const {
        const DialogViewParamDef* p = Last();
        if (p == nullptr) return false;
        const auto& action = confirm ? p->confirmCallback : p->cancelCallback;
        if (action) action();
        return static_cast<bool>(action);
    }
    const FrameRecorder& frame_;
};

// The fixture: a fresh engine, the sample UI frame, and the recorders above registered where the screens
// look for them.
class ScreenHarness : public EngineTest {
protected:
    static constexpr int64_t kStartUtcMs = 1'750'000'000'000;

    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterRenderTypes();
        engine::RegisterCameraTypes();
        engine::RegisterUITypes();
        RegisterFoundationTypes();
        Ombrel::UIFramework::InstallFrameTypes();
        RegisterStandIns();
        InstallScreenCommonTypes();
        InstallScreenTypes();
        clock = std::make_shared<engine::ManualClock>(kStartUtcMs);
        engine::Clock::Set(clock);
        engine::AssetCatalog::Reset();
        ASSERT_TRUE(engine::AssetCatalog::Initialize(SourceDir() + "/content"));
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        host->isLuaWindow = [this](const std::string& id) { return scripts.IsScriptWindow(id); };
        registeredScripts = std::make_unique<ContextDouble<IScreenScripts>>(&scripts);
        registeredHub = std::make_unique<ContextDouble<IHubGameController>>(&hub);
        registeredPops = std::make_unique<ContextDouble<Veltrane::IPopScreenController>>(&pops);
        auto* settings = engine::AssetCatalog::LoadAsset<Ombrel::UIFramework::UISettings>("UIPrefabs/UISettings");
        ASSERT_NE(settings, nullptr);
        frame = settings->CreateUIInstance(nullptr);
        ASSERT_NE(frame, nullptr);
        shown.Attach(frame);
    }
    void TearDown() override {
        if (tables_) tables_->UnregisterHolders();
        tables_.reset();
        shown.Detach();
        registeredPops.reset();
        registeredHub.reset();
        registeredScripts.reset();
        engine::Clock::Set(nullptr);
        EngineTest::TearDown();
    }
    // The component types of the screens under test; the default registers none beyond the common ones.
    virtual void InstallScreenTypes() {}

    // The sample game's configuration tables (item, equipment, fighter and level rows), for screens that
    // show item faces; false when they did not load.
    bool LoadSampleTables() {
        tables_ = std::make_unique<DataInitializer>();
        tables_->PreinitConfig();
        return tables_->LoadConfigTables(engine());
    }

    // -- frames and time --
    FrameStepper Frames() { return FrameStepper(engine(), kFrame); }
    void StepSeconds(float seconds) { Frames().Seconds(seconds); }
    // Steps until `done` holds, at most `maxFrames`; answers whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) { return Frames().Until(done, maxFrames); }
    // The hub's seconds: the wall clock moves on and the screens hear each second's ticks.
    void AdvanceClock(int64_t seconds) { ScreenClock(clock).Advance(seconds); }

    // -- screens --
    template <class TScreen>
    TScreen* Window(const std::string& id) const {
        auto* layer = frame->WindowLayer();
        return layer != nullptr ? dynamic_cast<TScreen*>(layer->Find(id)) : nullptr;
    }
    std::string CurrentWindow() const {
        Ombrel::UIFramework::IWindowController* w = frame->CurrentWindows();
        return w == nullptr ? "" : w->ScreenId();
    }

    HostEventsRegistration host;
    std::shared_ptr<engine::ManualClock> clock;
    FakeScreenScripts scripts;
    HubRecorder hub;
    PopQueueRecorder pops;
    FrameRecorder shown;
    DialogRecorder dialogs{shown};
    Ombrel::UIFramework::UIFrame* frame = nullptr;

private:
    std::unique_ptr<DataInitializer> tables_;
    std::unique_ptr<ContextDouble<IScreenScripts>> registeredScripts;
    std::unique_ptr<ContextDouble<IHubGameController>> registeredHub;
    std::unique_ptr<ContextDouble<Veltrane::IPopScreenController>> registeredPops;
};

}  // namespace testsupport
