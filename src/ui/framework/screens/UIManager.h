#pragma once

#include <any>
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
#include "engine/routine/Routine.h"
#include "foundation/L10NSetting.h"
#include "ui/framework/screens/LoadingBar.h"
#include "ui/framework/screens/PopupSorter.h"
#include "ui/framework/screens/TransitionEffects.h"
#include "ui/framework/screens/Views.h"

namespace Kestrum::UI {

enum class ViewType { Screen = 0, Window = 1, Widget = 2, SubView = 3, None = 4 };
BOOST_DESCRIBE_ENUM(ViewType, Screen, Window, Widget, SubView, None)
enum class LayerName { Screen = 1, Popup = 2 };

struct ViewTemplate {
    std::string name;
    engine::Ptr<engine::RectTransform> value;
    ViewType type = ViewType::Screen;
    bool preload = false;
    bool cache = false;
    int32_t sortingOrder = 0;
    bool inspMoreOpened = false;
};
BOOST_DESCRIBE_STRUCT(ViewTemplate, (), (name, value, type, preload, cache, sortingOrder, inspMoreOpened))

// The framework's own screen system: a screen layer with one current screen (changed with an exit and
// an enter effect running together) and a popup layer, every view made from a named template. Its own
// canvas group is the input lock of everything under it. Not the game's UI front of the same short name.
class UIManager : public UIViewBase {
public:
    ENGINE_COMPONENT(UIManager)
public:
    static inline bool logEnable = false;
    static constexpr const char* logTag = "UI";

    // The shared instance: the live one found before, else the first in the scenes whose tag contains
    // "root" (any case), else the first found.
    static UIManager* Main();

    void InitAsync();
    bool Initialized() const { return _initialized; }
    engine::Event<> onInitialized;

    std::vector<ViewTemplate>& ViewTemplates() { return m_ViewTemplates; }
    void SetViewTemplates(std::vector<ViewTemplate> t) { m_ViewTemplates = std::move(t); }
    const ViewTemplate* GetViewTemplate(const std::string& tmplName) const;
    engine::RectTransform* GetLayer(LayerName name) const;
    bool applyEditorSafeArea() const { return m_ApplyEditorSafeArea; }

    template <class T>
    T* AddView(engine::RectTransform* parent, const std::string& tmplName) {
        return InternalAddView<T>(parent, tmplName, true);
    }
    void CloseView(UIViewBase* view) { InternalCloseView(view); }

    std::string GoToScreen(const std::string& tmplName, const std::string& enterEffectTag,
                           const std::string& exitEffectTag, const std::any& args = {});
    std::string GoToScreenNormalEffect(const std::string& tmplName, const std::any& args = {}) {
        return GoToScreen(tmplName, "enter", "exit", args);
    }
    ScreenView* CurrentScreen() const { return _currentScreen.get(); }
    const std::string& PrevScreenTemplateName() const { return _prevScreenTemplateName; }
    ScreenView* GetScreen(const std::string& screenName) const;
    UIViewBase* GetCurrScreenOrWindow() const;
    std::vector<UIViewBase*> GetAllUIViews() const;

    // Closes a window with the effect of the tag: exit effect, OnExitEnd, then the common close step.
    void CloseWindow(WindowView* window, const std::string& effectTag);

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
    bool IsTransiting() const { return _nextScreen.get() != nullptr || closingWindows_ > 0; }

    // Forwarded to the localisation asset; without one, the fallbacks.
    std::string GetL10NText(const std::string& paragraph, const std::string& key, std::string_view defaultText);
    std::string GetL10NText(const std::string& paragraph, const std::string& key);
    bool IsSupportLanguage(const std::string& uniqueName);
    void SelectLanguage(const std::string& uniqueName);
    std::string defaultLanguage() const;
    std::string selectedLanguage() const;

    static IUIViewTransitionAnim* GetTransitionAnim(UIViewBase* view);

    engine::Ptr<engine::RectTransform> m_ViewRoot;
    engine::Ptr<engine::RectTransform> m_LoadingBarTemplate;
    engine::Ptr<engine::RectTransform> m_MessageTemplate;
    std::shared_ptr<Kestrum::Common::L10NSetting> m_L10NSetting;
    float m_AndroidBackInterval = 0.3f;
    bool m_ApplyEditorSafeArea = false;
    int32_t disableFlag = 0;

protected:
    void Update() override;

private:
    template <class T>
    T* InternalAddView(engine::RectTransform* parent, const std::string& tmplName, bool initVisible);
    void InternalCloseView(UIViewBase* view);
    void CacheView(UIViewBase* view);
    engine::RectTransform* MakeLayer(const char* name);
    engine::Routine Preload();
    engine::Routine EnterScreen();
    engine::Routine FinishScreen();
    engine::Routine CloseWindowRoutine(engine::Ptr<WindowView> window, std::string tag);
    engine::Routine ShowMessageRoutine(MessageData data);
    void OnMessageClosed(const std::string& viewName);

    std::vector<ViewTemplate> m_ViewTemplates;
    engine::Ptr<engine::RectTransform> _screenLayer, _popupLayer;
    int32_t _viewId = 0;
    std::map<std::string, engine::Ptr<UIViewBase>> cacheViews;
    std::vector<ViewTemplate> _requiredPreloadViews;
    bool _initialized = false;
    std::string _prevScreenTemplateName;
    engine::Ptr<ScreenView> _currentScreen, _nextScreen;
    std::string _enterEffectTag, _exitEffectTag;
    int32_t closingWindows_ = 0;
    float _lastAndroidBackTime = -1.0e9f;
    std::unique_ptr<PopupSorter> _popupSorter;
    ViewTemplate _messageTemplate, _loadingBarTemplate;
    engine::Ptr<UILoadingBar> loadingBar_;
    bool _loadingBarShown = false;
    std::vector<MessageData> stackedMessageList;
    std::vector<engine::Ptr<MessageView>> messageViewList;

    BOOST_DESCRIBE_CLASS(UIManager, (UIViewBase),
                         (m_ViewRoot, m_LoadingBarTemplate, m_MessageTemplate, m_L10NSetting, m_AndroidBackInterval, m_ApplyEditorSafeArea, disableFlag),
                         (), (m_ViewTemplates))
};

template <class T>
T* UIManager::InternalAddView(engine::RectTransform* parent, const std::string& tmplName, bool initVisible) {
    const ViewTemplate* tmpl = GetViewTemplate(tmplName);
    if (tmpl == nullptr)
        throw std::runtime_error("[Kestrum.UI.UIManager] no found template definition in UIManager.");
    T* view = nullptr;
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
        if (view == nullptr) view = copy->AddComponent<T>();
        if (!copy->activeSelf()) copy->SetActive(true);
        view->SetViewName(tmpl->name + "_" + std::to_string(++_viewId));
        view->SetUIManager(this);
        copy->SetName(view->ViewName());
        view->SetTemplateName(tmpl->name);
    }
    if (view->transform()->parent() != parent) view->transform()->SetParent(parent, false);
    view->SetVisible(initVisible);
    return view;
}

}  // namespace Kestrum::UI
