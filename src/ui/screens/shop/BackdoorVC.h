#pragma once

// The developer console window: one command line at a time, handed to the game controller's command
// interpreter, which shows its own tips. Developer builds only.

#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"

class BackdoorVC : public Ombrel::UIFramework::AWindowControllerT<BackdoorProperties> {
    ENGINE_COMPONENT_DECLARED(BackdoorVC)
public:
    engine::Ptr<engine::InputField> m_CmdInputField;
    engine::Ptr<engine::Button> m_ExecuteBtn, m_CloseBtn;

    void OnExecuteBtnClick();
    void OnCloseBtnClick();

protected:
    void OnPropertiesSet() override;

    BOOST_DESCRIBE_CLASS(BackdoorVC, (Ombrel::UIFramework::AWindowControllerT<BackdoorProperties>),
                         (m_CmdInputField, m_ExecuteBtn, m_CloseBtn), (), ())
};

#endif
