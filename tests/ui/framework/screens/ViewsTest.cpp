/*
 * Drives views through load, unload and closing and checks what they leave on their canvas, canvas
 * group, buttons, audio and manager. Most tests build a view by hand under the fixture's canvas
 * and call OnLoad themselves, so whatever loading reads (child buttons, manager, safe area
 * container) has to be in place before that call. The window test goes through the manager
 * instead: a template is registered, a popup is opened from it, and frames are stepped so that the
 * close can finish. Clicks reach the view's object as messages named after the button, which a
 * recording component picks up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "ui/framework/screens/UIButton.h"
#include "engine/ui/CanvasGroup.h"
#include "ScreensFixture.h"
#include "ui/framework/screens/UIManager.h"
#include "ui/framework/screens/Views.h"

namespace screenstest {
namespace {

using namespace engine;
using namespace Kestrum::UI;

// Answers true to whatever message arrives and keeps the names in order, so a test can compare
// both the spelling and the number of deliveries.
class ClickProbe : public MonoBehaviour {
public:
    ENGINE_COMPONENT(ClickProbe)
public:
    std::vector<std::string> got;
    bool ReceiveMessage(std::string_view method, const std::any&) override {
        got.emplace_back(method);
        return true;
    }
};

class ViewsTest : public ScreensTest {
protected:
    // Puts a view of type T on a fresh template object under the given parent. The view is not
    // loaded yet: each test calls OnLoad after it has finished setting up.
    template <class T>
    T* MakeView(const std::string& name, Transform* parent) {
        RectTransform* rt = ViewTemplateObject(name);
        rt->SetParent(parent, false);
        return rt->gameObject()->AddComponent<T>();
    }
};

TEST_F(ViewsTest, FlagsDecideCanvasGroupAndCanvasStateAndParentGroupsAreWalked) {
    auto* v = MakeView<WidgetView>("W", canvasGo->transform());
    v->OnLoad({});
    EXPECT_TRUE(v->canvasGroup()->interactable());
    EXPECT_TRUE(v->canvas()->enabled());
    EXPECT_TRUE(v->IsFirstLoad());
    v->SetInteractable(false);
    EXPECT_FALSE(v->canvasGroup()->interactable());
    EXPECT_FALSE(v->canvasGroup()->blocksRaycasts());
    v->SetInteractable(true);
    v->SetVisible(false);
    EXPECT_FALSE(v->canvas()->enabled());
    v->SetVisible(true);
    // Unloading switches off three things: input on the view's group, the canvas and the component
    // itself. The object stays, which is why the same view can be loaded again below.
    v->OnUnload();
    EXPECT_FALSE(v->canvasGroup()->interactable());
    EXPECT_FALSE(v->canvas()->enabled());
    EXPECT_FALSE(v->enabled());
    v->OnLoad({});
    EXPECT_FALSE(v->IsFirstLoad());
    EXPECT_EQ(v->LoadCount(), 2);

    // This second group sits on the parent canvas object. The view's own group is interactable
    // after the reload, so the false result can come only from the walk up to the parent.
    auto* group = canvasGo->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    v->OnCanvasGroupChangedForTest();
    EXPECT_FALSE(v->IsInteractable());
    v->canvasGroup()->SetIgnoreParentGroups(true);
    v->OnCanvasGroupChangedForTest();
    EXPECT_TRUE(v->IsInteractable());  // the walk stops at a group that ignores its parents
}

TEST_F(ViewsTest, ActionButtonsBecomeMessagesUntilTheViewUnloads) {
    // The five names cover the rules: parts split by an underscore are capitalised, a missing Btn
    // prefix is added, a trailing Btn is dropped, and a name shorter than the prefix is handled
    // like any other, so "bt" gives "OnBtnBtClick".
    EXPECT_EQ(UIView::ActionMessageName("btn_close"), "OnBtnCloseClick");
    EXPECT_EQ(UIView::ActionMessageName("BtnClose"), "OnBtnCloseClick");
    EXPECT_EQ(UIView::ActionMessageName("Close"), "OnBtnCloseClick");
    EXPECT_EQ(UIView::ActionMessageName("BtnOkBtn"), "OnBtnOkClick");
    EXPECT_EQ(UIView::ActionMessageName("bt"), "OnBtnBtClick");

    auto* v = MakeView<ScreenView>("S", canvasGo->transform());
    auto* probe = v->gameObject()->AddComponent<ClickProbe>();
    auto* b = MakeRect("btn_buy", v->transform())->gameObject()->AddComponent<UIButton>();
    // No frames are stepped between the clicks in this test, so the minimum interval is set to
    // zero to keep it from swallowing the later ones.
    b->SetClickMinInterval(0.0f);
    v->OnLoad({});
    ASSERT_EQ(v->actionButtons().size(), 1u);
    Click(b);
    EXPECT_EQ(probe->got, (std::vector<std::string>{"OnBtnBuyClick"}));
    v->OnUnload();
    // The button itself still exists and is clicked, but the unloaded view no longer forwards it,
    // so the count stays at 1.
    Click(b);
    EXPECT_EQ(probe->got.size(), 1u);
    v->OnLoad({});
    Click(b);
    EXPECT_EQ(probe->got.size(), 2u);  // bound once again, not twice
}

TEST_F(ViewsTest, EnterAndClickSoundsComeFromTheManagersDefaults) {
    auto* manager = MakeManager();
    manager->InitAsync();
    manager->m_DefaultAudio.enterScreenClip = std::make_shared<AudioClip>("enter", 1.0f);
    manager->m_DefaultAudio.buttonClickClip = std::make_shared<AudioClip>("click", 1.0f);
    // The play log is shared static state; clearing it keeps plays from before this point out of
    // the counts below.
    AudioPlayLog::Clear();
    auto* v = MakeView<ScreenView>("S", canvasGo->transform());
    // The default clips come from the manager, so the view must know it before OnLoad plays the
    // enter sound.
    v->SetUIManager(manager);
    auto* loud = MakeRect("btn_a", v->transform())->gameObject()->AddComponent<UIButton>();
    auto* quiet = MakeRect("btn_b", v->transform())->gameObject()->AddComponent<UIButton>();
    quiet->m_PlayClickAudio = false;
    v->OnLoad({});
    EXPECT_EQ(AudioPlayLog::CountOf("enter"), 1u);
    Click(loud);
    Click(quiet);
    EXPECT_EQ(AudioPlayLog::CountOf("click"), 1u);
    v->m_PlayEnterAudio = false;
    // Loads the view again with its enter sound off; the count stays at the 1 from the first load.
    v->OnLoad({});
    EXPECT_EQ(AudioPlayLog::CountOf("enter"), 1u);
}

TEST_F(ViewsTest, WindowCloseProtocolWithCancellationThatLaterClosesAfterAll) {
    auto* manager = MakeManager();
    ViewTemplate t;
    t.name = "Win";
    t.value = ViewTemplateObject("WinTmpl");
    t.value->gameObject()->SetActive(false);
    t.type = ViewType::Window;
    // The template, with its object inactive, is added before InitAsync, and PopupWindow then
    // finds it by the name "Win".
    manager->ViewTemplates().push_back(t);
    manager->InitAsync();
    auto* w = manager->GetWindow(manager->PopupWindow("Win", ""));
    ASSERT_NE(w, nullptr);
    Step(4);
    std::vector<int32_t> begun, closed;
    bool cancel = true;
    // CancelClose is called from inside the begin-close event, while NormalClose is still running.
    // Closing() is therefore already false when NormalClose returns, and onClose is not raised.
    w->onBeginClose.AddListener([&](int32_t d) {
        begun.push_back(d);
        if (cancel) w->CancelClose();
    });
    w->onClose.AddListener([&](int32_t d) { closed.push_back(d); });
    // Both events carry this value, which is why 3 turns up in begun as well as in closed.
    w->closeDetail = 3;
    w->NormalClose();
    EXPECT_FALSE(w->Closing());
    EXPECT_TRUE(closed.empty());

    cancel = false;
    // Taken while the window still exists: after the close w dangles, whereas this handle reads
    // null once the object is destroyed.
    const Ptr<WindowView> alive(w);
    // The same message a button named "Close" would produce, so this covers the path from a close
    // button to the window.
    w->gameObject()->SendMessage("OnBtnCloseClick");
    EXPECT_TRUE(w->Closing());
    w->NormalClose();  // already closing: ignored
    // One 3 from the cancelled attempt and one from the message. A third entry would mean that the
    // repeated NormalClose had started the protocol again.
    EXPECT_EQ(begun, (std::vector<int32_t>{3, 3}));
    Step(6);
    EXPECT_EQ(closed, (std::vector<int32_t>{3}));
    EXPECT_TRUE(manager->Interactable());
    EXPECT_EQ(alive.get(), nullptr);  // not a caching template: destroyed
}

TEST_F(ViewsTest, TheSafeAreaContainerIsFittedOnLoad) {
    Screen::SetSafeArea(0, 100, 1080, 1700);
    auto* v = MakeView<ScreenView>("S", canvasGo->transform());
    RectTransform* safe = MakeRect("Safe", v->transform());
    v->m_SafeAreaContainer = safe;
    v->OnLoad({});
    EXPECT_EQ(safe->offsetMin(), Vector2(0, 120));
    EXPECT_EQ(safe->offsetMax(), Vector2(0, -100));
    EXPECT_EQ(v->rectTransform()->anchorMax(), Vector2(1, 1));  // the view is stretched over its parent
}

}  // namespace
}  // namespace screenstest
