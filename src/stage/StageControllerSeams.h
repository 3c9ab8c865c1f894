#pragma once

// What the stage controller's state machine and reward states reach outside the battle: the game
// controller the start-up layer registers (none before it does, and the call is skipped) and, where the
// stage's view of the UI frame is there, the frame.

#include "foundation/GameContext.h"
#include "stage/IGameController.h"

#if __has_include("stage/IStageUIFrame.h")
#include "stage/IStageUIFrame.h"
#define ARCLANE_STAGE_UI_FRAME 1
#endif

namespace stage_steps {

inline IStageGameController* StageGameController() {
    return GameContext::Main().Contains<IStageGameController>()
               ? GameContext::Retrieve<IStageGameController>().get()
               : nullptr;
}

}  // namespace stage_steps
