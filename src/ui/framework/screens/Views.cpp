/*
 * Gives views their life cycle: loading makes a view active, stretches it, fits its safe area and
 * binds its buttons, and unloading stops its coroutines and makes it inactive. A button click
 * becomes a message named after the button's object, which ReceiveMessage can answer; for a
 * window's close button this leads through NormalClose to the manager. Views may be loaded again
 * after an unload, so per-use state is reset in OnLoad or dropped in OnUnload. Delayed callbacks
 * hold a Ptr and check it, since the view can be gone when they run.
 */
#include "ui/framework/screens/Views.h"

#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/TransformExtension.h"
#include "ui/framework/screens/UIManager.h"
#include "ui/framework/screens/UIUtil.h"

namespace Kestrum::UI {

namespace {
void ResetAndStretch(engine::Transform* t) {
    Kestrum::Common::TransformExtension::Reset(t);
    Kestrum::Common::TransformExtension::ToFull(dynamic_cast<engine::RectTransform*>(t));
}
}  // namespace

void UIViewBase::SetUIManager(UIManager* m) { _ownerManager = engine::Ptr<UIManager>(m); }

void UIViewBase::Awake() {
    UIBehaviour::Awake();
    if (_canvasGroup.get() == nullptr) _canvasGroup = engine::Ptr<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
    if (_canvas.get() == nullptr) _canvas = engine::Ptr<engine::Canvas>(GetComponent<engine::Canvas>());
    if (engine::CanvasGroup* g = _canvasGroup.get()) g->SetIgnoreParentGroups(ignoreParentInteractable);
    ApplyInteractable();
}

// Input needs both flags. SetInteractable(true) on an inactive view is remembered and takes effect
// once SetViewActive(true) runs.
void UIViewBase::ApplyInteractable() {
    engine::CanvasGroup* g = _canvasGroup.get();
    if (g == nullptr) return;
    const bool on = _viewActiveSelf && _interactable;
    g->SetInteractable(on);
    g->SetBlocksRaycasts(on);
}

void UIViewBase::SetInteractable(bool on) {
    _interactable = on;
    ApplyInteractable();
}

// Walks from this object up through its parents and stores whether the canvas groups on the way
// allow input.
void UIViewBase::OnCanvasGroupChanged() {
    bool allow = true;
    for (engine::Transform* t = transform(); t != nullptr; t = t->parent()) {
        bool stop = false;
        for (engine::CanvasGroup* g : t->gameObject()->GetComponents<engine::CanvasGroup>()) {
            allow = allow && g->interactable();
            // Nothing above matters after a group that ignores its parents, or after one that
            // already makes the answer false. The flag is tested after the inner loop, so the
            // other groups on the same object still count.
            if (g->ignoreParentGroups() || !g->interactable()) stop = true;
        }
        if (stop) break;
    }
    m_GroupsAllowInteraction = allow;
}

void UIViewBase::CommitVisible() {
    if (engine::Canvas* c = _canvas.get()) c->SetEnabled(_visible && _viewActiveSelf);
}

// Reapplies everything that depends on _viewActiveSelf. The wishes for enabled, visible and
// interactable are kept apart from it, so deactivating and reactivating a view restores them as
// they were.
void UIViewBase::CommitViewActive() {
    ApplyInteractable();
    SetEnabled(_enabled && _viewActiveSelf);
    CommitVisible();
}

void UIViewBase::SetIgnoreParentInteractable(bool on) {
    ignoreParentInteractable = on;
    if (engine::CanvasGroup* g = _canvasGroup.get()) g->SetIgnoreParentGroups(on);
}

float UIViewBase::Alpha() const { return _canvasGroup.get() != nullptr ? _canvasGroup->alpha() : 1.0f; }
void UIViewBase::SetAlpha(float a) {
    if (engine::CanvasGroup* g = _canvasGroup.get()) g->SetAlpha(a);
}

void UIViewBase::SetViewEnabled(bool on) {
    _enabled = on;
    SetEnabled(on && _viewActiveSelf);
}

void UIViewBase::SetVisible(bool on) {
    _visible = on;
    CommitVisible();
}

void UIViewBase::SetViewActive(bool on) {
    _viewActiveSelf = on;
    CommitViewActive();
}

void UIViewBase::OnLoad(const std::any&) {
    ++_loadCount;
    SetViewActive(true);
}

void UIViewBase::OnUnload() {
    // Drops pending waits, so a callback given to WaitForFramesDo or WaitForSecondsDo does not run
    // on an unloaded view.
    StopAllCoroutines();
    SetViewActive(false);
}

namespace {
engine::Routine FramesThen(int32_t frames, std::function<void()> fn) {
    // One yield per frame to wait.
    for (int32_t i = 0; i < frames; ++i) co_yield nullptr;
    if (fn) fn();
}
engine::Routine SecondsThen(float seconds, std::function<void()> fn) {
    co_yield engine::WaitForSeconds{seconds};
    if (fn) fn();
}
}  // namespace

void UIViewBase::WaitForFramesDo(int32_t frameCount, std::function<void()> fuc) {
    // Zero or less runs the callback inside this call, before it returns; WaitForSecondsDo has no
    // such shortcut and goes through a coroutine.
    if (frameCount <= 0) {
        if (fuc) fuc();
        return;
    }
    StartCoroutine(FramesThen(frameCount, std::move(fuc)));
}

void UIViewBase::WaitForSecondsDo(float seconds, std::function<void()> fuc) {
    StartCoroutine(SecondsThen(seconds, std::move(fuc)));
}

void UIView::OnPreload() {
    ResetAndStretch(transform());
    _preloaded = true;
}

// The root is stretched before the safe area is fitted inside it. This runs on each load, so a
// reused view picks up the current area and buttons.
void UIView::OnLoad(const std::any& args) {
    UIViewBase::OnLoad(args);
    ResetAndStretch(transform());
    FitSafeArea();
    BindActionButtons();
}

void UIView::OnUnload() {
    UIViewBase::OnUnload();
    UnbindActionButtons();
}

// Returns true only for a message it handled. Overrides such as WindowView's try their own names
// first and pass the rest on.
bool UIView::ReceiveMessage(std::string_view method, const std::any&) {
    if (method != "OnAndroidBack") return false;
    OnAndroidBack();
    return true;
}

void UIView::FitSafeArea() {
    engine::RectTransform* container = m_SafeAreaContainer.get();
    if (container == nullptr) return;
    float x = 0, y = 0, w = 0, h = 0;
    engine::Screen::safeArea(x, y, w, h);
    engine::Rect area(x, y, w, h);
    UIManager* owner = OwnerManager();
    if (owner != nullptr && owner->applyEditorSafeArea()) area = m_EditorSafeArea;
    UIUtil::FitToScreenSafeArea(container, area);
    if (UIManager::logEnable) {
        const engine::Vector2 mn = container->offsetMin(), mx = container->offsetMax();
        engine::Debug::Log(std::string("[") + UIManager::logTag + "] " + TemplateName() +
                           " Set safe area container: offsetMin=(" + std::to_string(mn.x) + ", " +
                           std::to_string(mn.y) + "), offsetMax=(" + std::to_string(mx.x) + ", " +
                           std::to_string(mx.y) + "), safeRect=(" + std::to_string(area.x) + ", " +
                           std::to_string(area.y) + ", " + std::to_string(area.width) + ", " +
                           std::to_string(area.height) + ")");
    }
}

// Builds the message name for a button: "btn_close" becomes "close", then "Close", and gives
// "OnBtnCloseClick", the name WindowView listens for. "BtnBuyBtn" gives "OnBtnBuyClick". Renaming
// a button object therefore changes which handler it reaches.
std::string UIView::ActionMessageName(const std::string& buttonName) {
    auto lowerPrefix = [&](size_t n) {
        if (buttonName.size() < n) return std::string();
        std::string p = buttonName.substr(0, n);
        for (char& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return p;
    };
    std::string n = buttonName;
    // The longer prefix goes first; otherwise "btn_close" would keep its underscore and end as
    // "OnBtn_closeClick".
    if (lowerPrefix(4) == "btn_") n = n.substr(4);
    else if (lowerPrefix(3) == "btn") n = n.substr(3);
    // Removes these two spellings anywhere in the name, searching from the start after each cut
    // because a cut can join a new match: "bbtntn" becomes "btn", then nothing.
    for (const char* part : {"btn", "Btn"})
        for (size_t at = n.find(part); at != std::string::npos; at = n.find(part)) n.erase(at, 3);
    // A button called just "btn" leaves an empty name, and the result is "OnBtnClick".
    if (!n.empty()) n[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
    return "OnBtn" + n + "Click";
}

std::vector<UIButton*> UIView::GetActionButtons() const {
    return gameObject()->GetComponentsInChildren<UIButton>(true);
}

void UIView::OnActionButtonClick(UIButton* button) {
    if (button == nullptr) return;
    // The handler may destroy the button, so it is checked through this handle before its sound
    // setting is read.
    const engine::Ptr<UIButton> alive(button);
    gameObject()->SendMessage(ActionMessageName(button->gameObject()->name()));
    if (alive.get() != nullptr && alive->PlayClickAudio())
        if (UIManager* m = OwnerManager()) m->PlayDefaultClip(&UIManager::AudioSetting::buttonClickClip);
}

void UIView::BindActionButtons() {
    UnbindActionButtons();
    // Listeners stay on the button when the view unbinds; each carries the number current at its
    // binding. If that was 5, the next bind or unbind moves the view to 6 and the old listener
    // returns without acting, so one click is handled once however often the view was loaded.
    const uint32_t generation = bindGeneration_;
    for (UIButton* b : GetActionButtons()) {
        actionButtons_.emplace_back(b);
        engine::Ptr<UIView> self(this);
        b->onClick().AddListener([self, generation](UIButton* clicked) {
            UIView* v = self.get();
            if (v == nullptr || v->bindGeneration_ != generation) return;
            v->OnActionButtonClick(clicked);
        });
    }
}

void UIView::UnbindActionButtons() {
    // This step is what disables the old listeners; clearing the list only forgets the buttons.
    ++bindGeneration_;
    actionButtons_.clear();
}

// Fades in for 0.3 s, stays 3 s, fades out for 0.3 s, then passes the view's name to the callback,
// about 3.6 s in all. Without a canvas group both fades are skipped. The text and title are not
// used here.
void MessageView::Show(const std::string&, const std::string&, const std::any&,
                       std::function<void(std::string)> closeCallback) {
    if (engine::RectTransform* rt = rectTransform()) rt->SetAnchoredPosition({0.0f, 0.0f});
    engine::CanvasGroup* group = canvasGroup();
    engine::Ptr<MessageView> self(this);
    auto fadeOut = [self, closeCallback] {
        MessageView* v = self.get();
        if (v == nullptr) return;
        auto done = [self, closeCallback] {
            if (MessageView* m = self.get(); m != nullptr && closeCallback) closeCallback(m->ViewName());
        };
        if (engine::CanvasGroup* g = v->canvasGroup())
            engine::DOFade(g, 0.0f, 0.3f)->OnComplete(done);
        else
            done();
    };
    auto stay = [self, fadeOut] {
        // The wait is a coroutine of the view, so unloading the view during it also cancels the
        // fade-out and the callback that would follow.
        if (MessageView* v = self.get()) v->WaitForSecondsDo(3.0f, fadeOut);
    };
    if (group == nullptr) {
        stay();
        return;
    }
    // The alpha found at the start is the target of the fade: a view set to 0.8 returns to 0.8,
    // not to 1.
    const float shown = group->alpha();
    group->SetAlpha(0.0f);
    engine::DOFade(group, shown, 0.3f)->OnComplete(stay);
}

void ScreenView::OnLoad(const std::any& args) {
    UIView::OnLoad(args);
    if (m_PlayEnterAudio)
        if (UIManager* m = OwnerManager()) m->PlayDefaultClip(&UIManager::AudioSetting::enterScreenClip);
}

void WindowView::OnLoad(const std::any& args) {
    UIView::OnLoad(args);
    if (m_PlayEnterAudio)
        if (UIManager* m = OwnerManager()) m->PlayDefaultClip(&UIManager::AudioSetting::popupWindowClip);
    // Clears what the previous use left behind, so a reused window can be closed again.
    closeDetail = 0;
    _closeCancelled = false;
    _closing = false;
}

void WindowView::OnUnload() {
    UIView::OnUnload();
    // Listeners last for one use of the window. OnExitEnd has to come before the unload for them
    // to hear onClose.
    onClose.RemoveAllListeners();
    onBeginClose.RemoveAllListeners();
}

void WindowView::OnExitEnd() { onClose.Invoke(closeDetail); }

// Meant for an onBeginClose listener: NormalClose reads the flag right after the listeners return.
// Clearing _closing lets a later attempt through.
void WindowView::CancelClose() {
    _closeCancelled = true;
    _closing = false;
}

void WindowView::NormalClose() {
    // A second click while the close is under way does nothing.
    if (_closing) return;
    _closing = true;
    // Cleared at each close, so a window whose close was cancelled once can still close later.
    _closeCancelled = false;
    onBeginClose.Invoke(closeDetail);
    if (_closeCancelled) return;
    if (UIManager* m = OwnerManager()) m->CloseDialogNormalEffect(this);
}

bool WindowView::ReceiveMessage(std::string_view method, const std::any& arg) {
    if (method == "OnBtnCloseClick") {
        NormalClose();
        return true;
    }
    return UIView::ReceiveMessage(method, arg);
}

}  // namespace Kestrum::UI

ENGINE_COMPONENT_DEFINE(Kestrum::UI::ScreenView)
ENGINE_COMPONENT_DEFINE(Kestrum::UI::WidgetView)
ENGINE_COMPONENT_DEFINE(Kestrum::UI::MessageView)
ENGINE_COMPONENT_DEFINE(Kestrum::UI::WindowView)
