#pragma once

// The offer to resume a stage the last run left unfinished: confirm resumes it, cancel drops it, so that
// the offer does not come back at every start.

#include <boost/describe/class.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"

class BattleModel;

class ContinueBattleVC : public Ombrel::UIFramework::AWindowControllerT<ContinueBattleProperties> {
    ENGINE_COMPONENT_DECLARED(ContinueBattleVC)
public:
    engine::Ptr<engine::Button> m_ConfirmBtn, m_CancelBtn;

    void OnConfirmBtnClick();
    void OnCancelBtnClick();

protected:
    void OnPropertiesSet() override;

private:
    std::shared_ptr<BattleModel> battleModel;

    BOOST_DESCRIBE_CLASS(ContinueBattleVC, (Ombrel::UIFramework::AWindowControllerT<ContinueBattleProperties>),
                         (m_ConfirmBtn, m_CancelBtn), (), ())
};
