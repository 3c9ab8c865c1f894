#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/standins/StandIns.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UITypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/ProgressCollection.h"
#include "support/EngineFixture.h"
#include "support/HostEventsDouble.h"
#include "support/ScratchFolder.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/screens/stage/LevelScreenTypes.h"
#include "ui/screens/common/ScreenCommonTypes.h"
#include "ui/screens/stage/BattleSettleTypes.h"
#include "ui/screens/shop/ShopScreenTypes.h"

namespace frametest {

using namespace Ombrel::UIFramework;

// The program's own UI content: the settings, the frame template and the sample screens.
class SampleFrameTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterRenderTypes();
        engine::RegisterCameraTypes();
        engine::RegisterUITypes();
        InstallFrameTypes();
        InstallScreenCommonTypes();
        InstallBattleSettleTypes();
        // The rewards window (preloaded) and the chest and draw results are the shop group's.
        InstallShopScreenTypes();
        // The program's screen registry names stand-ins for the screens not built yet.
        RegisterStandIns();
        RegisterLevelScreenTypes();
        // The preloaded screens' templates use the foundation's components (the reward window's icons).
        RegisterFoundationTypes();
        engine::AssetCatalog::Reset();
        ASSERT_TRUE(engine::AssetCatalog::Initialize(testsupport::SourceDir() + "/content"));
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        settings = engine::AssetCatalog::LoadAsset<UISettings>("UIPrefabs/UISettings");
        ASSERT_NE(settings, nullptr);
        frame = settings->CreateUIInstance(nullptr);
        ASSERT_NE(frame, nullptr);
    }
    // Runs the preload to its end, a frame at a time; answers the frames it took.
    int Preload(Common::IProgressCollection* progress) {
        engine::Coroutine c = frame->StartCoroutine(settings->InstantiateScreens(frame, progress, 2));
        int frames = 0;
        while (c.IsRunning() && frames < 100) {
            Step();
            ++frames;
        }
        return frames;
    }
    std::string Current() const {
        IWindowController* w = frame->CurrentWindows();
        return w == nullptr ? "" : w->ScreenId();
    }

    UISettings* settings = nullptr;
    UIFrame* frame = nullptr;
    // The frame's questions to the scripts are answered here.
    testsupport::HostEventsRegistration host;
};

}  // namespace frametest
