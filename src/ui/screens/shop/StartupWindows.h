/*
 * Declares two windows of the screen frame, each paired with a properties class that carries its
 * input. The opener fills the properties, the frame's controller template hands them over, and
 * OnPropertiesSet applies them to the widgets. Results and updates also travel through the
 * properties: a callback for the version prompt, an event for the start window.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/frame/ScreenController.h"

// The version prompt as a window of the screen frame (what opens it is the scripts' business).
class CheckVersionProperties : public Ombrel::UIFramework::WindowProperties {
public:
    std::string updateUrl;  // kept, not used: the store page is the platform controller's
    bool forceUpdate = false;
    // Called after the window closes, with 1 for later and 2 for exit; confirm does not call it.
    // It may be empty, and it is not among the members described below.
    std::function<void(int32_t)> closeAction;
    BOOST_DESCRIBE_CLASS(CheckVersionProperties, (Ombrel::UIFramework::WindowProperties),
                         (updateUrl, forceUpdate), (), ())
};

class CheckVersionVC : public Ombrel::UIFramework::AWindowControllerT<CheckVersionProperties> {
    ENGINE_COMPONENT_DECLARED(CheckVersionVC)
public:
    // The id is spelled with View, not with the class's VC, so code that looks the window up by id
    // must use this constant or the same text.
    static constexpr const char* kScreenId = "CheckVersionView";

    engine::Ptr<engine::Text> m_TipsText;
    engine::Ptr<engine::Button> m_ConfirmBtn;
    engine::Ptr<engine::Button> m_LaterBtn;
    engine::Ptr<engine::Button> m_ExitBtn;

protected:
    void OnPropertiesSet() override;

private:
    void OnConfirmBtnClick();
    void OnLaterBtnClick();
    void OnExitBtnClick();

    BOOST_DESCRIBE_CLASS(CheckVersionVC, (Ombrel::UIFramework::AWindowControllerT<CheckVersionProperties>),
                         (m_TipsText, m_ConfirmBtn, m_LaterBtn, m_ExitBtn), (), ())
};

// The start window: a start button without an action and a loading line its properties' event refreshes.
class StartVCProperties : public Ombrel::UIFramework::WindowProperties {
public:
    class RefreshLoadingTextEvent : public engine::Event<const std::string&> {};
    // Belongs to the properties, not to the window: whoever holds them can raise it with a new
    // loading text without knowing StartVC.
    RefreshLoadingTextEvent refreshLoadingTextEvent;
    BOOST_DESCRIBE_CLASS(StartVCProperties, (Ombrel::UIFramework::WindowProperties), (), (), ())
};

class StartVC : public Ombrel::UIFramework::AWindowControllerT<StartVCProperties> {
    ENGINE_COMPONENT_DECLARED(StartVC)
public:
    static constexpr const char* kScreenId = "StartView";

    engine::Ptr<engine::Button> startBtn;
    // Switched on each time properties are set; StartVC itself does not switch it off.
    engine::Ptr<engine::GameObject> loadRoot;
    engine::Ptr<engine::Text> loadingText;

    // The event's listener, bound by OnPropertiesSet. The text is shown as given, so the sender
    // has to localize it.
    void RefreshLoadingText(const std::string& text);

protected:
    void OnPropertiesSet() override;

private:
    BOOST_DESCRIBE_CLASS(StartVC, (Ombrel::UIFramework::AWindowControllerT<StartVCProperties>),
                         (startBtn, loadRoot, loadingText), (), ())
};
