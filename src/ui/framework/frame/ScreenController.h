#pragma once

#include <boost/core/demangle.hpp>
#include <boost/describe/class.hpp>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "ui/framework/frame/ScreenInterfaces.h"
#include "ui/framework/frame/Transitions.h"

namespace Ombrel::UIFramework {

// Sorting orders of the screen layers, shared by every screen type.
struct ScreenSortingOrders {
    static constexpr int32_t panelLayerOrder = 0;
    static constexpr int32_t windowLayerOrder = 100;
    static constexpr int32_t priorityPanelLayerOrder = 200;
    static constexpr int32_t priorityWindowLayerOrder = 300;
    static constexpr int32_t tutorialPanelLayerOrder = 400;
    static constexpr int32_t topPanelLayerOrder = 500;
    static int32_t PanelOrder(PanelPriority priority);
};

// The screen controller component of a screen object, or null.
IUIScreenController* FindScreenController(const engine::GameObject* go);

namespace detail {
// Base order + 2 on every particle renderer under the screen; the base is the screen canvas's own order
// when it overrides sorting, else the one the caller gives.
void SetParticlesSortingOrder(engine::GameObject* screen, int32_t fallbackOrder);
void LogWrongProperties(const IScreenProperties& given, const std::string& expected);
}  // namespace detail

// The base of every screen: shows with new properties, hides, runs its transitions and reports them.
template <class TProps>
class AUIScreenController : public engine::MonoBehaviour, public virtual IUIScreenController {
public:
    engine::Ptr<ATransitionComponent> animIn;
    engine::Ptr<ATransitionComponent> animOut;
    // The record stored in the screen template; the first current properties.
    TProps properties;

    const std::string& ScreenId() const override { return screenId_; }
    void SetScreenId(std::string id) override { screenId_ = std::move(id); }
    bool IsVisible() const override { return isVisible_; }
    ShowSource showSource() const override { return showSource_; }
    void SetShowSource(ShowSource source) override { showSource_ = source; }
    bool showing() const { return showing_; }
    ATransitionComponent* AnimIn() const { return animIn.get(); }
    ATransitionComponent* AnimOut() const { return animOut.get(); }
    ScreenCallback& InTransitionFinished() override { return inTransitionFinished_; }
    ScreenCallback& OutTransitionFinished() override { return outTransitionFinished_; }
    ScreenCallback& CloseRequest() override { return closeRequest_; }
    ScreenCallback& ScreenDestroyed() override { return screenDestroyed_; }
    engine::GameObject* ScreenObject() const override { return IsDestroyed() ? nullptr : gameObject(); }
    std::shared_ptr<IScreenProperties> CurrentProperties() const override { return current_; }

    // The current properties; before the first show the template's record.
    const std::shared_ptr<TProps>& Properties() {
        if (!current_) current_ = std::make_shared<TProps>(properties);
        return current_;
    }

    // Whether `props` is a record this screen takes (none counts); logs the refusal.
    bool AcceptsProperties(const std::shared_ptr<IScreenProperties>& props) const override {
        if (!props || std::dynamic_pointer_cast<TProps>(props)) return true;
        detail::LogWrongProperties(*props, boost::core::demangle(typeid(TProps).name()));
        return false;
    }

    void OnBeforeShow(const std::shared_ptr<IScreenProperties>&) override {}

    void Show(const std::shared_ptr<IScreenProperties>& props) override {
        if (!AcceptsProperties(props)) return;
        if (props) SetProperties(std::dynamic_pointer_cast<TProps>(props));
        HierarchyFixOnShow();
        OnPropertiesSet();
        showing_ = true;
        if (!isVisible_) {
            DoAnimation(
                animIn.get(), [this] { OnTransitionInFinished(); }, true);
        } else {
            inTransitionFinished_.Invoke(this);
        }
    }

    void Hide(bool animate) override {
        showing_ = false;
        DoAnimation(
            animate ? animOut.get() : nullptr, [this] { OnTransitionOutFinished(); }, false);
        WhileHiding();
    }

    void SetParticlesSortingOrder() override {
        detail::SetParticlesSortingOrder(gameObject(), FallbackSortingOrder());
    }

protected:
    void Awake() override { AddListeners(); }
    void OnDestroy() override {
        screenDestroyed_.Invoke(this);
        inTransitionFinished_.RemoveAllListeners();
        outTransitionFinished_.RemoveAllListeners();
        closeRequest_.RemoveAllListeners();
        screenDestroyed_.RemoveAllListeners();
        RemoveListeners();
    }

    // Screen hooks: bind controls once, unbind them, take each opening's properties, hide work.
    virtual void AddListeners() {}
    virtual void RemoveListeners() {}
    virtual void OnPropertiesSet() {}
    virtual void WhileHiding() {}
    virtual void SetProperties(const std::shared_ptr<TProps>& props) {
        if (props) current_ = props;
    }
    virtual void HierarchyFixOnShow() {}
    virtual int32_t FallbackSortingOrder() const { return 0; }

    std::shared_ptr<TProps> current_;

private:
    void DoAnimation(ATransitionComponent* transition, std::function<void()> callWhenFinished, bool visible) {
        engine::GameObject* go = gameObject();
        if (transition != nullptr) {
            if (visible) Activate(go);
            transition->Animate(transform(), std::move(callWhenFinished));
            return;
        }
        if (!visible)
            go->SetActive(false);
        else
            Activate(go);
        callWhenFinished();
    }
    // The enable hook runs on every show, also when the object is already active.
    void Activate(engine::GameObject* go) {
        if (go->activeSelf())
            OnEnable();
        else
            go->SetActive(true);
    }
    void OnTransitionInFinished() {
        isVisible_ = true;
        inTransitionFinished_.Invoke(this);
    }
    void OnTransitionOutFinished() {
        isVisible_ = false;
        if (!IsDestroyed()) gameObject()->SetActive(false);
        outTransitionFinished_.Invoke(this);
    }

    std::string screenId_;
    ShowSource showSource_ = ShowSource::Normal;
    bool showing_ = false;
    bool isVisible_ = false;
    ScreenCallback inTransitionFinished_;
    ScreenCallback outTransitionFinished_;
    ScreenCallback closeRequest_;
    ScreenCallback screenDestroyed_;

    BOOST_DESCRIBE_CLASS(AUIScreenController, (engine::MonoBehaviour), (animIn, animOut, properties), (), ())
};

// A window: its queue priority, popup flag and hide-on-foreground-lost flag come from its properties.
template <class TProps>
class AWindowControllerT : public AUIScreenController<TProps>, public IWindowController {
public:
    bool HideOnForegroundLost() const override { return Props().HideOnForegroundLost(); }
    bool IsPopup() const override { return Props().IsPopup(); }
    Ombrel::UIFramework::WindowPriority WindowPriority() const override {
        return Props().WindowQueuePriority();
    }

    // Asks the window layer to hide this window.
    void UI_Close() { this->CloseRequest().Invoke(this); }

    void OnBeforeShow(const std::shared_ptr<IScreenProperties>& props) override {
        if (auto typed = std::dynamic_pointer_cast<TProps>(props)) SetProperties(typed);
    }

protected:
    // Unless the caller suppresses it, the template decides the three window flags.
    void SetProperties(const std::shared_ptr<TProps>& props) override {
        if (!props) return;
        if (!props->SuppressPrefabProperties()) {
            const std::shared_ptr<TProps>& cur = this->Properties();
            props->SetHideOnForegroundLost(cur->HideOnForegroundLost());
            props->SetWindowQueuePriority(cur->WindowQueuePriority());
            props->SetIsPopup(cur->IsPopup());
        }
        this->current_ = props;
    }
    void HierarchyFixOnShow() override { this->transform()->SetAsLastSibling(); }
    int32_t FallbackSortingOrder() const override {
        return Props().IsPopup() ? ScreenSortingOrders::priorityWindowLayerOrder
                                 : ScreenSortingOrders::windowLayerOrder;
    }

private:
    const TProps& Props() const { return this->current_ ? *this->current_ : this->properties; }
    BOOST_DESCRIBE_CLASS(AWindowControllerT, (AUIScreenController<TProps>), (), (), ())
};

template <class TProps>
class APanelControllerT : public AUIScreenController<TProps>, public IPanelController {
public:
    PanelPriority Priority() const override {
        return this->current_ ? this->current_->Priority() : this->properties.Priority();
    }

protected:
    int32_t FallbackSortingOrder() const override { return ScreenSortingOrders::PanelOrder(Priority()); }

    BOOST_DESCRIBE_CLASS(APanelControllerT, (AUIScreenController<TProps>), (), (), ())
};

// The bases fixed to the plain records; screens without properties of their own use these.
class AWindowController : public AWindowControllerT<WindowProperties> {
    ENGINE_COMPONENT_DECLARED(AWindowController)
    BOOST_DESCRIBE_CLASS(AWindowController, (AWindowControllerT<WindowProperties>), (), (), ())
};

class APanelController : public APanelControllerT<PanelProperties> {
    ENGINE_COMPONENT_DECLARED(APanelController)
    BOOST_DESCRIBE_CLASS(APanelController, (APanelControllerT<PanelProperties>), (), (), ())
};

}  // namespace Ombrel::UIFramework
