#pragma once

// Two small windows about fighters. The fighter show plays a fighter's extra skill in the preview battle
// rendered into the window: the fighter's show setting places the player's fighter and the enemies, the
// preview battle runs them while the window shows, and it is cleared when the window hides. The fighter
// poster advertises a fighter and sends the player to the daily missions.

#include <boost/describe/class.hpp>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/PopupProperties.h"
#include "ui/framework/frame/ScreenController.h"

class FighterShowVC : public Ombrel::UIFramework::AWindowControllerT<FighterShowProperties> {
    ENGINE_COMPONENT_DECLARED(FighterShowVC)
public:
    // -- editor-set --
    engine::Ptr<engine::Button> m_CloseBtn;
    engine::Ptr<engine::RawImage> m_ShowImage;

    void OnCloseBtnClick();

    // -- run-time state, for tests and tools --
    int32_t selFighterId = 0;
    // Whether this showing started the preview battle (a fighter without an entity or setting starts none).
    bool showing() const { return showing_; }

protected:
    void OnPropertiesSet() override;
    void WhileHiding() override;

private:
    bool showing_ = false;

    BOOST_DESCRIBE_CLASS(FighterShowVC, (Ombrel::UIFramework::AWindowControllerT<FighterShowProperties>),
                         (m_CloseBtn, m_ShowImage), (), ())
};

class FighterPosterVC : public Ombrel::UIFramework::AWindowControllerT<FighterPosterVCProperties> {
    ENGINE_COMPONENT_DECLARED(FighterPosterVC)
public:
    engine::Ptr<engine::Button> jumpBtn;
    engine::Ptr<engine::Button> closeBtn;

    void OnJumpBtnClick();
    void OnCloseBtnClick();

protected:
    void OnPropertiesSet() override;

    BOOST_DESCRIBE_CLASS(FighterPosterVC,
                         (Ombrel::UIFramework::AWindowControllerT<FighterPosterVCProperties>),
                         (jumpBtn, closeBtn), (), ())
};
