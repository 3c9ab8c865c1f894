#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"
#include "ui/framework/screens/UIButton.h"

namespace Kestrum::UI {

class UIManager;

// Base of every view of the screen system and of the manager itself: whether the view is drawn (its
// canvas), active (loaded) and interactable (its canvas group), from the view's own wishes.
class UIViewBase : public engine::UIBehaviour {
public:
    virtual void OnPreload() { _preloaded = true; }
    virtual void OnLoad(const std::any& args);
    virtual void OnUnload();
    virtual bool Interactable() const { return _interactable; }
    virtual void SetInteractable(bool on);
    virtual bool IsInteractable() const { return m_GroupsAllowInteraction && Interactable(); }
    virtual void CommitVisible();
    virtual void CommitViewActive();

    UIManager* OwnerManager() const { return _ownerManager.get(); }
    const std::string& ViewName() const { return _viewName; }
    const std::string& TemplateName() const { return _templateName; }
    bool Preloaded() const { return _preloaded; }
    int32_t LoadCount() const { return _loadCount; }
    bool IsFirstLoad() const { return _loadCount < 2; }
    engine::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }
    engine::Canvas* canvas() const { return _canvas.get(); }
    void SetIgnoreParentInteractable(bool on);
    float Alpha() const;
    void SetAlpha(float a);
    bool viewEnabled() const { return _enabled; }
    void SetViewEnabled(bool on);
    bool Visible() const { return _visible; }
    void SetVisible(bool on);
    bool ViewActiveSelf() const { return _viewActiveSelf; }
    void SetViewActive(bool on);
    bool groupsAllowInteraction() const { return m_GroupsAllowInteraction; }
    void WaitForFramesDo(int32_t frameCount, std::function<void()> fuc);
    void WaitForSecondsDo(float seconds, std::function<void()> fuc);

    void SetUIManager(UIManager* m);
    // The canvas-group walk, run now (the engine runs it when a group above changes).
    void OnCanvasGroupChangedForTest() { OnCanvasGroupChanged(); }
    void SetViewName(std::string n) { _viewName = std::move(n); }
    void SetTemplateName(std::string n) { _templateName = std::move(n); }

    bool ignoreParentInteractable = false;

protected:
    void Awake() override;
    void OnCanvasGroupChanged() override;
    void ApplyInteractable();

    bool _preloaded = false;
    int32_t _loadCount = 0;

private:
    engine::Ptr<UIManager> _ownerManager;
    std::string _viewName;
    std::string _templateName;
    engine::Ptr<engine::CanvasGroup> _canvasGroup;
    engine::Ptr<engine::Canvas> _canvas;
    bool _interactable = true;
    bool m_GroupsAllowInteraction = true;
    bool _enabled = true;
    bool _visible = true;
    bool _viewActiveSelf = true;

    BOOST_DESCRIBE_CLASS(UIViewBase, (engine::UIBehaviour), (ignoreParentInteractable), (), ())
};

// What the manager opens: lifecycle hooks, the safe-area container and action buttons, whose clicks
// become messages "OnBtn<Name>Click" to the view's object.
class UIView : public UIViewBase {
public:
    void OnPreload() override;
    void OnLoad(const std::any& args) override;
    void OnUnload() override;
    virtual void OnEnterBegin() {}
    virtual void OnEnterEnd() {}
    virtual void OnExitBegin() {}
    virtual void OnExitEnd() {}
    // "OnAndroidBack" (the back key) comes here.
    bool ReceiveMessage(std::string_view method, const std::any& arg) override;

    // "btn_close", "BtnClose" and "Close" all give "OnBtnCloseClick".
    static std::string ActionMessageName(const std::string& buttonName);
    const std::vector<engine::Ptr<UIButton>>& actionButtons() const { return actionButtons_; }

    bool m_PlayEnterAudio = true;
    bool m_PlayAndroidBackAudio = true;
    engine::Ptr<engine::RectTransform> m_SafeAreaContainer;
    engine::Rect m_EditorSafeArea;

protected:
    virtual void OnAndroidBack() {}
    virtual std::vector<UIButton*> GetActionButtons() const;
    void OnActionButtonClick(UIButton* button);
    void FitSafeArea();

private:
    void BindActionButtons();
    void UnbindActionButtons();

    std::vector<engine::Ptr<UIButton>> actionButtons_;
    // Handlers of an older binding see another generation and do nothing: an unbound button stays silent.
    uint32_t bindGeneration_ = 0;

    BOOST_DESCRIBE_CLASS(UIView, (UIViewBase),
                         (m_PlayEnterAudio, m_PlayAndroidBackAudio, m_SafeAreaContainer, m_EditorSafeArea), (), ())
};

class ScreenView : public UIView {
public:
    ENGINE_COMPONENT_DECLARED(ScreenView)
public:
    void OnLoad(const std::any& args) override;
    BOOST_DESCRIBE_CLASS(ScreenView, (UIView), (), (), ())
};

class WidgetView : public UIView {
public:
    ENGINE_COMPONENT_DECLARED(WidgetView)
    BOOST_DESCRIBE_CLASS(WidgetView, (UIView), (), (), ())
};

class MessageView : public UIView {
public:
    ENGINE_COMPONENT_DECLARED(MessageView)
public:
    virtual void Show(const std::string& msg, const std::string& title, const std::any& args,
                      std::function<void(std::string)> closeCallback);
    BOOST_DESCRIBE_CLASS(MessageView, (UIView), (), (), ())
};

// A modal window with a close protocol: listeners of onBeginClose may cancel the close.
class WindowView : public UIView {
public:
    ENGINE_COMPONENT_DECLARED(WindowView)
public:
    class WindowCloseEvent : public engine::UIEvent<int32_t> {};

    void OnLoad(const std::any& args) override;
    void OnUnload() override;
    void OnExitEnd() override;
    void CancelClose();
    bool Closing() const { return _closing; }
    void NormalClose();
    bool ReceiveMessage(std::string_view method, const std::any& arg) override;

protected:
    void OnAndroidBack() override { NormalClose(); }

public:
    WindowCloseEvent onClose;
    WindowCloseEvent onBeginClose;
    int32_t closeDetail = 0;

private:
    bool _closeCancelled = false;
    bool _closing = false;

    BOOST_DESCRIBE_CLASS(WindowView, (UIView), (), (), ())
};

}  // namespace Kestrum::UI
