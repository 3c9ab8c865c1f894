#include "ui/screens/shop/BackdoorVC.h"

#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD

#include "ui/screens/shop/SystemScreenClose.h"

void BackdoorVC::OnPropertiesSet() {
    if (m_CloseBtn) {
        m_CloseBtn->onClick().RemoveAllListeners();
        m_CloseBtn->onClick().AddListener<&BackdoorVC::OnCloseBtnClick>(this);
    }
    if (m_ExecuteBtn) {
        m_ExecuteBtn->onClick().RemoveAllListeners();
        m_ExecuteBtn->onClick().AddListener<&BackdoorVC::OnExecuteBtnClick>(this);
    }
}

// The window stays open and the field keeps its text, so a command can be changed and sent again.
void BackdoorVC::OnExecuteBtnClick() {
    const std::shared_ptr<BackdoorProperties>& p = Properties();
    if (p->executeCmdFunc && m_CmdInputField) p->executeCmdFunc(m_CmdInputField->text());
}

void BackdoorVC::OnCloseBtnClick() { systemscreens::CloseThroughFrame(*this); }

ENGINE_COMPONENT_DEFINE(BackdoorVC)

#endif
