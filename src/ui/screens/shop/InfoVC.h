#pragma once

// The information window: a title and a text the player can select, with a copy of the player id when
// one is given.

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"

class InfoVC : public Ombrel::UIFramework::AWindowControllerT<InfoProperties> {
    ENGINE_COMPONENT_DECLARED(InfoVC)
public:
    engine::Ptr<engine::Text> m_TileText;
    engine::Ptr<engine::InputField> m_MessageText;
    engine::Ptr<engine::Button> m_CloseBtn, m_CopyPlayerIdBtn;

    void OnCloseBtnClick();
    void OnCopyPlayerIdBtnClick();

protected:
    void OnPropertiesSet() override;

    BOOST_DESCRIBE_CLASS(InfoVC, (Ombrel::UIFramework::AWindowControllerT<InfoProperties>),
                         (m_TileText, m_MessageText, m_CloseBtn, m_CopyPlayerIdBtn), (), ())
};
