/*
 * Runs the sample UI frame headless, from preloading its screens to driving windows, panels, lists
 * and widgets, and checks what ends up on screen. The tests share the fixture's frame and
 * settings, and time moves only when a test steps frames or broadcasts a tick, so each expectation
 * belongs to the point reached by the steps before it. Within a scenario the sections build on
 * each other: windows opened early decide what is current or pressable later. The widget scenario
 * adds a live script environment and a fixed translation table, both set up before the screens are
 * preloaded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "SampleFrameFixture.h"
#include "config/TextLocalizationResolvers.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UITypes.h"
#include "foundation/GameContext.h"
#include "foundation/MessageCenter.h"
#include "foundation/ProgressCollection.h"
#include "foundation/QVMessage.h"
#include "lua/LuaClient.h"
#include "lua/LuaConfigScriptSide.h"
#include "lua/LuaScriptModels.h"
#include "lua/lib/ScriptLibraries.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"
#include "ui/framework/frame/CommonPanels.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/frame/UIToggle.h"
#include "ui/framework/frame/ViewBase.h"
#include "ui/framework/list/LuaListItemView.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/CountingNumber.h"
#include "ui/framework/widgets/GradientText.h"
#include "ui/framework/widgets/GridView.h"
#include "ui/framework/widgets/ScrollExtensions.h"

namespace {

using namespace Ombrel::UIFramework;
using frametest::SampleFrameTest;

TEST_F(SampleFrameTest, TheFrameTemplateHasItsLayersAndThePreloadReportsProgress) {
    EXPECT_NE(frame->WindowLayer(), nullptr);
    EXPECT_NE(frame->PanelLayer(), nullptr);
    EXPECT_NE(frame->MainRaycaster(), nullptr);
    EXPECT_NE(engine::GameObject::Find("UIRoot/GuideLayer"), nullptr);
    Common::ProgressCollection progress;
    // Segment 2 is the only one registered here and carries the full weight of 1, so the total can
    // reach 1.0 only when the preload reports that segment as finished.
    progress.RegisterSegment(2, 1.0f);
    EXPECT_EQ(Preload(&progress), 20);  // one preloaded screen a frame
    EXPECT_FLOAT_EQ(progress.GetTotalProgress(), 1.0f);
    // Every listed screen is registered, preloaded or not.
    EXPECT_EQ(frame->uiRegisterDict.size(), settings->uiRegisterList.size());
    EXPECT_TRUE(frame->IsScreenRegistered("SamplePanel"));
    // This id is not in the settings list. The scenario test below still opens it, because the
    // host's isLuaWindow hook claims the id as a script window.
    EXPECT_FALSE(frame->IsScreenRegistered("SampleLuaWindow"));
    // Script assets are the asset layer's type, which sits above the UI; nothing else may complain.
    for (const std::string& m : log().Messages(engine::LogType::Error))
        if (m.find("unknown asset type \"lua\"") == std::string::npos) ADD_FAILURE() << m;
}

// With no screen to preload, the coroutine must run to its end inside StartCoroutine, without
// waiting for a frame. Progress then stays at 0 rather than jumping to 1, yet the listed screen is
// still registered, so it can be opened later.
TEST_F(SampleFrameTest, ASettingsListWithoutPreloadsFinishesAtOnce) {
    UISettings empty;
    empty.uiRegisterList = {ViewData{"Later", false, false}};
    Common::ProgressCollection progress;
    progress.RegisterSegment(2, 1.0f);
    // The last argument names the progress segment to report to and matches the one registered
    // above.
    engine::Coroutine c = frame->StartCoroutine(empty.InstantiateScreens(frame, &progress, 2));
    EXPECT_FALSE(c.IsRunning());
    EXPECT_FLOAT_EQ(progress.GetTotalProgress(), 0.0f);
    EXPECT_EQ(frame->uiRegisterDict.count("Later"), 1u);
}

// One long scenario over a single frame: window queueing and popups first, then a script window,
// then a recycled list. Each section starts from the state the previous one left, so reordering
// the calls changes what Current() returns.
TEST_F(SampleFrameTest, AHeadlessScenarioOverTheSampleScreens) {
    Preload(nullptr);
    // Open, queue, stack a popup, restore.
    frame->OpenWindow("SampleWindow");
    // Opened while SampleWindow is showing, this one waits in the queue, which is why the current
    // window does not change.
    frame->OpenWindow("SampleQueuedWindow");
    EXPECT_EQ(Current(), "SampleWindow");
    frame->OpenWindow("SamplePopup");
    // A popup shows at once over the window, which stays; the queued window keeps waiting.
    EXPECT_EQ(Current(), "SamplePopup");
    EXPECT_TRUE(frame->WindowLayer()->Find("SampleWindow")->ScreenObject()->activeSelf());
    // Input is blocked for the length of the transition. The raycaster comes back within the 30
    // frames stepped next, so anything tapping the screen has to wait for that.
    EXPECT_FALSE(frame->MainRaycaster()->enabled());  // the popup fades in
    Step(30);
    EXPECT_TRUE(frame->MainRaycaster()->enabled());
    frame->ShowPanel("SamplePanel");
    std::string tree = ScreenDump::Text(*frame);
    EXPECT_NE(tree.find("panel SamplePanel"), std::string::npos) << tree;
    EXPECT_NE(tree.find("SamplePanel/RedDot [Image] red-dot"), std::string::npos) << tree;
    // The current window is the popup, so this closes the popup and not SampleWindow. The waiting
    // window then takes over, and its show source records that it came from the queue.
    frame->CloseCurrentWindow();
    Step(30);
    EXPECT_EQ(Current(), "SampleQueuedWindow");
    EXPECT_EQ(frame->CurrentWindows()->showSource(), ShowSource::Queue);

    // The script window, reported by the scripts, opens through the script path and is prepared once.
    host->isLuaWindow = [](const std::string& id) { return id == "SampleLuaWindow"; };
    // The host hooks stand in for the script side: isLuaWindow decides which ids take the script
    // path, and prepareView logs each id it is asked to prepare. Comparing the whole vector
    // catches a second preparation as well as a missing one.
    std::vector<std::string> prepared;
    host->prepareView = [&](const std::string& id) { prepared.push_back(id); };
    frame->OpenWindow("SampleLuaWindow");
    EXPECT_EQ(Current(), "SampleLuaWindow");
    EXPECT_EQ(prepared, (std::vector<std::string>{"SampleLuaWindow"}));
    EXPECT_NE(frame->BindLuaView("SampleLuaWindow", {}), nullptr);
    frame->CloseWindow("SampleLuaWindow");

    // The sample list, driven by taps through the event system. The sample panel is a top panel, above
    // every window, so it goes first.
    frame->HidePanel("SamplePanel");
    // Clears the windows left from the sections above, so that none of them lies over the list
    // when the row is pressed.
    frame->CloseAllWindows(false);
    frame->OpenWindow("SampleListWindow");
    auto* list = frame->WindowLayer()
                     ->Find("SampleListWindow")
                     ->ScreenObject()
                     ->GetComponentInChildren<Kestrum::UI::UIListView>();
    ASSERT_NE(list, nullptr);
    engine::GameObject* listGo = list->gameObject();
    auto* rect = dynamic_cast<engine::RectTransform*>(listGo->transform());
    // The size is fixed before Init because the number of rows in view depends on it: at a height
    // of 100, only rows 0 and 1 of the 100 items are in view.
    rect->SetSizeDelta({160, 100});
    ASSERT_TRUE(list->Init());
    for (int i = 0; i < 100; ++i) list->AddItem("row " + std::to_string(i), {});
    Step(3);
    EXPECT_EQ(list->InViewItemIndices(), (std::vector<int32_t>{0, 1}));
    // Remembers how many row views exist before the jump. ScrollTo(50) must show row 50 with those
    // same views, so the count has to be unchanged afterwards.
    const size_t created = list->ViewsCreated();
    list->ScrollTo(50);
    Step(3);
    EXPECT_EQ(list->InViewItemIndices().front(), 50);
    EXPECT_EQ(list->ViewsCreated(), created);
    // The row object's name ends in its item index, so this path resolves only while row 50 has a
    // view, which the scroll above ensures.
    auto pressed =
        ScreenDump::Press(*frame, "SampleListWindow/VerticalList/Viewport/Content/ItemPanel/RowTemplate_50");
    EXPECT_TRUE(pressed.accepted) << pressed.message << "\n" << ScreenDump::Text(*frame);
    Step(3);
    EXPECT_EQ(list->SelectedIndex(), 50);
    tree = ScreenDump::Text(*frame);
    // A row is dumped as its index, its data and then its state flags, so this one string confirms
    // the data, the selection and the visibility of item 50.
    EXPECT_NE(tree.find("50:row 50 [selected] [shown]"), std::string::npos) << tree;
}

// The sample widgets screen with the sample scripts behind its Lua list.
class SampleWidgetsScenarioTest : public SampleFrameTest {
protected:
    // The order matters: the script source has to be in place before the client's Init, the item
    // view factory is fetched after InitModels, and Preload comes last so that screens are created
    // with scripts and translations already available.
    void SetUp() override {
        SampleFrameTest::SetUp();
        QVLua::InstallScriptLibraries();
        QVLua::LuaClient::SetScriptSource([](std::string_view key) -> std::optional<std::vector<uint8_t>> {
            // Cuts the fixed prefix off the key without comparing it, so keys must start with it:
            // "LuaScripts/a/b" becomes a/b and is read from content/lua/scripts/a/b.lua under the
            // source folder. A file that cannot be opened yields nullopt, not an empty script.
            std::string rel(key.substr(std::string_view("LuaScripts/").size()));
            std::ifstream in(testsupport::SourceDir() + "/content/lua/scripts/" + rel + ".lua",
                             std::ios::binary);
            if (!in) return std::nullopt;
            return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
        });
        engine::GameObject::Create("LuaClient")->AddComponent<QVLua::LuaClient>();
        QVLua::LuaClient::Instance()->Init();
        QVLua::LuaConfigScriptSide::InitModels();
        Veltrane::UI::LuaListItemView::luaFactory = GameContext::Retrieve<ILuaListItemViewFactory>();
        TextLocalizationResolvers::SetGetLocalization([](const std::string& key) -> std::string {
            // Two keys have a translation and every other key gives an empty string. The
            // count-down and toast checks below rely on these two texts.
            return key == "sample_countdown_caption" ? "Refresh"
                   : key == "sample_toast_hint"      ? "Rewards sent"
                                                     : "";
        });
        Preload(nullptr);
    }
    // The localization hook, script client, registered models and script source are reached
    // through static calls and would otherwise carry over into the next test. The client is
    // disposed of before its source is removed, and the base fixture goes last.
    void TearDown() override {
        TextLocalizationResolvers::SetGetLocalization(nullptr);
        QVLua::LuaClient::Dispose();
        for (const std::string& key : QVLua::LuaConfigScriptSide::ModelKeys()) GameContext::Unregister(key);
        QVLua::LuaScriptModels::UnregisterScriptObjects();
        QVLua::LuaClient::SetScriptSource(nullptr);
        SampleFrameTest::TearDown();
    }
    template <class T>
    T* Part(const std::string& path) {
        // Looks the window up on each call and returns null if it is not open, if the path does
        // not match or if the object lacks a T. The path is relative to the window's root object.
        // Callers that need a clear failure assert on the result.
        IWindowController* w = frame->WindowLayer()->Find("SampleWidgetsWindow");
        engine::Transform* t = w == nullptr ? nullptr : w->ScreenObject()->transform()->Find(path);
        return t == nullptr ? nullptr : t->GetComponent<T>();
    }
    static void Size(engine::Component* c, engine::Vector2 size) {
        // The component must be non-null and sit on an object whose transform is a RectTransform.
        dynamic_cast<engine::RectTransform*>(c->transform())->SetSizeDelta(size);
    }
};

TEST_F(SampleWidgetsScenarioTest, AHeadlessScenarioOverTheSampleWidgetsScreen) {
    frame->OpenWindow("SampleWidgetsWindow");
    Step(2);
    ASSERT_EQ(Current(), "SampleWidgetsWindow");

    // The Lua list: rows filled by the script, new rows entering one after the other.
    auto* luaList = Part<Kestrum::UI::UIListView>("LuaList");
    ASSERT_NE(luaList, nullptr);
    Size(luaList, {200, 120});
    ASSERT_TRUE(luaList->Init());
    for (int i = 0; i < 5; ++i) luaList->AddItem("script row " + std::to_string(i), {});
    Step();
    // Each of the five new rows gets its own entry delay. The first being shorter than the last is
    // what makes them enter in turn, and after 30 more frames no row may still be waiting.
    ASSERT_EQ(luaList->EnterItemAnimInfo().intervals.size(), 5u);
    EXPECT_LT(luaList->EnterItemAnimInfo().intervals.front(), luaList->EnterItemAnimInfo().intervals.back());
    Step(30);
    EXPECT_TRUE(luaList->EnterItemAnimInfo().waittingQueue.empty());
    // Collects the captions from the item objects the script module has made, skipping those never
    // given one. They are sorted because the order of creation need not be the row order.
    auto captions = QVLua::LuaClient::Env().DoString(
        "local t = {} for _, o in ipairs(package.loaded['items.SampleItemView'].made) do "
        "if o.caption then table.insert(t, o.caption) end end table.sort(t) return table.concat(t, '|')",
        "test");
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.front().string(), "script row 0|script row 1|script row 2|script row 3|script row 4");

    // The grid: only the visible cells, reused by index when scrolled back.
    auto* grid = Part<GridView>("Grid");
    ASSERT_NE(grid, nullptr);
    Size(grid, {210, 210});
    engine::GameObject* cellTemplate = Part<engine::RectTransform>("Grid/Cell")->gameObject();
    int made = 0;
    // The lambda holds the counter and the template by reference, so the grid may call it only
    // while this test body runs. Activating the copy makes the cell show even if the template is
    // inactive.
    grid->onCreateItem = [&] {
        ++made;
        engine::GameObject* cell = engine::Instantiate(cellTemplate);
        cell->SetActive(true);
        return cell;
    };
    grid->onUpdateItem = [](engine::GameObject*, int32_t) {};
    grid->Init(100);
    EXPECT_EQ(grid->items.size(), 6u);
    // The content is moved by hand and OnScroll is called directly after each move, with no frame
    // stepped in between. Six items exist after Init, and only eight cells have been created in
    // total once the grid is back at the top, so the return trip does not build a fresh set.
    grid->scrollRect->content()->SetAnchoredPosition({0, 550});
    grid->OnScroll();
    grid->scrollRect->content()->SetAnchoredPosition({0, 0});
    grid->OnScroll();
    EXPECT_EQ(made, 8);
    EXPECT_EQ(grid->GetItem(0)->name(), "Cell(Clone)0");

    // The pager snaps to a page after a drag.
    auto* pagerList = Part<Kestrum::UI::UIListView>("Pager");
    auto* pager = Part<UIScrollRectAdjustor>("Pager");
    ASSERT_TRUE(pagerList != nullptr && pager != nullptr);
    Size(pagerList, {200, 100});
    ASSERT_TRUE(pagerList->Init());
    for (int i = 0; i < 5; ++i) pagerList->AddItem("page " + std::to_string(i), {});
    Step(2);
    // Done after the list is filled and stepped, so the pager starts with its five pages in place.
    pager->Init();
    engine::PointerEventData drag(nullptr);
    pager->OnBeginDrag(drag);
    engine::Vector3 p = pager->_contentRectTrans->localPosition();
    // Stands in for the pointer movement between the begin and end of the drag. Released at -320,
    // the content must settle at -220, 100 units back, with page 2 as the current page.
    p.x = -320;
    pager->_contentRectTrans->SetLocalPosition(p);
    pager->OnEndDrag(drag);
    Step(30);
    EXPECT_FLOAT_EQ(pager->_contentRectTrans->localPosition().x, -220);
    EXPECT_EQ(pager->_curPage, 2);

    // The tabs: the default selected, the locked tab only reports its click.
    auto* tabs = Part<UIToggleGroup>("Tabs");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->selectedIndex(), 0);
    std::vector<std::string> clicks;
    tabs->onClick.AddListener(
        [&clicks](int32_t i, bool ok) { clicks.push_back(std::to_string(i) + (ok ? "" : " locked")); });
    engine::PointerEventData tap(nullptr);
    Part<UIToggle>("Tabs/Tab2")->OnPointerClick(tap);
    // The click is reported with its index and a false flag, hence "2 locked", while the selection
    // stays on tab 0.
    EXPECT_EQ(clicks, (std::vector<std::string>{"2 locked"}));
    EXPECT_EQ(tabs->selectedIndex(), 0);

    // The hyperlink reports the address of the label tapped; the gradient recolours its label.
    auto* links = Part<HyperlinkText>("Agreement");
    ASSERT_NE(links, nullptr);
    Size(links, {600, 40});
    engine::VertexHelper vh;
    // The link areas are read only after the mesh is built, and the label is sized before that
    // because the layout of the text depends on its width.
    links->BuildMesh(vh);
    ASSERT_EQ(links->hrefInfos.size(), 2u);
    std::string reported;
    links->onHrefClick().AddListener([&reported](const std::string& url) { reported = url; });
    engine::PointerEventData linkTap(nullptr);
    // The areas are relative to the label, so the label's own position is added to the centre of
    // the second link's first area to get the point to tap.
    linkTap.position = engine::Vector2(links->transform()->position().x, links->transform()->position().y) +
                       links->hrefInfos[1].textValidAreas.at(0).center();
    links->OnPointerClick(linkTap);
    EXPECT_EQ(reported, "https://example.invalid/privacy");
    auto* label = Part<engine::Text>("GradientLabel");
    label->SetText("Rare");
    label->GetComponent<GradientText>()->OneColor = engine::Color32(255, 0, 0, 255);
    label->GenerateMesh(vh);
    // "Rare" has four letters at six vertices each, giving 24. The helper was already used for the
    // hyperlink, so the exact count also shows that nothing is carried over from it.
    ASSERT_EQ(vh.currentVertCount(), 4 * 6);
    EXPECT_EQ(vh.vertices()[1].color, engine::Color32(255, 0, 0, 255));  // the top starts the gradient

    // The counter counts; the count-down button frees itself on the common tick.
    auto* counter = Part<CountingNumber>("Power");
    counter->ChangeTo(150, 0.5f, false, nullptr);
    // Steps past the end of the count, so the text must be the exact target and not a value on the
    // way to it.
    Step(40);
    EXPECT_EQ(Part<engine::Text>("Power")->text(), "150");
    auto* countdown = Part<CountDownBtn>("RefreshButton");
    countdown->ReStartCount(2);
    EXPECT_FALSE(countdown->btn->enabled());
    // The count-down follows the broadcast tick, not frames. Three ticks outlast a count of 2,
    // after which the button is enabled and shows the caption translated by the table from SetUp.
    for (int i = 0; i < 3; ++i) MessageCenter::Broadcast(QVMessage::Common::OnTick);
    EXPECT_TRUE(countdown->btn->enabled());
    EXPECT_EQ(countdown->btnText->text(), "Refresh");

    // Over it, the toast shows a translated key.
    Veltrane::BattleCore::StringEvent onShowTips;
    auto toast = std::make_shared<TipsTextProperties>();
    // The properties keep only a pointer to the event, so the event must outlive the panel's use
    // of it. It is invoked after ShowPanel, once the panel has had the chance to subscribe.
    toast->ShowTipsAction = &onShowTips;
    frame->ShowPanel("TipsTextView", toast);
    onShowTips.Invoke("sample_toast_hint");
    auto* toastText = dynamic_cast<TipsTextVC*>(frame->PanelLayer()->Find("TipsTextView"))->m_TipsText.get();
    EXPECT_EQ(toastText->text(), "Rewards sent");
    const std::string tree = ScreenDump::Text(*frame);
    EXPECT_NE(tree.find("SampleWidgetsWindow"), std::string::npos) << tree;
    // ADD_FAILURE does not end the test, so every unexpected error is listed in one run.
    for (const std::string& m : log().Messages(engine::LogType::Error))
        if (m.find("unknown asset type \"lua\"") == std::string::npos) ADD_FAILURE() << m;
}

}  // namespace
