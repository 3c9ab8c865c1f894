#pragma once

#include <boost/describe/class.hpp>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/screens/common/ScreenScripts.h"

// The duplicate-fighter window: a fighter the player already owned, and the pieces it became. Its OK
// button leads on to what the opener bound (the rewards window).
class FigterToPiecesVC : public Ombrel::UIFramework::AWindowControllerT<FigterToPiecesVCProperties> {
    ENGINE_COMPONENT_DECLARED(FigterToPiecesVC)
public:
    engine::Ptr<engine::Button> okBtn;
    engine::Ptr<engine::Transform> fighterRoot;
    engine::Ptr<engine::Transform> piecesRoot;

    void OnOkBtnClick() { UI_Close(); }
    void OnClickCloseBtn();
    const std::shared_ptr<IScriptCell>& fighterCell() const { return fighterCell_; }
    const std::shared_ptr<IScriptCell>& piecesCell() const { return piecesCell_; }

protected:
    void OnPropertiesSet() override;

private:
    std::shared_ptr<IScriptCell> fighterCell_;
    std::shared_ptr<IScriptCell> piecesCell_;

    BOOST_DESCRIBE_CLASS(FigterToPiecesVC,
                         (Ombrel::UIFramework::AWindowControllerT<FigterToPiecesVCProperties>),
                         (okBtn, fighterRoot, piecesRoot), (), ())
};
