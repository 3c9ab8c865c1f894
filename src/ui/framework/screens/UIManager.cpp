/*
 * Runs the screen framework: it creates the layers, preloads views, switches screens, and shows
 * messages and the loading bar. InitAsync must come first, because it makes the layers and the
 * sorter that the other calls use. A screen change runs from GoToScreen through EnterScreen to
 * FinishScreen, with _nextScreen marking it as in progress. Closed views go through
 * InternalCloseView, which caches or destroys them by template. Update sends the back key to the
 * view in front, and the text and language calls fall back to fixed answers when there is no
 * localisation setting.
 */
#include "ui/framework/screens/UIManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/RunScope.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/AudioPlayer.h"
#include "foundation/TransformExtension.h"

namespace Kestrum::UI {

namespace {
// Kept inside a function so that it is constructed before mainEntry below takes it during static
// initialisation.
engine::Ptr<UIManager>& MainSlot() {
    static engine::Ptr<UIManager> main;
    return main;
}
// The shared manager is the run's scene's.
const engine::RunScope::Entry mainEntry = engine::RunScope::Value("Kestrum::UI::UIManager::main", MainSlot());
const engine::RunScope::Entry logEntry =
    engine::RunScope::Value("Kestrum::UI::UIManager::logEnable", UIManager::logEnable);
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

// Returns the remembered manager or searches for one. Nothing is remembered when the search finds
// none, so a later call tries again.
UIManager* UIManager::Main() {
    auto& slot = MainSlot();
    if (slot.get() != nullptr) return slot.get();
    std::vector<UIManager*> all = engine::FindObjectsOfType<UIManager>();
    if (all.empty()) return nullptr;
    UIManager* pick = all.front();
    for (UIManager* m : all)
        if (Lower(m->gameObject()->tag()).find("root") != std::string::npos) {
            pick = m;
            break;
        }
    slot = engine::Ptr<UIManager>(pick);
    return pick;
}

engine::RectTransform* UIManager::MakeLayer(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetParent(m_ViewRoot.get(), false);
    Kestrum::Common::TransformExtension::Reset(rt);
    Kestrum::Common::TransformExtension::ToFull(rt);
    return rt;
}

void UIManager::InitAsync() {
    // The templates are objects in the scene themselves, so they are hidden and only views made
    // from them are shown.
    for (auto* t : {m_ModelOverlayTemplate.get(), m_LoadingBarTemplate.get(), m_MessageTemplate.get()})
        if (t != nullptr) t->gameObject()->SetActive(false);
    _messageTemplate = ViewTemplate{};
    // These two names are fixed keys: GetViewTemplate and the InternalAddView calls for messages
    // and the loading bar use the same strings.
    _messageTemplate.name = "Message";
    _messageTemplate.value = m_MessageTemplate;
    _loadingBarTemplate = ViewTemplate{};
    _loadingBarTemplate.name = "UILoadingBar";
    _loadingBarTemplate.value = m_LoadingBarTemplate;
    _screenLayer = engine::Ptr<engine::RectTransform>(MakeLayer("ScreenLayer"));
    _popupLayer = engine::Ptr<engine::RectTransform>(MakeLayer("PopupLayer"));
    // Must follow the creation of the popup layer, whose pointer it receives.
    _popupSorter = std::make_unique<PopupSorter>(_popupLayer.get());
    _requiredPreloadViews.clear();
    // Copied into a separate queue, which Preload empties while m_ViewTemplates stays complete.
    for (const ViewTemplate& t : m_ViewTemplates)
        if (t.preload) _requiredPreloadViews.push_back(t);
    StartCoroutine(Preload());
}

// Loads the queued views one after another, unloads each and puts it in the cache. Initialisation
// is reported only when the queue is empty, and without any preload views that is still at least
// one yield later.
engine::Routine UIManager::Preload() {
    co_yield nullptr;
    while (!_requiredPreloadViews.empty()) {
        // A copy, because the erase on the next line removes the element it came from.
        const ViewTemplate tmpl = _requiredPreloadViews.front();
        _requiredPreloadViews.erase(_requiredPreloadViews.begin());
        UIViewBase* view = nullptr;
        switch (tmpl.type) {
            case ViewType::Screen: view = InternalAddView<ScreenView>(_screenLayer.get(), tmpl.name, false); break;
            case ViewType::Window: view = InternalAddView<WindowView>(_popupLayer.get(), tmpl.name, false); break;
            case ViewType::Widget: view = InternalAddView<WidgetView>(_popupLayer.get(), tmpl.name, false); break;
            default: break;
        }
        if (view != nullptr) {
            // The view may be destroyed while this routine is suspended, so it is checked through
            // this pointer after the yields and not through the raw one.
            engine::Ptr<UIViewBase> alive(view);
            view->OnPreload();
            while (alive.get() != nullptr && !alive->Preloaded()) co_yield nullptr;
            co_yield nullptr;
            if (UIViewBase* v = alive.get()) {
                v->OnUnload();
                // Done whatever the template's cache flag says, so a preloaded view is kept ready
                // for its first use.
                CacheView(v);
            }
        }
        co_yield nullptr;
    }
    // Set before the event, so listeners already find the manager initialised.
    _initialized = true;
    onInitialized.Invoke();
}

// The two built-in names are tested first and therefore hide authored templates of the same name.
// Among the authored ones the first match wins. The result points into this manager's own data, so
// don't keep it across changes to the template list.
const ViewTemplate* UIManager::GetViewTemplate(const std::string& tmplName) const {
    if (tmplName == "UILoadingBar") return &_loadingBarTemplate;
    if (tmplName == "Message") return &_messageTemplate;
    for (const ViewTemplate& t : m_ViewTemplates)
        if (t.name == tmplName) return &t;
    return nullptr;
}

engine::RectTransform* UIManager::GetLayer(LayerName name) const {
    if (name == LayerName::Popup) return _popupLayer.get();
    if (name == LayerName::Screen) return _screenLayer.get();
    return nullptr;
}

// Keeps at most one view for each template name. Callers run OnUnload first, since the view is
// stored here as it is.
void UIManager::CacheView(UIViewBase* view) {
    auto& slot = cacheViews[view->TemplateName()];
    if (slot.get() == nullptr || slot.get() == view) {
        slot = engine::Ptr<UIViewBase>(view);
        return;
    }
    // A second view of a template whose view is cached would sit unloaded and untracked: it goes.
    engine::Object::Destroy(view->gameObject());
}

// Common way out for screens, messages and the loading bar: unload, leave the sorter, then cache
// or destroy. A view whose template can't be found is destroyed.
void UIManager::InternalCloseView(UIViewBase* view) {
    if (view == nullptr) return;
    view->OnUnload();
    // Done before the view is cached or destroyed, so the sorter does not keep a closed view
    // registered.
    if (_popupSorter) _popupSorter->UnregisterChild(view->rectTransform());
    const ViewTemplate* tmpl = GetViewTemplate(view->TemplateName());
    if (tmpl != nullptr && tmpl->cache)
        CacheView(view);
    else
        engine::Object::Destroy(view->gameObject());
}

IUIViewTransitionAnim* UIManager::GetTransitionAnim(UIViewBase* view) {
    if (view == nullptr) return nullptr;
    // A view that implements the interface itself takes precedence over an effect component on its
    // object.
    if (auto* self = dynamic_cast<IUIViewTransitionAnim*>(view)) return self;
    return view->GetComponent<UIViewTransitionAnim>();
}

// Starts a screen change and returns the new view's name, which GetScreen accepts. The result is
// empty when a change is already running or the view could not be added; in both cases the current
// screen stays.
std::string UIManager::GoToScreen(const std::string& tmplName, const std::string& enterEffectTag,
                                  const std::string& exitEffectTag, const std::any& args) {
    if (_nextScreen.get() != nullptr) return {};
    ScreenView* next = InternalAddView<ScreenView>(_screenLayer.get(), tmplName, false);
    if (next == nullptr) return {};
    // Input stays off during the change; FinishScreen asks for it back through TrySetEnable.
    SetInteractable(false);
    _enterEffectTag = enterEffectTag;
    _exitEffectTag = exitEffectTag;
    // Set before OnLoad, so a GoToScreen call made from inside OnLoad is refused.
    _nextScreen = engine::Ptr<ScreenView>(next);
    next->OnLoad(args);
    StartCoroutine(EnterScreen());
    return next->ViewName();
}

// Starts the enter and exit effects side by side and goes on to FinishScreen when both have ended.
engine::Routine UIManager::EnterScreen() {
    co_yield nullptr;
    // Shared flags, because the effect callbacks can run long after this coroutine's frame is
    // gone.
    auto started = std::make_shared<bool>(false);
    auto currentDone = std::make_shared<bool>(false);
    auto nextDone = std::make_shared<bool>(false);
    ScreenView* current = _currentScreen.get();
    ScreenView* next = _nextScreen.get();
    if (next == nullptr) co_return;
    IUIViewTransitionAnim* curAnim = GetTransitionAnim(current);
    IUIViewTransitionAnim* nextAnim = GetTransitionAnim(next);
    engine::Ptr<UIManager> self(this);
    // Called from both callbacks and once directly; it acts only when both sides are done, and
    // started lets it act once. The manager is held through a Ptr so that a late callback can test
    // whether it still exists.
    auto finishOnce = [self, started, currentDone, nextDone] {
        if (*started || !*currentDone || !*nextDone) return;
        *started = true;
        if (UIManager* m = self.get()) m->StartCoroutine(m->FinishScreen());
    };
    if (current == nullptr)
        *currentDone = true;
    else
        current->OnExitBegin();
    next->SetVisible(true);
    next->OnEnterBegin();
    // Without an effect or a tag, this side counts as finished immediately.
    if (nextAnim == nullptr || _enterEffectTag.empty())
        *nextDone = true;
    else
        nextAnim->PlayTransitionAnim(_enterEffectTag, [nextDone, finishOnce] {
            *nextDone = true;
            finishOnce();
        });
    if (current != nullptr) {
        if (curAnim == nullptr || _exitEffectTag.empty())
            *currentDone = true;
        else
            curAnim->PlayTransitionAnim(_exitEffectTag, [currentDone, finishOnce] {
                *currentDone = true;
                finishOnce();
            });
    }
    // Needed when neither side plays an effect, since then no callback arrives. For a first screen
    // with an empty enter tag both flags are already true, and this call starts FinishScreen. If
    // an effect has called back at once and started it already, nothing more happens.
    finishOnce();
}

// Ends the old screen completely before the new one gets OnEnterEnd. _nextScreen is still set at
// that point, so a GoToScreen call from OnEnterEnd is refused.
engine::Routine UIManager::FinishScreen() {
    co_yield nullptr;
    engine::Ptr<ScreenView> old = _currentScreen;
    // Recorded before the close: a screen that is destroyed still leaves its name behind.
    const std::string oldName = old.get() != nullptr ? old->TemplateName() : std::string();
    if (ScreenView* c = old.get()) {
        c->OnExitEnd();
        co_yield nullptr;
        // Checked again because the screen may have been destroyed during the yield.
        if (ScreenView* still = old.get()) InternalCloseView(still);
        co_yield nullptr;
    }
    if (ScreenView* n = _nextScreen.get()) n->OnEnterEnd();
    _prevScreenTemplateName = oldName;
    _currentScreen = _nextScreen;
    // Cleared after _currentScreen has taken over the view; from here GoToScreen accepts a new
    // request.
    _nextScreen = {};
    TrySetEnable();
}

void UIManager::ShowLoadingBar(float cancelTime, bool allowAndroidBackCancelDirectly, const std::string& message) {
    UILoadingBar* bar = loadingBar_.get();
    // A bar already on screen is loaded again rather than left behind unreachable.
    if (bar == nullptr || !_loadingBarShown) bar = InternalAddView<UILoadingBar>(_popupLayer.get(), "UILoadingBar", true);
    if (bar == nullptr) return;
    loadingBar_ = engine::Ptr<UILoadingBar>(bar);
    bar->SetIgnoreParentInteractable(true);
    _popupSorter->RegisterChild(bar->rectTransform(), PopupSortingLayer::Loading, 0);
    _popupSorter->Sort();
    // OnLoad gets a map wrapped in std::any, and std::any_cast needs the exact stored type: float
    // for cancelTime, bool for the direct cancel and std::string for the message. An empty message
    // becomes "Loading...".
    std::map<std::string, std::any> args{{"cancelTime", cancelTime},
                                         {"allowAdrbackCancelDirectly", allowAndroidBackCancelDirectly},
                                         {"message", message.empty() ? std::string("Loading...") : message}};
    bar->OnLoad(std::any(args));
    bar->SetVisible(true);
    _loadingBarShown = true;
}

void UIManager::HideLoadingBar() {
    UILoadingBar* bar = loadingBar_.get();
    if (bar == nullptr) return;
    InternalCloseView(bar);
    loadingBar_ = {};
    _loadingBarShown = false;
}

void UIManager::PopupMessage(const std::string& msg, const std::string& title, const std::any& args) {
    MessageData data(msg, title, args);
    // A message that arrives while one is listed waits in stackedMessageList until OnMessageClosed
    // starts it.
    if (messageViewList.empty())
        StartCoroutine(ShowMessageRoutine(std::move(data)));
    else
        stackedMessageList.push_back(std::move(data));
}

void UIManager::ShowMessage(const std::string& msg, const std::string& title, const std::any& args) {
    if (UIManager* m = Main()) m->PopupMessage(msg, title, args);
}

// The data comes by value because a coroutine parameter taken by reference could dangle after the
// first yield.
engine::Routine UIManager::ShowMessageRoutine(MessageData data) {
    co_yield nullptr;
    MessageView* view = InternalAddView<MessageView>(_popupLayer.get(), "Message", true);
    if (view == nullptr) co_return;
    _popupSorter->RegisterChild(view->rectTransform(), PopupSortingLayer::Message, 0);
    _popupSorter->Sort();
    // Listed before Show, so that OnMessageClosed can find the view by name as soon as it may be
    // closed.
    messageViewList.emplace_back(view);
    view->OnLoad({});
    engine::Ptr<UIManager> self(this);
    view->Show(data.msg, data.title, data.args, [self](std::string name) {
        if (UIManager* m = self.get()) m->OnMessageClosed(name);
    });
}

// Removes the closed message and then starts the longest-waiting one. With A on screen and B and C
// waiting, closing A starts B and leaves C in the queue.
void UIManager::OnMessageClosed(const std::string& viewName) {
    for (auto it = messageViewList.begin(); it != messageViewList.end(); ++it) {
        MessageView* v = it->get();
        if (v == nullptr || v->ViewName() != viewName) continue;
        // Erasing invalidates the iterator, so the view is closed through the saved pointer and
        // the loop ends right after.
        messageViewList.erase(it);
        InternalCloseView(v);
        break;
    }
    if (!stackedMessageList.empty()) {
        // Moved out first, since the erase destroys the queue's element.
        MessageData next = std::move(stackedMessageList.front());
        stackedMessageList.erase(stackedMessageList.begin());
        StartCoroutine(ShowMessageRoutine(std::move(next)));
    }
}

// Index 0 is the oldest message still listed. Indexes outside the list give null.
MessageView* UIManager::GetMessage(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= messageViewList.size()) return nullptr;
    return messageViewList[static_cast<size_t>(index)].get();
}

MessageView* UIManager::GetTopMessage() const {
    return messageViewList.empty() ? nullptr : messageViewList.back().get();
}

void UIManager::TrySetEnable() {
    // Input comes back only when no change is running and disableFlag is not above zero, so either
    // of them can hold it off.
    if (IsTransiting() || disableFlag > 0) return;
    SetInteractable(true);
}

ScreenView* UIManager::GetScreen(const std::string& screenName) const {
    if (screenName.empty()) return nullptr;
    // The incoming screen is tested first, so a name returned by GoToScreen can be found while the
    // change is still running.
    if (ScreenView* n = _nextScreen.get(); n != nullptr && n->ViewName() == screenName) return n;
    if (ScreenView* c = _currentScreen.get(); c != nullptr && c->ViewName() == screenName) return c;
    return nullptr;
}

UIViewBase* UIManager::GetCurrScreenOrWindow() const {
    if (!windowList.empty()) return GetTopWindow();
    return _currentScreen.get();
}

// Lists the screens first, then windows, widgets and messages, each of these lists from its last
// entry to its first: messages stored as A, B come out as B, A. Entries whose view is gone are
// skipped.
std::vector<UIViewBase*> UIManager::OrderedViews(bool withNextScreen) const {
    std::vector<UIViewBase*> out;
    if (ScreenView* c = _currentScreen.get()) out.push_back(c);
    if (withNextScreen)
        if (ScreenView* n = _nextScreen.get()) out.push_back(n);
    for (auto it = windowList.rbegin(); it != windowList.rend(); ++it)
        if (UIView* v = it->view.get()) out.push_back(v);
    for (auto it = widgetList.rbegin(); it != widgetList.rend(); ++it)
        if (UIView* v = it->view.get()) out.push_back(v);
    for (auto it = messageViewList.rbegin(); it != messageViewList.rend(); ++it)
        if (MessageView* v = it->get()) out.push_back(v);
    return out;
}

// Leaves out a screen that is still entering.
std::vector<UIViewBase*> UIManager::GetAllUIViews() const { return OrderedViews(false); }

// The pointer to member selects which default clip to play; an unset clip is silent.
void UIManager::PlayDefaultClip(std::shared_ptr<engine::AudioClip> AudioSetting::*clip) const {
    const std::shared_ptr<engine::AudioClip>& c = m_DefaultAudio.*clip;
    if (c) Kestrum::Common::AudioPlayer::PlaySoundOneShot(c);
}

// Sends a back press to one view only: the loading bar if shown, else the top window, else the
// current screen.
void UIManager::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::touchCount() > 0) return;
    UIViewBase* target = nullptr;
    if (_loadingBarShown && loadingBar_.get() != nullptr)
        target = loadingBar_.get();
    else if (!windowList.empty())
        target = GetTopWindow();
    else
        target = _currentScreen.get();
    // A view that isn't interactable swallows the press; it is not passed on to the view behind.
    if (target == nullptr || !target->IsInteractable()) return;
    const float now = engine::Time::unscaledTime();
    if (now - _lastAndroidBackTime < m_AndroidBackInterval) return;
    // Only presses that are sent count, so ignored ones don't lengthen the interval.
    _lastAndroidBackTime = now;
    // The handler is found by this string, so renaming an OnAndroidBack method breaks the link
    // without a compile error.
    target->gameObject()->SendMessage("OnAndroidBack");
}

std::string UIManager::GetL10NText(const std::string& paragraph, const std::string& key,
                                   std::string_view defaultText) {
    if (!m_L10NSetting) return std::string(defaultText);
    return m_L10NSetting->GetL10NText(paragraph, key, defaultText);
}

std::string UIManager::GetL10NText(const std::string& paragraph, const std::string& key) {
    // Uses UNDEFINED as the default text, which is therefore also the result when there is no
    // localisation setting.
    return GetL10NText(paragraph, key, Kestrum::Common::L10NSetting::UNDEFINED);
}

bool UIManager::IsSupportLanguage(const std::string& uniqueName) {
    return m_L10NSetting && m_L10NSetting->IsSupportLanguage(uniqueName);
}

void UIManager::SelectLanguage(const std::string& uniqueName) {
    if (m_L10NSetting) m_L10NSetting->SelectLanguage(uniqueName);
}

std::string UIManager::defaultLanguage() const {
    // "en-US" is the answer only without a setting; selectedLanguage is empty in that case.
    return m_L10NSetting ? m_L10NSetting->defaultLanguage() : std::string("en-US");
}

std::string UIManager::selectedLanguage() const {
    return m_L10NSetting ? m_L10NSetting->selectedLanguage() : std::string();
}

}  // namespace Kestrum::UI

ENGINE_COMPONENT_DEFINE(Kestrum::UI::UIManager)
