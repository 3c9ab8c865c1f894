/*
 * Drives a UIManager through opening, stacking and closing popup windows and widgets, and checks
 * how the tint overlay passes between windows. A test registers view templates, calls InitAsync
 * and opens views by template name, getting back a view name that later calls use. Opening and
 * closing run over frames, so checks made right after a call see the transition under way, and
 * those after Step see its result. Layer reads the real child order, so stacking is checked in the
 * scene as well as in the manager's own lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "ScreensFixture.h"
#include "ui/framework/screens/ModalOverlay.h"
#include "ui/framework/screens/UIManager.h"

namespace screenstest {
namespace {

using namespace engine;
using namespace Kestrum::UI;

// The solid tint, counting its enters.
class CountingOverlay : public SolidColorModalOverlay {
public:
    ENGINE_COMPONENT(CountingOverlay)
public:
    // Static because the manager shows a clone of the template, out of the test's reach when it is
    // made; SetUp must zero it, as it outlives a test.
    static inline int enters = 0;
    void Enter(Callback cb) override {
        ++enters;
        SolidColorModalOverlay::Enter(std::move(cb));
    }
};

class TracedWindow : public WindowView {
public:
    ENGINE_COMPONENT(TracedWindow)
public:
    int backs = 0;

protected:
    // Counts and leaves out the base handling, so a back key can be observed without this override
    // closing the window.
    void OnAndroidBack() override { ++backs; }
};

class PopupWindowsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        CountingOverlay::enters = 0;
        manager = MakeManager();
        RectTransform* overlay = MakeRect("OverlayTmpl");
        overlay->gameObject()->AddComponent<CountingOverlay>();
        manager->m_ModelOverlayTemplate = overlay;
    }
    void Add(const std::string& name, ViewType type, int32_t order) {
        ViewTemplate t;
        t.name = name;
        t.value = ViewTemplateObject(name + "Tmpl");
        // The traced component goes on the template before it is cloned, which lets a test cast
        // the opened window to TracedWindow.
        if (type == ViewType::Window) t.value->gameObject()->AddComponent<TracedWindow>();
        t.value->gameObject()->SetActive(false);
        t.type = type;
        t.sortingOrder = order;
        manager->ViewTemplates().push_back(t);
    }
    // The popup layer's children by name, bottom first.
    std::vector<std::string> Layer() const {
        std::vector<std::string> out;
        Transform* layer = manager->GetLayer(LayerName::Popup);
        for (int32_t i = 0; i < layer->childCount(); ++i) out.push_back(layer->GetChild(i)->gameObject()->name());
        return out;
    }
    static std::string OverlayName() { return "OverlayTmpl(Clone)"; }
    // Indices run from the bottom window up, and nothing is checked here, so assert the window
    // count before calling.
    ModalOverlay* OverlayOf(int32_t i) const { return manager->windows()[static_cast<size_t>(i)].overlay.get(); }
    UIManager* manager = nullptr;
};

TEST_F(PopupWindowsTest, ALowerOrderWindowOpensBeneathTheOverlayOfTheTopOne) {
    Add("A", ViewType::Window, 10);
    Add("B", ViewType::Window, 5);
    manager->InitAsync();
    const std::string a = manager->PopupWindowNormalEffect("A");
    // No frame has run yet: the lock and the opening flag are set inside the call itself.
    EXPECT_FALSE(manager->Interactable());
    EXPECT_TRUE(manager->IsWindowOpening());
    Step(4);
    EXPECT_TRUE(manager->Interactable());
    EXPECT_FALSE(manager->IsWindowOpening());
    const std::string b = manager->PopupWindowNormalEffect("B");
    Step(4);
    ASSERT_EQ(manager->GetWindowCount(), 2);
    EXPECT_EQ(manager->GetWindow(0)->ViewName(), b);
    EXPECT_EQ(manager->GetTopWindow()->ViewName(), a);
    // B went in at index 0 because 5 is below 10, so the overlay stays with A at index 1 although
    // B opened later.
    EXPECT_EQ(OverlayOf(0), nullptr);
    EXPECT_NE(OverlayOf(1), nullptr);
    EXPECT_EQ(CountingOverlay::enters, 1);  // B is not the top modal window: no second enter
    EXPECT_EQ(Layer(), (std::vector<std::string>{b, OverlayName(), a}));
    EXPECT_EQ(manager->GetCurrScreenOrWindow()->ViewName(), a);
}

TEST_F(PopupWindowsTest, EqualOrdersStackByOpeningAndTheOverlayIsHandedDownWithoutAnotherEnter) {
    Add("A", ViewType::Window, 0);
    Add("B", ViewType::Window, 0);
    manager->InitAsync();
    const std::string a = manager->PopupWindow("A", "");
    Step(3);
    const std::string b = manager->PopupWindow("B", "");
    Step(3);
    // One enter for A and one for B: a new top window starts the overlay's enter again.
    EXPECT_EQ(CountingOverlay::enters, 2);
    EXPECT_EQ(Layer(), (std::vector<std::string>{a, OverlayName(), b}));
    int closes = 0;
    manager->GetWindow(b)->onClose.AddListener([&](int32_t) { ++closes; });
    manager->CloseTopWindow("");
    manager->CloseWindow(b, "");  // already closing: ignored
    EXPECT_FALSE(manager->Interactable());
    EXPECT_TRUE(manager->IsTransiting());
    Step(4);
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(manager->GetWindowCount(), 1);
    EXPECT_NE(OverlayOf(0), nullptr);
    EXPECT_EQ(CountingOverlay::enters, 2);
    EXPECT_EQ(Layer(), (std::vector<std::string>{OverlayName(), a}));
    EXPECT_TRUE(manager->Interactable());

    // The last window takes the overlay with it: it fades out, then goes.
    auto* tint = dynamic_cast<SolidColorModalOverlay*>(OverlayOf(0));
    // A tracking pointer reads null once its object is destroyed; the raw tint pointer would
    // dangle and could not be tested after the close.
    const Ptr<SolidColorModalOverlay> alive(tint);
    Step(20);
    EXPECT_NEAR(tint->image()->color().a, 0.3f, 1e-4f);
    manager->CloseWindowNormalEffect(a);
    Step(30);
    EXPECT_EQ(manager->GetWindowCount(), 0);
    EXPECT_EQ(alive.get(), nullptr);
    EXPECT_TRUE(manager->Interactable());
    EXPECT_TRUE(Layer().empty());
}

TEST_F(PopupWindowsTest, CloseAllClosesTopFirstAndRefusesOpeningsMeanwhile) {
    Add("A", ViewType::Window, 0);
    manager->InitAsync();
    std::vector<std::string> order;
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        // Three instances of one template open in the same frame, so an opening under way does not
        // block another.
        names.push_back(manager->PopupWindow("A", "enter"));
        WindowView* w = manager->GetWindow(names.back());
        // Copied into the listener by value: names grows on later passes, and the listener fires
        // long after this pass has ended.
        const std::string n = names.back();
        w->onClose.AddListener([&order, n](int32_t) { order.push_back(n); });
    }
    Step(4);
    manager->CloseAllWindow();
    EXPECT_TRUE(manager->allWindowsClosing());
    EXPECT_EQ(manager->PopupWindow("A", ""), "");
    manager->CloseTopWindow("");  // refused while closing all
    Step(4);
    // Four frames are too few for three windows that close one after another, so the lock must
    // still hold.
    EXPECT_FALSE(manager->Interactable());
    Step(20);
    EXPECT_EQ(order, (std::vector<std::string>{names[2], names[1], names[0]}));
    EXPECT_EQ(manager->GetWindowCount(), 0);
    EXPECT_FALSE(manager->allWindowsClosing());
    EXPECT_TRUE(manager->Interactable());
}

TEST_F(PopupWindowsTest, WidgetsNeitherLockInputNorCountAsWindows) {
    Add("Home", ViewType::Screen, 0);
    Add("W", ViewType::Widget, 0);
    Add("A", ViewType::Window, 0);
    manager->InitAsync();
    manager->GoToScreen("Home", "", "");
    Step(5);
    const std::string w1 = manager->AddWidgetNormalEffect("W");
    const std::string w2 = manager->AddWidget("W", "");
    // Checked before a frame runs, when PopupWindow would already have locked input.
    EXPECT_TRUE(manager->Interactable());
    const std::string a = manager->PopupWindow("A", "");
    Step(4);
    EXPECT_EQ(manager->GetWidgetCount(), 2);
    EXPECT_EQ(manager->GetWindowCount(), 1);
    EXPECT_EQ(manager->GetTopWidget()->ViewName(), w2);
    EXPECT_EQ(manager->GetWidget(5), nullptr);
    // Widgets draw above windows; the overlay lies under its window.
    EXPECT_EQ(Layer(), (std::vector<std::string>{OverlayName(), a, w1, w2}));
    std::vector<std::string> all;
    for (UIViewBase* v : manager->GetAllUIViews()) all.push_back(v->ViewName());
    // The screen comes first, then the window, then the widgets with the topmost in front;
    // GetUIView below likewise yields w2.
    EXPECT_EQ(all, (std::vector<std::string>{"Home_1", a, w2, w1}));
    EXPECT_EQ(manager->GetUIView<WidgetView>()->ViewName(), w2);
    EXPECT_EQ(manager->GetUIViews<WindowView>().size(), 1u);

    // The back key goes to the top window, not the screen.
    auto* win = dynamic_cast<TracedWindow*>(manager->GetTopWindow());
    InputQueue::TapKey(KeyCode::Escape);
    Step(2);
    EXPECT_EQ(win->backs, 1);

    manager->RemoveWidget(manager->GetWidget(w1), "");
    manager->RemoveWidget(w1, "");  // already closing: ignored
    EXPECT_TRUE(manager->Interactable());
    Step(4);
    EXPECT_EQ(manager->GetWidgetCount(), 1);
    // With w1 gone the later widget answers to index 0, so hold on to view names rather than
    // indices across a removal.
    EXPECT_EQ(manager->GetWidget(0)->ViewName(), w2);
    manager->RemoveWidget("nobody", "");
    EXPECT_EQ(manager->GetWidgetCount(), 1);
}

TEST_F(PopupWindowsTest, AnUnknownTemplateThrows) {
    manager->InitAsync();
    // No template was added, so the name is unknown; PopupWindow and AddWidget report that by
    // throwing, unlike RemoveWidget, which ignores an unknown name.
    EXPECT_THROW(manager->PopupWindow("Nope", ""), std::runtime_error);
    EXPECT_THROW(manager->AddWidget("Nope", ""), std::runtime_error);
}

}  // namespace
}  // namespace screenstest
