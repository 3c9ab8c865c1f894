#pragma once

// The contract between the frame's layers and the screens they show: the kinds of screens, their
// properties records and the callbacks through which a screen reports its transitions.
#include <any>
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {
class Transform;
class GameObject;
}  // namespace engine

namespace Ombrel::UIFramework {

// Why a screen was last shown.
enum class ShowSource : int32_t { Normal = 0, History = 1, Queue = 2 };
BOOST_DESCRIBE_ENUM(ShowSource, Normal, History, Queue)

// Show at once, or wait in the queue while another window is open or others wait.
enum class WindowPriority : int32_t { ForceForeground = 0, Enqueue = 1 };
BOOST_DESCRIBE_ENUM(WindowPriority, ForceForeground, Enqueue)

enum class PanelPriority : int32_t { None = 0, Prioritary = 1, Tutorial = 2, Top = 3 };
BOOST_DESCRIBE_ENUM(PanelPriority, None, Prioritary, Tutorial, Top)

// Marker of every properties record.
class IScreenProperties {
public:
    virtual ~IScreenProperties() = default;
};

class IWindowProperties : public virtual IScreenProperties {
public:
    virtual WindowPriority WindowQueuePriority() const = 0;
    virtual void SetWindowQueuePriority(WindowPriority value) = 0;
    virtual bool HideOnForegroundLost() const = 0;
    virtual void SetHideOnForegroundLost(bool value) = 0;
    virtual bool IsPopup() const = 0;
    virtual void SetIsPopup(bool value) = 0;
    virtual bool SuppressPrefabProperties() const = 0;
    virtual void SetSuppressPrefabProperties(bool value) = 0;
};

class IPanelProperties : public virtual IScreenProperties {
public:
    virtual PanelPriority Priority() const = 0;
    virtual void SetPriority(PanelPriority value) = 0;
};

class WindowProperties : public IWindowProperties {
public:
    bool hideOnForegroundLost = true;
    WindowPriority windowQueuePriority = WindowPriority::ForceForeground;
    bool isPopup = false;
    bool suppressPrefabProperties = false;

    WindowProperties() = default;
    explicit WindowProperties(bool suppressPrefabProperties)
        : hideOnForegroundLost(false), suppressPrefabProperties(suppressPrefabProperties) {}
    WindowProperties(WindowPriority priority, bool hideOnForegroundLost, bool suppressPrefabProperties)
        : hideOnForegroundLost(hideOnForegroundLost),
          windowQueuePriority(priority),
          suppressPrefabProperties(suppressPrefabProperties) {}

    WindowPriority WindowQueuePriority() const override { return windowQueuePriority; }
    void SetWindowQueuePriority(WindowPriority value) override { windowQueuePriority = value; }
    bool HideOnForegroundLost() const override { return hideOnForegroundLost; }
    void SetHideOnForegroundLost(bool value) override { hideOnForegroundLost = value; }
    bool IsPopup() const override { return isPopup; }
    void SetIsPopup(bool value) override { isPopup = value; }
    bool SuppressPrefabProperties() const override { return suppressPrefabProperties; }
    void SetSuppressPrefabProperties(bool value) override { suppressPrefabProperties = value; }

    BOOST_DESCRIBE_CLASS(WindowProperties, (),
                         (hideOnForegroundLost, windowQueuePriority, isPopup, suppressPrefabProperties), (),
                         ())
};

class PanelProperties : public IPanelProperties {
public:
    PanelPriority priority = PanelPriority::None;

    PanelPriority Priority() const override { return priority; }
    void SetPriority(PanelPriority value) override { priority = value; }

    BOOST_DESCRIBE_CLASS(PanelProperties, (), (priority), (), ())
};

// What a script window is opened with: the window defaults and whatever the scripts handed over.
class ViewBaseProperties : public WindowProperties {
public:
    std::any data;

    ViewBaseProperties() = default;
    explicit ViewBaseProperties(std::any value) : data(std::move(value)) {}

    BOOST_DESCRIBE_CLASS(ViewBaseProperties, (WindowProperties), (), (), ())
};

class IUIScreenController;
using ScreenCallback = engine::Event<IUIScreenController*>;

// What the layers call on every screen.
class IUIScreenController {
public:
    virtual ~IUIScreenController() = default;
    virtual const std::string& ScreenId() const = 0;
    virtual void SetScreenId(std::string id) = 0;
    virtual bool IsVisible() const = 0;
    virtual ShowSource showSource() const = 0;
    virtual void SetShowSource(ShowSource source) = 0;
    virtual void OnBeforeShow(const std::shared_ptr<IScreenProperties>& props) = 0;
    // Whether the screen takes this record (none counts); a refusal is logged.
    virtual bool AcceptsProperties(const std::shared_ptr<IScreenProperties>& props) const = 0;
    virtual void Show(const std::shared_ptr<IScreenProperties>& props) = 0;
    virtual void Hide(bool animate) = 0;
    virtual void SetParticlesSortingOrder() = 0;
    virtual ScreenCallback& InTransitionFinished() = 0;
    virtual ScreenCallback& OutTransitionFinished() = 0;
    virtual ScreenCallback& CloseRequest() = 0;
    virtual ScreenCallback& ScreenDestroyed() = 0;

    // The scene object the screen lives on (null once destroyed).
    virtual engine::GameObject* ScreenObject() const = 0;
    // The record of the current showing (none before the first), as the screen tree dump and the tests
    // read it.
    virtual std::shared_ptr<IScreenProperties> CurrentProperties() const { return nullptr; }
};

class IWindowController : public virtual IUIScreenController {
public:
    virtual bool HideOnForegroundLost() const = 0;
    virtual bool IsPopup() const = 0;
    virtual Ombrel::UIFramework::WindowPriority WindowPriority() const = 0;
};

class IPanelController : public virtual IUIScreenController {
public:
    virtual PanelPriority Priority() const = 0;
};

// One entry of the window queue or history.
struct WindowHistoryEntry {
    IWindowController* Screen = nullptr;
    std::shared_ptr<IWindowProperties> Properties;

    void OnBeforeShow() const { Screen->OnBeforeShow(Properties); }
    void Show(ShowSource source) const {
        Screen->SetShowSource(source);
        Screen->Show(Properties);
    }
};

}  // namespace Ombrel::UIFramework
