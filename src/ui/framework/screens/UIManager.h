/*
 * Turns named templates into live views and keeps track of them by layer, with one current screen,
 * lists of open windows and widgets, and a queue of messages. A request names a template;
 * InternalAddView reuses the cached view or copies the template's object, names it, ties it to
 * this manager and puts it under the given parent. Loading is a separate step, since
 * InternalAddView does not call OnLoad. Windows and widgets are both held as PopupViewGroup
 * entries, and the routines that open and close them take a key instead of a pointer. _nextScreen
 * doubles as the sign that a screen change is running.
 */
#pragma once

#include <any>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/audio/AudioClip.h"
#include "engine/routine/Routine.h"
#include "foundation/L10NSetting.h"
#include "ui/framework/screens/LoadingBar.h"
#include "ui/framework/screens/ModalOverlay.h"
#include "ui/framework/screens/PopupSorter.h"
#include "ui/framework/screens/TransitionEffects.h"
#include "ui/framework/screens/Views.h"

namespace Kestrum::UI {

enum class ViewType { Screen = 0, Window = 1, Widget = 2, SubView = 3, None = 4 };
// Reflection knows only the enumerators listed here, so a new ViewType has to be added to this
// list as well as to the enum.
BOOST_DESCRIBE_ENUM(ViewType, Screen, Window, Widget, SubView, None)
enum class LayerName { Screen = 1, Popup = 2 };

// What a view is made from. The name is the lookup key, the value the object to copy.
struct ViewTemplate {
    // Also the stem of the view's own name: a view made from "Shop" is called "Shop_7" if it is
    // the seventh one made.
    std::string name;
    // The original that is copied. When it is null, InternalAddView logs an error and returns
    // nullptr.
    engine::Ptr<engine::RectTransform> value;
    ViewType type = ViewType::Screen;
    bool preload = false;
    bool cache = false;
    int32_t sortingOrder = 0;
    bool inspMoreOpened = false;
};
// A field left out of this list still works in code but is invisible to anything that goes through
// the description.
BOOST_DESCRIBE_STRUCT(ViewTemplate, (), (name, value, type, preload, cache, sortingOrder, inspMoreOpened))

// One open window or widget on the popup layer.
struct PopupViewGroup {
    // Sets the three facts known at creation. Both progress flags start false, the overlay empty,
    // the effect tags blank and the sorting order 0.
    PopupViewGroup(std::string k, bool modal, UIView* v) : key(std::move(k)), isModal(modal), view(v) {}
    // How a group is found again after a wait, when its place in the list may have changed.
    std::string key;
    bool isModal = false;
    bool isClosing = false;
    bool isOpening = false;
    engine::Ptr<ModalOverlay> overlay;
    engine::Ptr<UIView> view;
    std::string openEffectTag;
    std::string closeEffectTag;
    int32_t sortingOrder = 0;
};

// The framework's own screen system: a screen layer with one current screen (changed with an exit and
// an enter effect running together) and a popup layer, every view made from a named template. Its own
// canvas group is the input lock of everything under it. Not the game's UI front of the same short name.
class UIManager : public UIViewBase {
public:
    ENGINE_COMPONENT_DECLARED(UIManager)
public:
    // Default interface sounds, each optional.
    struct AudioSetting {
        // Each clip is played by a different part of the view code: ScreenView::OnLoad,
        // WindowView::OnLoad and UIView::OnActionButtonClick, in this order. They choose one by
        // pointer to member, for example &AudioSetting::buttonClickClip.
        std::shared_ptr<engine::AudioClip> enterScreenClip;
        std::shared_ptr<engine::AudioClip> popupWindowClip;
        std::shared_ptr<engine::AudioClip> buttonClickClip;
    };
    // One switch shared by the whole process. UIView::FitSafeArea tests it before building its
    // text, so the string work costs nothing while it is off.
    static inline bool logEnable = false;
    static constexpr const char* logTag = "UI";

    // The shared instance: the live one found before, else the first in the scenes whose tag contains
    // "root" (any case), else the first found.
    static UIManager* Main();

    void InitAsync();
    bool Initialized() const { return _initialized; }
    engine::Event<> onInitialized;

    // Hands out the live list, so edits through it count from the next lookup on.
    std::vector<ViewTemplate>& ViewTemplates() { return m_ViewTemplates; }
    // Replaces the templates and leaves cacheViews alone. InternalAddView looks for the template
    // first, so a cached view can be reused only while its name is still found here.
    void SetViewTemplates(std::vector<ViewTemplate> t) { m_ViewTemplates = std::move(t); }
    // InternalAddView takes nullptr to mean an unknown name and turns it into an exception.
    const ViewTemplate* GetViewTemplate(const std::string& tmplName) const;
    engine::RectTransform* GetLayer(LayerName name) const;
    bool applyEditorSafeArea() const { return m_ApplyEditorSafeArea; }

    // The two failures differ: an unknown template name throws, while a template without an object
    // returns nullptr, so callers need to check the result.
    template <class T>
    T* AddView(engine::RectTransform* parent, const std::string& tmplName) {
        return InternalAddView<T>(parent, tmplName, true);
    }
    void CloseView(UIViewBase* view) { InternalCloseView(view); }

    std::string GoToScreen(const std::string& tmplName, const std::string& enterEffectTag,
                           const std::string& exitEffectTag, const std::any& args = {});
    // The new screen gets the "enter" effect and the one being left gets "exit".
    std::string GoToScreenNormalEffect(const std::string& tmplName, const std::any& args = {}) {
        return GoToScreen(tmplName, "enter", "exit", args);
    }
    // Still the old screen while a change runs, as the incoming one is held in _nextScreen.
    ScreenView* CurrentScreen() const { return _currentScreen.get(); }
    const std::string& PrevScreenTemplateName() const { return _prevScreenTemplateName; }
    ScreenView* GetScreen(const std::string& screenName) const;
    UIViewBase* GetCurrScreenOrWindow() const;
    std::vector<UIViewBase*> GetAllUIViews() const;
    // Views of a kind: the current and next screen, windows and widgets top down, messages newest first.
    template <class T>
    std::vector<T*> GetUIViews() const {
        // The cast picks by real type, so asking for a base class also returns the views of
        // classes derived from it. A null entry would fail the cast and be dropped.
        std::vector<T*> out;
        for (UIViewBase* v : OrderedViews(true))
            if (auto* t = dynamic_cast<T*>(v)) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetUIView() const {
        // Same order as GetUIViews but stops at the first match, so with several windows of type T
        // the topmost one is returned.
        for (UIViewBase* v : OrderedViews(true))
            if (auto* t = dynamic_cast<T*>(v)) return t;
        return nullptr;
    }

    // Modal windows over one shared overlay; none while all windows are being closed.
    std::string PopupWindow(const std::string& tmplName, const std::string& effectTag, const std::any& args = {});
    std::string PopupWindowNormalEffect(const std::string& tmplName, const std::any& args = {}) {
        return PopupWindow(tmplName, "enter", args);
    }
    void CloseWindow(const std::string& dlgName, const std::string& effectTag);
    void CloseWindowNormalEffect(const std::string& dlgName) { CloseWindow(dlgName, "exit"); }
    void CloseWindow(WindowView* dlgView, const std::string& effectTag);
    // WindowView::NormalClose ends here once its onBeginClose listeners have let the close go on.
    void CloseDialogNormalEffect(WindowView* dlgView) { CloseWindow(dlgView, "exit"); }
    void CloseTopWindow(const std::string& effectTag);
    void CloseAllWindow();
    WindowView* GetWindow(int32_t index) const;
    WindowView* GetWindow(const std::string& dlgName) const;
    WindowView* GetTopWindow() const;
    // Counts list entries whatever their flags, so a window that is still closing is included for
    // as long as its group is in the list.
    int32_t GetWindowCount() const { return static_cast<int32_t>(windowList.size()); }
    bool allWindowsClosing() const { return allWindowClosing; }
    // A view of the live vector: references and iterators into it can go stale when a window is
    // added, removed or sorted.
    const std::vector<PopupViewGroup>& windows() const { return windowList; }

    // Widgets open and close without locking input.
    std::string AddWidget(const std::string& tmplName, const std::string& effectTag, const std::any& args = {});
    std::string AddWidgetNormalEffect(const std::string& tmplName, const std::any& args = {}) {
        return AddWidget(tmplName, "enter", args);
    }
    void RemoveWidget(const std::string& viewName, const std::string& effectTag);
    void RemoveWidget(WidgetView* view, const std::string& effectTag);
    WidgetView* GetWidget(int32_t index) const;
    WidgetView* GetWidget(const std::string& widgetName) const;
    WidgetView* GetTopWidget() const;
    int32_t GetWidgetCount() const { return static_cast<int32_t>(widgetList.size()); }

    const AudioSetting& DefaultAudio() const { return m_DefaultAudio; }
    // Plays one of the default sounds once, when it is set.
    void PlayDefaultClip(std::shared_ptr<engine::AudioClip> AudioSetting::*clip) const;

    // The loading bar above everything; a second show reuses the bar already shown.
    void ShowLoadingBar(float cancelTime, bool allowAndroidBackCancelDirectly, const std::string& message);
    void HideLoadingBar();
    bool LoadingBarShown() const { return _loadingBarShown; }
    UILoadingBar* loadingBar() const { return loadingBar_.get(); }
    // Messages show one at a time, in posting order.
    void PopupMessage(const std::string& msg, const std::string& title, const std::any& args = {});
    static void ShowMessage(const std::string& msg, const std::string& title, const std::any& args = {});
    MessageView* GetMessage(int32_t index) const;
    MessageView* GetTopMessage() const;
    size_t stackedMessageCount() const { return stackedMessageList.size(); }
    PopupSorter* popupSorter() const { return _popupSorter.get(); }

    void TrySetEnable();
    // Covers screen changes and closing windows. An opening window does not count here and has its
    // own test, IsWindowOpening.
    bool IsTransiting() const { return _nextScreen.get() != nullptr || IsWindowClosing(); }
    bool IsWindowOpening() const;

    // Forwarded to the localisation asset; without one, the fallbacks.
    std::string GetL10NText(const std::string& paragraph, const std::string& key, std::string_view defaultText);
    std::string GetL10NText(const std::string& paragraph, const std::string& key);
    bool IsSupportLanguage(const std::string& uniqueName);
    void SelectLanguage(const std::string& uniqueName);
    std::string defaultLanguage() const;
    std::string selectedLanguage() const;

    static IUIViewTransitionAnim* GetTransitionAnim(UIViewBase* view);

    engine::Ptr<engine::RectTransform> m_ViewRoot;
    engine::Ptr<engine::RectTransform> m_ModelOverlayTemplate;
    engine::Ptr<engine::RectTransform> m_LoadingBarTemplate;
    engine::Ptr<engine::RectTransform> m_MessageTemplate;
    std::shared_ptr<Kestrum::Common::L10NSetting> m_L10NSetting;
    float m_AndroidBackInterval = 0.3f;
    // When set, UIView::FitSafeArea uses the view's own m_EditorSafeArea in place of the area
    // reported by the platform.
    bool m_ApplyEditorSafeArea = false;
    int32_t disableFlag = 0;
    AudioSetting m_DefaultAudio;

protected:
    void Update() override;

private:
    // The body stands below the class in this header because every source file that calls AddView
    // with a new type has to see it.
    template <class T>
    T* InternalAddView(engine::RectTransform* parent, const std::string& tmplName, bool initVisible);
    void InternalCloseView(UIViewBase* view);
    void CacheView(UIViewBase* view);
    engine::RectTransform* MakeLayer(const char* name);
    engine::Routine Preload();
    engine::Routine EnterScreen();
    engine::Routine FinishScreen();
    std::vector<UIViewBase*> OrderedViews(bool withNextScreen) const;
    bool IsWindowClosing() const;
    int32_t ModalCount() const;
    PopupViewGroup* ModalGroupAt(int32_t modalIndex);
    PopupViewGroup* TopModalGroup();
    // These three helpers are static and take the list, so the same code can serve windowList and
    // widgetList.
    static void SortGroups(std::vector<PopupViewGroup>& list);
    static int32_t IndexOfKey(const std::vector<PopupViewGroup>& list, const std::string& key);
    static int32_t IndexOfView(const std::vector<PopupViewGroup>& list, const UIView* view);
    void SetupModalOverlay();
    void SortPopupViews(bool overlayStep);
    // Plays the view's effect of the tag, then `then`; at once without an effect or a tag.
    static void PlayEffectThen(UIView* view, const std::string& tag, const std::function<void()>& then);
    void CloseWindowAt(int32_t index, const std::string& effectTag);
    void CloseWidgetAt(int32_t index, const std::string& effectTag);
    // Keys are passed by value on purpose: a coroutine outlives the call that started it, and a
    // reference to the caller's string could dangle after the first wait. Groups live by value in
    // a vector, so a pointer kept across a wait could go stale too; look the group up by key
    // again.
    engine::Routine OpenGroupRoutine(std::string key, bool window);
    engine::Routine OpenedRoutine(std::string key, bool window);
    engine::Routine CloseWindowRoutine(std::string key);
    engine::Routine ClosedWindowRoutine(std::string key);
    engine::Routine CloseWidgetRoutine(std::string key);
    engine::Routine ClosedWidgetRoutine(std::string key);
    PopupViewGroup* FindGroup(bool window, const std::string& key);
    // The message is taken by value for the same reason as the keys above.
    engine::Routine ShowMessageRoutine(MessageData data);
    void OnMessageClosed(const std::string& viewName);

    std::vector<ViewTemplate> m_ViewTemplates;
    engine::Ptr<engine::RectTransform> _screenLayer, _popupLayer;
    // One counter for all templates, raised before use, so the first view made ends in "_1" and
    // numbers are not reused by template.
    int32_t _viewId = 0;
    // Keyed by template name, hence at most one cached view per template. A lookup does not take
    // the entry out, so two requests for a cached template give the same object.
    std::map<std::string, engine::Ptr<UIViewBase>> cacheViews;
    std::vector<ViewTemplate> _requiredPreloadViews;
    bool _initialized = false;
    std::string _prevScreenTemplateName;
    // _nextScreen has to be empty again before IsTransiting can report false.
    engine::Ptr<ScreenView> _currentScreen, _nextScreen;
    std::string _enterEffectTag, _exitEffectTag;
    std::vector<PopupViewGroup> windowList;
    bool allWindowClosing = false;
    std::vector<PopupViewGroup> widgetList;
    // Starts far in the past: before a press is recorded, the time since the last one comes out
    // near 1.0e9, well over the 0.3 of m_AndroidBackInterval.
    float _lastAndroidBackTime = -1.0e9f;
    std::unique_ptr<PopupSorter> _popupSorter;
    ViewTemplate _messageTemplate, _loadingBarTemplate;
    engine::Ptr<UILoadingBar> loadingBar_;
    bool _loadingBarShown = false;
    std::vector<MessageData> stackedMessageList;
    std::vector<engine::Ptr<MessageView>> messageViewList;

    // The lists run bases, public, protected, private, which is why m_ViewTemplates stands alone
    // in the last one. A member that changes access has to move to the matching list.
    BOOST_DESCRIBE_CLASS(UIManager, (UIViewBase),
                         (m_ViewRoot, m_ModelOverlayTemplate, m_LoadingBarTemplate, m_MessageTemplate, m_L10NSetting, m_AndroidBackInterval, m_ApplyEditorSafeArea, disableFlag),
                         (), (m_ViewTemplates))
};

// Finds or makes the view for a template. Only a new copy gets a name, a number and an owner;
// parent and visibility are set for new and reused views alike.
template <class T>
T* UIManager::InternalAddView(engine::RectTransform* parent, const std::string& tmplName, bool initVisible) {
    const ViewTemplate* tmpl = GetViewTemplate(tmplName);
    // Checked before the cache, so a name without a template throws even if a view was cached
    // under it.
    if (tmpl == nullptr)
        throw std::runtime_error("[Kestrum.UI.UIManager] no found template definition in UIManager.");
    T* view = nullptr;
    // The entry may hold a view of another type or one that is gone. The cast then gives nullptr
    // and a fresh copy is made below.
    if (auto it = cacheViews.find(tmplName); it != cacheViews.end()) view = dynamic_cast<T*>(it->second.get());
    if (view == nullptr) {
        engine::RectTransform* original = tmpl->value.get();
        if (original == nullptr) {
            // Nothing to copy: logged rather than handing out a view that does not exist.
            engine::Debug::LogError("UIManager: template " + tmplName + " has no object template");
            return nullptr;
        }
        engine::GameObject* copy = engine::Instantiate(original->gameObject(), parent);
        view = copy->GetComponent<T>();
        // The template's object need not carry T: a plain layout gets the component added to its
        // copy.
        if (view == nullptr) view = copy->AddComponent<T>();
        if (!copy->activeSelf()) copy->SetActive(true);
        // With _viewId at 6, template "Shop" gives "Shop_7". A reused view skips this and keeps
        // the name it had.
        view->SetViewName(tmpl->name + "_" + std::to_string(++_viewId));
        // Views reach default sounds, the editor safe area and window closing through their owner,
        // and skip those steps when it is null.
        view->SetUIManager(this);
        copy->SetName(view->ViewName());
        view->SetTemplateName(tmpl->name);
    }
    if (view->transform()->parent() != parent) view->transform()->SetParent(parent, false);
    // Sets only the visible flag. A reused view that was unloaded keeps its canvas off until
    // OnLoad makes it active again, because CommitVisible needs both.
    view->SetVisible(initVisible);
    return view;
}

}  // namespace Kestrum::UI
