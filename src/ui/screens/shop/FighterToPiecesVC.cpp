/*
 * Shows a fighter beside the pieces it became, filling two cells made anew each time the
 * properties are set. One tap on the OK button closes the window and then runs the action the
 * opener bound.
 */
#include "ui/screens/shop/FighterToPiecesVC.h"

#include <functional>

namespace {
using Listener = engine::Button::ButtonClickedEvent::Listener;
}

void FigterToPiecesVC::OnPropertiesSet() {
    if (engine::Button* b = okBtn.get()) {
        // The properties may be set again on the same button, and leftover listeners would repeat
        // the close and the action on one tap.
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener(Listener::Bind<&FigterToPiecesVC::OnOkBtnClick>(this));
        b->onClick().AddListener(Listener::Bind<&FigterToPiecesVC::OnClickCloseBtn>(this));
    }
    const std::shared_ptr<FigterToPiecesVCProperties>& p = Properties();
    fighterCell_ =
        fighterRoot ? ScreenScripts::Get().NewCell(ScriptCellKind::Extra, fighterRoot.get()) : nullptr;
    piecesCell_ =
        piecesRoot ? ScreenScripts::Get().NewCell(ScriptCellKind::Extra, piecesRoot.get()) : nullptr;
    if (fighterCell_) fighterCell_->RefreshWithItemVI(p->fighterItemVI);
    if (piecesCell_) piecesCell_->RefreshWithItemVI(p->pieceItemVI);
}

// The record may go with the close, which the first listener asked for: the action is the current one.
void FigterToPiecesVC::OnClickCloseBtn() {
    const std::function<void()> next = Properties()->onClickCloseBtn;
    if (next) next();
}

ENGINE_COMPONENT_DEFINE(FigterToPiecesVC)
