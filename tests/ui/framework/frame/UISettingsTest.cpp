#include <gtest/gtest.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UITypes.h"
#include "foundation/ProgressCollection.h"
#include "SampleFrameFixture.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/frame/ViewBase.h"
#include "ui/framework/list/UIListView.h"

namespace {

using namespace Ombrel::UIFramework;
using frametest::SampleFrameTest;

TEST_F(SampleFrameTest, TheFrameTemplateHasItsLayersAndThePreloadReportsProgress) {
    EXPECT_NE(frame->WindowLayer(), nullptr);
    EXPECT_NE(frame->PanelLayer(), nullptr);
    EXPECT_NE(frame->MainRaycaster(), nullptr);
    EXPECT_NE(engine::GameObject::Find("UIRoot/GuideLayer"), nullptr);
    Common::ProgressCollection progress;
    progress.RegisterSegment(2, 1.0f);
    EXPECT_EQ(Preload(&progress), 13);  // one preloaded screen a frame
    EXPECT_FLOAT_EQ(progress.GetTotalProgress(), 1.0f);
    EXPECT_EQ(frame->uiRegisterDict.size(), 14u);
    EXPECT_TRUE(frame->IsScreenRegistered("SamplePanel"));
    EXPECT_FALSE(frame->IsScreenRegistered("SampleLuaWindow"));
    // Script assets are the asset layer's type, which sits above the UI; nothing else may complain.
    for (const std::string& m : log().Messages(engine::LogType::Error))
        if (m.find("unknown asset type \"lua\"") == std::string::npos) ADD_FAILURE() << m;
}

TEST_F(SampleFrameTest, ASettingsListWithoutPreloadsFinishesAtOnce) {
    UISettings empty;
    empty.uiRegisterList = {ViewData{"Later", false, false}};
    Common::ProgressCollection progress;
    progress.RegisterSegment(2, 1.0f);
    engine::Coroutine c = frame->StartCoroutine(empty.InstantiateScreens(frame, &progress, 2));
    EXPECT_FALSE(c.IsRunning());
    EXPECT_FLOAT_EQ(progress.GetTotalProgress(), 0.0f);
    EXPECT_EQ(frame->uiRegisterDict.count("Later"), 1u);
}

TEST_F(SampleFrameTest, AHeadlessScenarioOverTheSampleScreens) {
    Preload(nullptr);
    // Open, queue, stack a popup, restore.
    frame->OpenWindow("SampleWindow");
    frame->OpenWindow("SampleQueuedWindow");
    EXPECT_EQ(Current(), "SampleWindow");
    frame->OpenWindow("SamplePopup");
    // A popup shows at once over the window, which stays; the queued window keeps waiting.
    EXPECT_EQ(Current(), "SamplePopup");
    EXPECT_TRUE(frame->WindowLayer()->Find("SampleWindow")->ScreenObject()->activeSelf());
    EXPECT_FALSE(frame->MainRaycaster()->enabled());  // the popup fades in
    Step(30);
    EXPECT_TRUE(frame->MainRaycaster()->enabled());
    frame->ShowPanel("SamplePanel");
    std::string tree = ScreenDump::Text(*frame);
    EXPECT_NE(tree.find("panel SamplePanel"), std::string::npos) << tree;
    EXPECT_NE(tree.find("SamplePanel/RedDot [Image] red-dot"), std::string::npos) << tree;
    frame->CloseCurrentWindow();
    Step(30);
    EXPECT_EQ(Current(), "SampleQueuedWindow");
    EXPECT_EQ(frame->CurrentWindows()->showSource(), ShowSource::Queue);

    // The script window, reported by the scripts, opens through the script path and is prepared once.
    UIFrame::isLuaWindow = [](const std::string& id) { return id == "SampleLuaWindow"; };
    std::vector<std::string> prepared;
    UIFrame::prepareView = [&](const std::string& id) { prepared.push_back(id); };
    frame->OpenWindow("SampleLuaWindow");
    EXPECT_EQ(Current(), "SampleLuaWindow");
    EXPECT_EQ(prepared, (std::vector<std::string>{"SampleLuaWindow"}));
    EXPECT_NE(frame->BindLuaView("SampleLuaWindow", {}), nullptr);
    frame->CloseWindow("SampleLuaWindow");

    // The sample list, driven by taps through the event system.
    frame->CloseAllWindows(false);
    frame->OpenWindow("SampleListWindow");
    auto* list = frame->WindowLayer()
                     ->Find("SampleListWindow")
                     ->ScreenObject()
                     ->GetComponentInChildren<Kestrum::UI::UIListView>();
    ASSERT_NE(list, nullptr);
    engine::GameObject* listGo = list->gameObject();
    auto* rect = dynamic_cast<engine::RectTransform*>(listGo->transform());
    rect->SetSizeDelta({160, 100});
    ASSERT_TRUE(list->Init());
    for (int i = 0; i < 100; ++i) list->AddItem("row " + std::to_string(i), {});
    Step(3);
    EXPECT_EQ(list->InViewItemIndices(), (std::vector<int32_t>{0, 1}));
    const size_t created = list->ViewsCreated();
    list->ScrollTo(50);
    Step(3);
    EXPECT_EQ(list->InViewItemIndices().front(), 50);
    EXPECT_EQ(list->ViewsCreated(), created);
    auto pressed =
        ScreenDump::Press(*frame, "SampleListWindow/VerticalList/Viewport/Content/ItemPanel/RowTemplate_50");
    EXPECT_TRUE(pressed.accepted) << pressed.message << "\n" << ScreenDump::Text(*frame);
    Step(3);
    EXPECT_EQ(list->SelectedIndex(), 50);
    tree = ScreenDump::Text(*frame);
    EXPECT_NE(tree.find("50:row 50 [selected] [shown]"), std::string::npos) << tree;
}

}  // namespace
