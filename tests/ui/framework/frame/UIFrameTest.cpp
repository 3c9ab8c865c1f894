/*
 * Exercises the frame together with its window and panel layers: registration, opening, closing,
 * destruction and the input block. The window layer keeps a current window, a history and a queue,
 * and closing the current window brings up the next one from these; panels open and close beside
 * them. Screens are registered first and then addressed by id. The checks read the current id, the
 * fixture's list of show and close events, and the log. While a window transition runs, the
 * raycaster is disabled.
 */
#include <gtest/gtest.h>

#include "ui/framework/frame/FrameFixture.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/ViewBase.h"

namespace frametest {
namespace {

using Events = std::vector<std::string>;

TEST_F(FrameTest, InitialisationFindsBothLayersAndTheRaycaster) {
    EXPECT_EQ(frame->WindowLayer(), windowLayer);
    EXPECT_EQ(frame->PanelLayer(), panelLayer);
    EXPECT_EQ(frame->MainRaycaster(), raycaster);
    EXPECT_EQ(frame->MainCanvas(), canvas);
}

TEST_F(FrameTest, AFrameWithoutLayersSaysSo) {
    auto* bare = engine::GameObject::Create("Bare");
    // Adding the component is enough to start the search for the layers; the test makes no further
    // call before it reads the log.
    bare->AddComponent<UIFrame>();
    EXPECT_TRUE(log().Contains("[UI Frame] UI Frame lacks Panel Layer!"));
    EXPECT_TRUE(log().Contains("[UI Frame] UI Frame lacks Window Layer!"));
}

TEST_F(FrameTest, RegistrationPlacesScreensAndRefusesDuplicates) {
    AddWindow("A");
    auto* popup = AddWindow("P", WindowPriority::ForceForeground, true);
    auto* top = AddPanel("T", PanelPriority::Top);
    auto* plain = AddPanel("N");
    // Placement depends on kind and priority: a popup window goes to the para layer, a Top panel
    // to its own parent, and a panel of default priority stays directly under the panel layer.
    EXPECT_EQ(popup->transform()->parent(), paraLayer->transform());
    EXPECT_EQ(top->transform()->parent(), topParent->transform());
    EXPECT_EQ(plain->transform()->parent(), panelLayer->transform());
    UIFrame::ScreenKind kind{};
    EXPECT_TRUE(frame->IsScreenRegistered("T", kind));
    EXPECT_EQ(kind, UIFrame::ScreenKind::Panel);
    // The id is the key, so a second object under A is refused by the layer.
    AddWindow("A");
    EXPECT_TRUE(log().Contains("[AUILayerController] Screen controller already registered for id: A"));
    frame->ShowScreen("nope");
    EXPECT_TRUE(log().Contains("Tried to open Screen id nope but it's not registered as Window or Panel!"));
}

TEST_F(FrameTest, AnEnqueuedWindowWaitsAndComesFromTheQueue) {
    AddWindow("A");
    auto* b = AddWindow("B", WindowPriority::Enqueue);
    frame->OpenWindow("A");
    frame->OpenWindow("B");
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(windowLayer->windowQueue().size(), 1u);
    // The show event for B is raised on the request, although B is only queued and A is still
    // current.
    EXPECT_EQ(events, (Events{"show A", "show B"}));
    frame->CloseWindow("A");
    EXPECT_EQ(Current(), "B");
    // The source tells a window taken from the queue apart from one that came back from the
    // history.
    EXPECT_EQ(b->showSource(), ShowSource::Queue);
    // With nothing open an enqueued window shows at once.
    frame->CloseWindow("B");
    frame->OpenWindow("B");
    EXPECT_EQ(Current(), "B");
}

TEST_F(FrameTest, TheTemplateDecidesTheWindowFlagsUnlessTheCallerSuppressesThem) {
    struct Case {
        bool suppress;
        WindowPriority asked;
        WindowPriority templ;
        bool queued;
    };
    // The columns are suppress, the caller's priority, the template's priority and whether the
    // window must queue. Without suppression the template wins: row one asks for Enqueue, but the
    // template's ForceForeground opens it at once. With suppression the caller wins, so row three,
    // with the same two priorities, queues.
    const Case cases[] = {
        {false, WindowPriority::Enqueue, WindowPriority::ForceForeground, false},
        {false, WindowPriority::ForceForeground, WindowPriority::Enqueue, true},
        {true, WindowPriority::Enqueue, WindowPriority::ForceForeground, true},
        {true, WindowPriority::ForceForeground, WindowPriority::Enqueue, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // The two strings are initialised in order and n grows only in the second, so both carry
        // the same number: Cur0 with W0, then Cur1 with W1.
        const std::string cur = "Cur" + std::to_string(n), id = "W" + std::to_string(n++);
        AddWindow(cur, WindowPriority::ForceForeground, false, false);
        auto* w = AddWindow(id, c.templ);
        // A window must be open already, because with nothing open an enqueued window shows at
        // once and the rows could not be told apart.
        frame->OpenWindow(cur);
        auto props = std::make_shared<WindowProperties>(c.asked, false, c.suppress);
        // The template is no popup, so this flag shows whose flags won: it survives only when the
        // record suppresses the template.
        props->isPopup = true;
        frame->OpenWindow(id, props);
        EXPECT_EQ(Current() == cur, c.queued);
        if (!c.queued) {
            // An unsuppressed record takes the template's flags.
            EXPECT_EQ(w->IsPopup(), c.suppress);
            EXPECT_EQ(w->WindowPriority(), c.suppress ? c.asked : c.templ);
        }
        while (frame->CurrentWindows() != nullptr) frame->CloseCurrentWindow();
        // Each close may bring up another window, so the loop above goes on until nothing is
        // current; the next row then starts with an empty queue too.
        EXPECT_TRUE(windowLayer->windowQueue().empty());
    }
}

TEST_F(FrameTest, ForegroundLossHidesAndTheHistoryRestores) {
    auto* a = AddWindow("A");
    AddWindow("C");
    frame->OpenWindow("A");
    frame->OpenWindow("C");
    // C is an ordinary window, so A's object goes off and a close event for A is raised, yet A
    // stays in the history and returns when C closes.
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(events, (Events{"show A", "close A", "show C"}));
    // Answers the window opened last, even while it is the current one; with nothing left open the
    // answer is an empty string.
    EXPECT_EQ(frame->GetPreviousWindowId(), "C");
    frame->CloseWindow("C");
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(a->showSource(), ShowSource::History);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    frame->CloseWindow("A");
    EXPECT_EQ(frame->GetPreviousWindowId(), "");
}

TEST_F(FrameTest, APopupKeepsTheWindowUnderItAndTheBackdropFollowsThePopups) {
    auto* a = AddWindow("A");
    auto* p = AddWindow("P", WindowPriority::ForceForeground, true);
    frame->OpenWindow("A");
    frame->OpenWindow("P");
    // Unlike an ordinary window, a popup leaves the object of the window under it active.
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_TRUE(backdrop->activeSelf());
    // The backdrop lies directly beneath the newest popup.
    EXPECT_EQ(backdrop->transform()->GetSiblingIndex() + 1, p->transform()->GetSiblingIndex());
    EXPECT_TRUE(frame->GetWindowIsPopup("P"));
    frame->CloseWindow("P");
    EXPECT_FALSE(backdrop->activeSelf());
    EXPECT_EQ(Current(), "A");
}

TEST_F(FrameTest, ReopeningTheCurrentWindowWarnsAndStacksItTwice) {
    auto* a = AddWindow("A");
    frame->OpenWindow("A");
    frame->OpenWindow("A");
    EXPECT_TRUE(log().Contains("[WindowUILayer] The requested WindowId (A) is already open!"));
    // The warning does not stop the request: the history gets a second entry for the same object,
    // and its properties are set again.
    EXPECT_EQ(windowLayer->windowHistory().size(), 2u);
    EXPECT_EQ(a->propertiesSet, 2);
}

TEST_F(FrameTest, ClosingAWindowThatIsNotCurrent) {
    AddWindow("A");
    AddWindow("B");
    frame->uiRegisterDict["B"] = ViewData{"B", true, true};
    frame->OpenWindow("A");
    // B is registered but not open. The layer ignores the hide, yet the frame still raises the
    // close event and marks B for destruction, while A stays current.
    frame->CloseWindow("B");
    EXPECT_TRUE(
        log().Contains("[WindowUILayer] Hide requested on WindowId B but that's not the currently open one "
                       "(A)! Ignoring request."));
    EXPECT_EQ(events.back(), "close B");
    EXPECT_EQ(frame->waitDestroyWindows.count("B"), 1u);
    EXPECT_EQ(Current(), "A");
    frame->CloseWindow("A");
    // With nothing current there is no id to print, so the message has to cope with a missing
    // window and says null.
    frame->CloseWindow("A");
    EXPECT_TRUE(log().Contains("(current is null)"));
}

TEST_F(FrameTest, AWindowsOwnCloseRequestHidesWithoutCloseEventOrDestroyMark) {
    auto* a = AddWindow("A");
    frame->uiRegisterDict["A"] = ViewData{"A", true, true};
    frame->OpenWindow("A");
    events.clear();
    // Hides the window without the extra work of CloseWindow. Code that relies on the close event
    // or on the destroy mark has to go through the frame.
    a->UI_Close();
    EXPECT_EQ(Current(), "");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(frame->waitDestroyWindows.empty());
}

TEST_F(FrameTest, DestroyWindowOnlyAfterACloseAndItLeavesQueueAndHistory) {
    AddWindow("A");
    AddWindow("B", WindowPriority::Enqueue);
    frame->uiRegisterDict["B"] = ViewData{"B", true, true};
    // No close has marked B yet, so this call leaves it registered.
    frame->DestroyWindow("B");
    EXPECT_TRUE(windowLayer->IsScreenRegistered("B"));
    frame->OpenWindow("A");
    frame->OpenWindow("B");   // queued
    frame->CloseWindow("B");  // not current: only marked
    // Now B is marked and goes. It must leave the queue as well, or closing A would bring up a
    // window that no longer exists.
    frame->DestroyWindow("B");
    EXPECT_FALSE(windowLayer->IsScreenRegistered("B"));
    EXPECT_TRUE(windowLayer->windowQueue().empty());
    frame->CloseWindow("A");
    Step();
    EXPECT_EQ(Current(), "");
}

TEST_F(FrameTest, HideAllKeepsTheQueue) {
    AddWindow("A");
    AddWindow("B", WindowPriority::Enqueue);
    AddPanel("N");
    frame->OpenWindow("A");
    frame->OpenWindow("B");
    frame->ShowPanel("N");
    // Unlike CloseWindow, this does not pull the next window from the queue: nothing is current
    // afterwards, and B still waits there.
    frame->HideAll(false);
    EXPECT_EQ(Current(), "");
    EXPECT_TRUE(windowLayer->windowHistory().empty());
    EXPECT_EQ(windowLayer->windowQueue().size(), 1u);
    EXPECT_FALSE(frame->IsPanelOpen("N"));
}

TEST_F(FrameTest, PanelsNeverQueue) {
    AddWindow("A");
    AddPanel("N");
    AddPanel("M");
    frame->OpenWindow("A");
    frame->ShowPanel("N");
    frame->ShowPanel("M", std::make_shared<PanelProperties>());
    EXPECT_TRUE(frame->IsPanelOpen("N"));
    EXPECT_TRUE(frame->IsPanelOpen("M"));
    // Two open panels leave the current window as it was, because panels are not part of the
    // window history.
    EXPECT_EQ(Current(), "A");
    frame->HidePanel("N");
    EXPECT_FALSE(frame->IsPanelOpen("N"));
    EXPECT_EQ(events.back(), "close N");
}

TEST_F(FrameTest, InputIsBlockedUntilEveryWindowTransitionEnds) {
    auto* a = AddWindow("A");
    auto* b = AddWindow("B");
    Fade(a, true, 0.1f);
    Fade(b, true, 0.3f);
    frame->OpenWindow("A");
    // The block is in place when OpenWindow returns, before a single frame has passed.
    EXPECT_FALSE(raycaster->enabled());
    frame->OpenWindow("B");  // A hides at once (no out-fade), B fades in
    // Nine steps fall short of B's 0.3 fade, so input stays blocked although A's transition is
    // over; twelve more carry B past its end.
    Step(9);
    EXPECT_FALSE(raycaster->enabled());
    Step(12);
    EXPECT_FALSE(windowLayer->IsScreenTransitionInProgress());
    EXPECT_TRUE(raycaster->enabled());
    // Without fades the block lifts within the call.
    frame->CloseWindow("B");
    EXPECT_TRUE(b->IsVisible() || !b->gameObject()->activeSelf());
}

TEST_F(FrameTest, WithoutTransitionsTheBlockLiftsAtOnceAndPanelsTakeNoPart) {
    AddWindow("A");
    AddPanel("N");
    frame->OpenWindow("A");
    EXPECT_TRUE(raycaster->enabled());
    EXPECT_FALSE(windowLayer->IsScreenTransitionInProgress());
    auto* n = panelLayer->GetScreen("N");
    Fade(n, true);
    frame->ShowPanel("N");
    // The panel's fade has only just begun here, and input is still on, since only window
    // transitions block it.
    EXPECT_TRUE(raycaster->enabled());
}

TEST_F(FrameTest, AScreenDestroyedMidTransitionUnblocksAndLeavesTheLayer) {
    auto* a = AddWindow("A");
    Fade(a, true, 1.0f);
    frame->OpenWindow("A");
    EXPECT_FALSE(raycaster->enabled());
    // A screen destroyed in the middle of its fade cannot be relied on to report the end. The
    // layer has to drop it from the running transitions itself, or the raycaster would stay off.
    engine::Object::Destroy(a->gameObject());
    // Destroy is not immediate, so a frame must pass before the results can be read.
    Step();
    EXPECT_TRUE(raycaster->enabled());
    EXPECT_FALSE(frame->IsScreenRegistered("A"));
    EXPECT_EQ(Current(), "");
}

TEST_F(FrameTest, WrongPropertiesChangeNothing) {
    AddWindow("A");
    AddWindow("S");
    frame->OpenWindow("A");
    struct OtherProps : WindowProperties {};
    // A plain window takes any window record; a record of another kind is refused by the screen.
    class StrictWindow : public AWindowControllerT<OtherProps> {};
    auto* go = engine::GameObject::Create("Strict");
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<StrictWindow>();
    frame->RegisterScreen("Strict", go->transform());
    // A plain WindowProperties is not an OtherProps, so the open is refused and must leave no
    // mark: A stays current, the history keeps its single entry and input is not left blocked.
    frame->OpenWindow("Strict", std::make_shared<WindowProperties>());
    EXPECT_TRUE(log().Contains("Properties passed have wrong type!"));
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(windowLayer->windowHistory().size(), 1u);
    EXPECT_TRUE(raycaster->enabled());
}

TEST_F(FrameTest, ScriptWindowsGoThroughTheScriptPath) {
    // The host decides which ids are script windows; here it is only Lua.
    host->isLuaWindow = [](const std::string& id) { return id == "Lua"; };
    int prepared = 0;
    host->prepareView = [&](const std::string&) { ++prepared; };
    auto* go = engine::GameObject::Create("Lua");
    go->AddComponent<engine::RectTransform>();
    auto* view = go->AddComponent<ViewBase>();
    int shown = 0;
    view->LuaOnPropertiesSet = [&] { ++shown; };
    frame->RegisterScreen("Lua", go->transform());
    frame->OpenWindow("Lua");
    EXPECT_EQ(Current(), "Lua");
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(view->Properties()->data.has_value());
    // Opening again through the script path stores the value in the record's data, which was empty
    // after the plain open, and answers the view.
    EXPECT_EQ(frame->OpenWindowOnLua("Lua", std::any(7)), view);
    EXPECT_EQ(std::any_cast<int>(view->Properties()->data), 7);
    EXPECT_EQ(prepared, 0);  // preparation only on first creation
    AddWindow("Plain");
    // For a window that is not a script window the open answers null and logs, and binding answers
    // null as well.
    EXPECT_EQ(frame->OpenWindowOnLua("Plain", {}), nullptr);
    EXPECT_TRUE(log().Contains("[UI Frame] Screen Plain is not a script window"));
    EXPECT_EQ(frame->BindLuaView("Plain", {}), nullptr);
}

}  // namespace
}  // namespace frametest
