/*
 * Hands the stage's script windows to the pilot; without one, nothing happens.
 */
#include "pilot/PilotScriptWindows.h"

#include "pilot/HeadlessPilot.h"

void PilotScriptWindows::OpenWindowOnLua(const std::string& screenId, std::any properties) {
    if (pilot_) pilot_->ShowScriptWindow(screenId, properties);
}
