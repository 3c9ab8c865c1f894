#pragma once

// The notice of a newly opened stage: a panel naming the stage that hides itself 1.5 s after it came in.

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "ui/framework/frame/PopupProperties.h"
#include "ui/framework/frame/ScreenController.h"

class StageUnlockPop : public Ombrel::UIFramework::APanelControllerT<StageUnlockProperties> {
    ENGINE_COMPONENT_DECLARED(StageUnlockPop)
public:
    static constexpr float kShowSec = 1.5f;

    engine::Ptr<engine::Text> m_SerialText;
    engine::Ptr<engine::Text> m_NameText;

    void OnInTransitionFinished(Ombrel::UIFramework::IUIScreenController* screen);

protected:
    void OnPropertiesSet() override;

private:
    engine::Routine HideLater();

    engine::Coroutine wait_;

    BOOST_DESCRIBE_CLASS(StageUnlockPop, (Ombrel::UIFramework::APanelControllerT<StageUnlockProperties>),
                         (m_SerialText, m_NameText), (), ())
};
