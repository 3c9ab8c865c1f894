/*
 * Drives the loading bar and the message queue through a UIManager, advancing frames by hand so
 * that waits are known amounts of game time. SetUp builds a template for each of the two views and
 * hands both to the manager before InitAsync. The tests then call the manager and read back what
 * it shows: the bar reacts to clicks and key taps, while messages give way to one another as time
 * passes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/EventData.h"
#include "ui/framework/screens/UIButton.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ScreensFixture.h"
#include "ui/framework/screens/UIManager.h"

namespace screenstest {
namespace {

using namespace engine;
using namespace Kestrum::UI;

class LoadingBarTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        manager = MakeManager();
        RectTransform* bar = ViewTemplateObject("BarTmpl");
        bar->gameObject()->AddComponent<UIButton>();
        MakeRect("Label", bar)->gameObject()->AddComponent<Text>();
        auto* view = bar->gameObject()->AddComponent<UILoadingBar>();
        view->m_MessageText = bar->Find("Label")->gameObject()->GetComponent<Text>();
        manager->m_LoadingBarTemplate = bar;
        RectTransform* msg = ViewTemplateObject("MsgTmpl");
        msg->gameObject()->AddComponent<MessageView>();
        manager->m_MessageTemplate = msg;
        manager->InitAsync();
        Step(1);
    }
    // Asks the manager for the bar at every call, so it needs a bar on screen: loadingBar() is
    // null once the bar has been cancelled.
    UIButton* BarButton() { return manager->loadingBar()->GetComponent<UIButton>(); }
    UIManager* manager = nullptr;
};

TEST_F(LoadingBarTest, AClickCancelsOnlyAfterTheCancelTimeEvenWhileInputIsLocked) {
    manager->ShowLoadingBar(8.0f, false, "");
    UILoadingBar* bar = manager->loadingBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(manager->LoadingBarShown());
    EXPECT_EQ(bar->m_MessageText->text(), "Loading...");
    EXPECT_TRUE(bar->canvasGroup()->ignoreParentGroups());
    int cancels = 0;
    bar->onCanceled.AddListener([&] { ++cancels; });
    manager->SetInteractable(false);  // a screen change's lock does not reach the bar
    Step(30, 0.25f);  // 7.5 s of game time
    Click(BarButton());
    EXPECT_EQ(cancels, 0);
    manager->ShowLoadingBar(8.0f, false, "Again");  // reuses the bar on screen
    EXPECT_EQ(manager->loadingBar(), bar);
    Step(30, 0.25f);
    Click(BarButton());
    EXPECT_EQ(cancels, 0);  // the reload started the cancel time again
    // 7.5 s plus 0.75 s makes 8.25 s since the reload, just past the 8 s cancel time.
    Step(3, 0.25f);
    Click(BarButton());
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(bar->IsCancelled());
    EXPECT_FALSE(manager->LoadingBarShown());
}

TEST_F(LoadingBarTest, TheBackKeyCancelsAtOnceOnlyWhenAllowed) {
    manager->ShowLoadingBar(0.0f, false, "Saving");
    UILoadingBar* bar = manager->loadingBar();
    EXPECT_EQ(bar->m_MessageText->text(), "Saving");
    // 20 s of waiting shows that a cancel time of 0 turns cancelling by click off rather than
    // allowing it at once.
    Step(80, 0.25f);
    InputQueue::TapKey(KeyCode::Escape);
    Step(2);
    Click(BarButton());
    EXPECT_TRUE(manager->LoadingBarShown());  // clicks never cancel, nor the back key as a click
    manager->HideLoadingBar();
    EXPECT_FALSE(manager->LoadingBarShown());
    Step(1);

    manager->ShowLoadingBar(8.0f, true, "x");
    bool cancelled = false;
    // The flag turns true only if the listener runs and already finds no bar, so one check covers
    // both.
    manager->loadingBar()->onCanceled.AddListener([&] { cancelled = manager->loadingBar() == nullptr; });
    Step(30);  // past the back key's interval
    InputQueue::TapKey(KeyCode::Escape);
    Step(2);
    EXPECT_TRUE(cancelled);  // hidden before the event is raised
    EXPECT_FALSE(manager->LoadingBarShown());
}

TEST_F(LoadingBarTest, MessagesShowOneAfterAnotherForTheirFadesAndStay) {
    manager->PopupMessage("one", "");
    Step(1);
    ASSERT_NE(manager->GetTopMessage(), nullptr);
    // Kept as a string copy, so the later comparison does not need the first message's view to
    // exist.
    const std::string first = manager->GetTopMessage()->ViewName();
    manager->PopupMessage("two", "");
    manager->PopupMessage("three", "");
    EXPECT_EQ(manager->stackedMessageCount(), 2u);
    // 3.6 s use up the first message; the two extra frames below let the next one take its place.
    Step(36, 0.1f);  // 0.3 + 3 + 0.3 s
    Step(2, 0.1f);
    ASSERT_NE(manager->GetTopMessage(), nullptr);
    EXPECT_NE(manager->GetTopMessage()->ViewName(), first);
    EXPECT_EQ(manager->stackedMessageCount(), 1u);
    EXPECT_EQ(manager->GetMessage(1), nullptr);
    // 8 s is enough for the remaining two messages at 3.6 s each, 7.2 s in all.
    Step(80, 0.1f);
    EXPECT_EQ(manager->GetTopMessage(), nullptr);
    EXPECT_EQ(manager->stackedMessageCount(), 0u);
    // Messages and the bar sit above the other popups.
    manager->ShowLoadingBar(1.0f, true, "");
    EXPECT_EQ(manager->GetLayer(LayerName::Popup)->GetChild(manager->GetLayer(LayerName::Popup)->childCount() - 1),
              manager->loadingBar()->transform());
}

}  // namespace
}  // namespace screenstest
