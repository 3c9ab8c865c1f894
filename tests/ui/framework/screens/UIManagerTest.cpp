#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "ui/framework/screens/UIButton.h"
#include "ui/framework/screens/UIManager.h"

namespace screenstest {
namespace {

using namespace engine;
using namespace Kestrum::UI;

// Records the view's hooks into a shared trace.
class TracedScreen : public ScreenView {
public:
    ENGINE_COMPONENT(TracedScreen)
public:
    std::vector<std::string>* trace = nullptr;
    int backs = 0;
    void OnEnterBegin() override { Note("enter-begin"); }
    void OnEnterEnd() override { Note("enter-end"); }
    void OnExitBegin() override { Note("exit-begin"); }
    void OnExitEnd() override { Note("exit-end"); }

protected:
    void OnAndroidBack() override { ++backs; }

private:
    void Note(const char* what) {
        if (trace != nullptr) trace->push_back(TemplateName() + ":" + what);
    }
};

class UIManagerTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        manager = MakeManager();
    }
    RectTransform* Template(const std::string& name) {
        RectTransform* t = ViewTemplateObject(name + "Tmpl");
        t->gameObject()->SetActive(false);
        return t;
    }
    void Add(const std::string& name, ViewType type = ViewType::Screen, bool cache = false,
             bool preload = false, bool withTemplate = true) {
        ViewTemplate t;
        t.name = name;
        if (withTemplate) t.value = Template(name);
        t.type = type;
        t.cache = cache;
        t.preload = preload;
        manager->ViewTemplates().push_back(t);
    }
    TracedScreen* Screen(const std::string& viewName) {
        return dynamic_cast<TracedScreen*>(manager->GetScreen(viewName));
    }
    UIManager* manager = nullptr;
    std::vector<std::string> trace;
};

TEST_F(UIManagerTest, AScreenChangeWithoutEffectsTakesFourFramesAndLocksInputMeanwhile) {
    Add("Home");
    Add("Shop");
    manager->InitAsync();
    const std::string home = manager->GoToScreen("Home", "enter", "exit");
    EXPECT_EQ(home, "Home_1");
    EXPECT_FALSE(manager->Interactable());
    EXPECT_EQ(manager->GoToScreen("Shop", "enter", "exit"), "");  // a change is running
    Step(4);
    ASSERT_NE(manager->CurrentScreen(), nullptr);
    EXPECT_EQ(manager->CurrentScreen()->ViewName(), "Home_1");
    EXPECT_TRUE(manager->Interactable());
    EXPECT_EQ(manager->CurrentScreen()->transform()->parent(), manager->GetLayer(LayerName::Screen));

    manager->disableFlag = 1;
    const std::string shop = manager->GoToScreen("Shop", "", "");
    EXPECT_EQ(shop, "Shop_2");  // view numbers run over every template
    Step(1);
    EXPECT_TRUE(manager->IsTransiting());
    Step(3);
    EXPECT_EQ(manager->CurrentScreen()->ViewName(), "Shop_2");
    EXPECT_FALSE(manager->Interactable());  // the disable flag keeps the lock
    EXPECT_EQ(manager->PrevScreenTemplateName(), "Home");
    manager->disableFlag = 0;
    manager->TrySetEnable();
    EXPECT_TRUE(manager->Interactable());
    Step(1);
    EXPECT_TRUE(log().Count(LogType::Error) == 0);
}

TEST_F(UIManagerTest, ExitAndEnterEffectsRunTogetherAndTheChangeEndsAfterTheLaterOne) {
    Add("Home");
    Add("Shop");
    manager->InitAsync();
    manager->GoToScreen("Home", "", "");
    Step(4);
    auto* home = manager->CurrentScreen();
    auto* homeEff = home->gameObject()->AddComponent<SimpleViewEffect>();
    SimpleViewEffect::SetScreenDefault(homeEff);
    homeEff->effectClips()[1].duration = 0.5f;  // the exit is the longer one
    const std::string shopName = manager->GoToScreenNormalEffect("Shop");
    auto* shopEff = manager->GetScreen(shopName)->gameObject()->AddComponent<SimpleViewEffect>();
    SimpleViewEffect::SetScreenDefault(shopEff);
    Step(1);  // both effects begin in this frame
    Step(15, 0.02f);
    EXPECT_EQ(manager->CurrentScreen(), home);  // the enter ended, the exit runs on
    // Out-sine at 0.3 of 0.5 s over the view's own canvas width (100): about 81 of 100 units.
    EXPECT_NEAR(home->transform()->localPosition().x, -80.9f, 1.0f);
    Step(15, 0.02f);
    Step(4);
    ASSERT_NE(manager->CurrentScreen(), nullptr);
    EXPECT_EQ(manager->CurrentScreen()->ViewName(), shopName);
    EXPECT_TRUE(manager->Interactable());
}

TEST_F(UIManagerTest, PreloadCachesOnlyMadeKindsAndCachedViewsComeBack) {
    Add("Bag", ViewType::Window, true, true);
    Add("Sub", ViewType::SubView, false, true);
    Add("Home", ViewType::Screen, true);
    Add("Empty", ViewType::Screen, false, false, false);
    int initialised = 0;
    manager->onInitialized.AddListener([&] { ++initialised; });
    manager->InitAsync();
    EXPECT_FALSE(manager->Initialized());
    Step(8);
    EXPECT_TRUE(manager->Initialized());
    EXPECT_EQ(initialised, 1);
    RectTransform* popup = manager->GetLayer(LayerName::Popup);
    ASSERT_EQ(popup->childCount(), 1);
    auto* bag = popup->GetChild(0)->GetComponent<WindowView>();
    ASSERT_NE(bag, nullptr);
    EXPECT_TRUE(bag->Preloaded());
    EXPECT_FALSE(bag->ViewActiveSelf());
    EXPECT_EQ(manager->AddView<WindowView>(popup, "Bag"), bag);  // taken from the cache

    // A cached screen comes back on the next change to its template.
    manager->GoToScreen("Home", "", "");
    Step(4);
    ScreenView* home = manager->CurrentScreen();
    EXPECT_EQ(home->LoadCount(), 1);
    EXPECT_EQ(manager->AddView<WidgetView>(popup, "Empty"), nullptr);
    EXPECT_TRUE(log().Contains(LogType::Error, "Empty has no object template"));
    EXPECT_THROW(manager->GoToScreen("Nope", "", ""), std::runtime_error);
}

TEST_F(UIManagerTest, TheBackKeyGoesToTheFrontViewOncePerIntervalOfUnscaledTime) {
    Add("Home");
    manager->InitAsync();
    manager->GoToScreen("Home", "", "");
    Step(4);
    auto* screenGo = manager->CurrentScreen()->gameObject();
    auto* traced = screenGo->AddComponent<TracedScreen>();
    // The message reaches every handler on the object; the traced one counts it.
    Time::SetTimeScale(0.0f);
    InputQueue::TapKey(KeyCode::Escape);
    Step(1, 0.1f);
    InputQueue::TapKey(KeyCode::Escape);
    Step(1, 0.1f);
    EXPECT_EQ(traced->backs, 1);  // 0.1 s later: debounced
    Step(2, 0.1f);
    InputQueue::TapKey(KeyCode::Escape);
    Step(1, 0.1f);
    EXPECT_EQ(traced->backs, 2);
    InputQueue::BeginTouch(0, {10, 10});
    Step(4, 0.1f);
    InputQueue::TapKey(KeyCode::Escape);
    Step(1, 0.1f);
    EXPECT_EQ(traced->backs, 2);  // a finger on the screen holds the key back
    InputQueue::EndTouch(0);
    Time::SetTimeScale(1.0f);
}

TEST_F(UIManagerTest, LocalisationFallsBackWithoutTheAssetAndMainPrefersTheRootTag) {
    EXPECT_EQ(manager->GetL10NText("p", "k", "dflt"), "dflt");
    EXPECT_EQ(manager->GetL10NText("p", "k"), "UNDEFINED");
    EXPECT_FALSE(manager->IsSupportLanguage("en-US"));
    EXPECT_EQ(manager->defaultLanguage(), "en-US");
    EXPECT_EQ(manager->selectedLanguage(), "");
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<RectTransform>();
    auto* tagged = other->AddComponent<UIManager>();
    other->SetTag("UIRoot");
    EXPECT_EQ(UIManager::Main(), tagged);
}

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

// The whole screen system in one run: screens with effects, windows over the shared overlay with a
// widget, the loading bar and messages on top, the back key and the close of everything.
TEST_F(UIManagerTest, AHeadlessRunThroughScreensPopupsLoadingBarAndMessages) {
    Add("Home");
    Add("Shop");
    Add("Dialog", ViewType::Window);
    Add("Badge", ViewType::Widget);
    auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    canvasGo->AddComponent<GraphicRaycaster>();
    RectTransform* bar = ViewTemplateObject("BarTmpl");
    bar->gameObject()->AddComponent<Image>();
    bar->gameObject()->AddComponent<UIButton>();
    bar->gameObject()->AddComponent<UILoadingBar>();
    manager->m_LoadingBarTemplate = bar;
    RectTransform* msg = ViewTemplateObject("MsgTmpl");
    msg->gameObject()->AddComponent<MessageView>();
    manager->m_MessageTemplate = msg;
    manager->InitAsync();
    Step(2);

    manager->GoToScreen("Home", "enter", "exit");
    Step(4);
    ScreenView* home = manager->CurrentScreen();
    ASSERT_NE(home, nullptr);
    SimpleViewEffect::SetScreenDefault(home->gameObject()->AddComponent<SimpleViewEffect>());
    const std::string shopName = manager->GoToScreenNormalEffect("Shop");
    ScreenView* shop = manager->GetScreen(shopName);
    SimpleViewEffect::SetScreenDefault(shop->gameObject()->AddComponent<SimpleViewEffect>());
    Step(5);
    EXPECT_LT(home->transform()->localPosition().x, 0.0f);  // leaving to the left ...
    EXPECT_GT(shop->transform()->localPosition().x, 0.0f);  // ... while the next comes from the right
    Step(30);
    EXPECT_EQ(manager->CurrentScreen(), shop);
    EXPECT_TRUE(manager->Interactable());

    const std::string first = manager->PopupWindow("Dialog", "");
    const std::string second = manager->PopupWindow("Dialog", "");
    const std::string badge = manager->AddWidget("Badge", "");
    manager->ShowLoadingBar(1.0f, false, "");
    manager->PopupMessage("one", "");
    manager->PopupMessage("two", "");  // same frame: shown together
    Step(4);
    manager->PopupMessage("three", "");  // waits for the others
    std::vector<std::string> layer;
    Transform* popup = manager->GetLayer(LayerName::Popup);
    for (int32_t i = 0; i < popup->childCount(); ++i)
        layer.push_back(popup->GetChild(i)->gameObject()->name());
    ASSERT_EQ(layer.size(), 7u);
    EXPECT_EQ(layer[0], first);
    EXPECT_EQ(layer[2], second);  // the overlay lies between the windows, under the top one
    EXPECT_EQ(layer[3], badge);
    EXPECT_EQ(layer[4], manager->loadingBar()->ViewName());
    EXPECT_EQ(manager->GetUIViews<MessageView>().size(), 2u);

    // The bar is the back-key target and only a click after its cancel time hides it.
    Step(60);
    ASSERT_TRUE(events->Tap(manager->loadingBar()->rectTransform()).accepted);
    Step(3);
    EXPECT_FALSE(manager->LoadingBarShown());

    // Now the top window takes the back key, once per interval.
    InputQueue::TapKey(KeyCode::Escape);
    Step(1);
    InputQueue::TapKey(KeyCode::Escape);
    Step(10);
    EXPECT_EQ(manager->GetWindowCount(), 1);
    EXPECT_EQ(manager->GetTopWindow()->ViewName(), first);

    Step(200);  // 3.6 s: the first two messages are gone, the third shows
    ASSERT_EQ(manager->GetUIViews<MessageView>().size(), 1u);
    EXPECT_EQ(manager->stackedMessageCount(), 0u);
    manager->CloseAllWindow();
    Step(10);
    EXPECT_EQ(manager->GetWindowCount(), 0);
    EXPECT_TRUE(manager->Interactable());
    EXPECT_EQ(manager->GetAllUIViews().size(), 3u);  // the screen, the widget and the last message
}

}  // namespace
}  // namespace screenstest
