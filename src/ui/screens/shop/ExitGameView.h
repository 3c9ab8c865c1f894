#pragma once

// The exit panel: asks before quitting, or, when the account was logged in elsewhere, only tells so and
// quits (no way back to the game).

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"

class ExitGameView : public Ombrel::UIFramework::APanelControllerT<ExitGameProperties> {
    ENGINE_COMPONENT_DECLARED(ExitGameView)
public:
    engine::Ptr<engine::Button> m_ConfirmBtn, m_CancelBtn;
    engine::Ptr<engine::Text> m_DescText;

    void OnConfirmBtnClick();
    void OnCancelBtnClick();

protected:
    void OnPropertiesSet() override;

private:
    void HidePanel();

    BOOST_DESCRIBE_CLASS(ExitGameView, (Ombrel::UIFramework::APanelControllerT<ExitGameProperties>),
                         (m_ConfirmBtn, m_CancelBtn, m_DescText), (), ())
};
