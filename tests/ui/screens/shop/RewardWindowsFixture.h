/*
 * Layers an ad plugin, the registered component types and a live UI frame over whichever model
 * fixture is passed as Base, so local and server-backed tests share one set of window helpers.
 * SetUp builds the frame from the UISettings asset; Open hands it a property record, steps two
 * frames and looks the screen up in the window layer. The doubles are members bound through
 * ContextDouble, and tests read the windows' requests back from them. TearDown destroys the frame
 * first, then resets the ad manager, the settings and the base.
 */
#pragma once

// The progress reward windows (stage reward, level-up, stage unlock, daily missions, seven-day login)
// from the program's templates over the sample tables and models, inside the program's UI frame; the
// scripts, the hub, the clock's check and the ad network as doubles.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ItemDropBundle.h"
#include "data/ModelsFixture.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/device/Permission.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UITypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/Settings.h"
#include "platform/AdGameHost.h"
#include "platform/AdManager.h"
#include "platform/AdNetworkLines.h"
#include "platform/GdtPluginStandIn.h"
#include "support/ContextDouble.h"
#include "support/FakeScreenScripts.h"
#include "support/HubRecorder.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UILayers.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/screens/common/ScreenClock.h"
#include "ui/screens/common/ScreenCommonTypes.h"
#include "ui/screens/shop/ShopScreenTypes.h"

namespace rewards_test {

// The hub, keeping the reward lists it was asked to show.
class RewardHub : public testsupport::HubRecorder {
public:
    // Parallel to sources: index i in both lists belongs to the same call.
    std::vector<std::vector<QVConfig::ItemDropBundle>> rewardWindows;
    std::vector<GetRewardSource> sources;
    void ShowRewardWindow(const std::vector<QVConfig::ItemDropBundle>& bundles,
                          GetRewardSource source) override {
        // The base still receives the call, so this override adds to its record and does not
        // replace it.
        HubRecorder::ShowRewardWindow(bundles, source);
        rewardWindows.push_back(bundles);
        sources.push_back(source);
    }
};

// The clock's check: verified or not, counting the checks; its day change raised by the test.
class CheckedClock : public IScreenClock {
public:
    bool verified = true;
    int32_t checks = 0;
    engine::Event<int32_t> dayChanged;
    bool CheckTimeValid() override {
        ++checks;
        return verified;
    }
    engine::Event<int32_t>& onDayChanged() override { return dayChanged; }
};

// Drops the callbacks handed to ShowLoading and ShowDialogView without running them, so nothing
// that waits on them goes on through this double.
class QuietAdHost : public IAdGameHost {
public:
    void ShowLoading(std::function<void()>) override {}
    void HideLoading() override {}
    void ShowTipsText(const std::string&) override {}
    bool ShowDialogView(const std::string&, std::function<void()>, std::function<void()>) override {
        return false;
    }
};

// Reads the object's own flag only: a control under a hidden parent still counts as active. Null
// counts as not active.
inline bool Active(const engine::GameObject* go) { return go != nullptr && go->activeSelf(); }
inline bool Active(const engine::Component* c) { return c != nullptr && c->gameObject()->activeSelf(); }

// "(type count)" for each bundle, in order.
inline std::string Items(const std::vector<QVConfig::ItemDropBundle>& bundles) {
    // Bundles follow each other without a separator, as in "(14 60)(2 7)", so one bundle can be
    // searched for inside a longer list. An empty list gives an empty string.
    std::string out;
    for (const auto& b : bundles)
        out += "(" + std::to_string(b.safeItemType()) + " " + std::to_string(b.itemCount) + ")";
    return out;
}

// Base has to supply SetUp, TearDown and a Step that takes a frame count. As Base depends on a
// template parameter, its members are not found by their bare names here, hence this->Step in
// Open.
template <class Base>
class RewardWindows : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        platformtest::InstallAdPlugin();
        engine::Permission::SetGranted(engine::Permission::FineLocation, true);
        engine::RegisterRenderTypes();
        engine::RegisterCameraTypes();
        engine::RegisterUITypes();
        RegisterFoundationTypes();
        Ombrel::UIFramework::InstallFrameTypes();
        InstallSmallWidgetTypes();
        InstallScreenCommonTypes();
        InstallShopScreenTypes();
        AdManagerBase::Inst().Init();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* settings =
            engine::AssetCatalog::LoadAsset<Ombrel::UIFramework::UISettings>("UIPrefabs/UISettings");
        // A failed ASSERT leaves SetUp with frame still null and the test body is skipped, but
        // TearDown still runs; that is why TearDown checks frame.
        ASSERT_NE(settings, nullptr);
        frame = settings->CreateUIInstance(nullptr);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override {
        // Destroyed at once, while the models of Base and the doubles still exist for whatever the
        // windows do as they go.
        if (frame != nullptr) engine::Object::DestroyImmediate(frame->gameObject());
        frame = nullptr;
        platform::ResetAdManager();
        Settings::Reset();
        Base::TearDown();
    }

    template <class TScreen>
    TScreen* Window(const std::string& id) const {
        auto* layer = frame->WindowLayer();
        return layer != nullptr ? dynamic_cast<TScreen*>(layer->Find(id)) : nullptr;
    }
    // Gives an empty string when no window is open, so a check that the name differs passes both
    // for no window and for another one on top.
    std::string CurrentWindow() const {
        Ombrel::UIFramework::IWindowController* w = frame->CurrentWindows();
        return w == nullptr ? "" : w->ScreenId();
    }
    template <class TScreen, class TProps>
    TScreen* Open(const std::string& id, std::shared_ptr<TProps> record) {
        frame->OpenWindow(id, record);
        this->Step(2);
        TScreen* vc = Window<TScreen>(id);
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value; callers
        // assert the pointer themselves before using it.
        EXPECT_NE(vc, nullptr) << id;
        return vc;
    }
    static void VideoMode(const char* mode) {
        Settings::Set(platform::GdtPluginStandIn::ModeSetting.name, mode);
    }

    Ombrel::UIFramework::UIFrame* frame = nullptr;
    // Each double is declared before its registration. Members are destroyed in reverse order, so
    // a registration ends before the object it points to; swapping a pair would leave it pointing
    // at a dead object.
    testsupport::FakeScreenScripts scripts;
    testsupport::ContextDouble<IScreenScripts> scriptsReg{&scripts};
    RewardHub hubRec;
    testsupport::ContextDouble<IHubGameController> hubReg{&hubRec};
    CheckedClock clock;
    testsupport::ContextDouble<IScreenClock> clockReg{&clock};
    QuietAdHost adHost;
    testsupport::ContextDouble<IAdGameHost> adHostReg{&adHost};
};

}  // namespace rewards_test
