/*
 * Gives the platform services one app state to read and set: the one registered in GameContext, or
 * a process-wide fallback when none is registered.
 */
#include "platform/PlatformSeams.h"

#include <memory>

#include "engine/core/RunScope.h"
#include "foundation/GameContext.h"

namespace {

// Without a start-up (the services' own tests) the flag lives here for the run.
class KeptAppState : public IPlatformAppState {
public:
    PauseFlag pauseFlag() override { return flag; }
    void SetPauseFlag(PauseFlag f) override { flag = f; }
    std::string DownloadUrl() override { return {}; }
    PauseFlag flag = PauseFlag::None;
};

KeptAppState& Kept() {
    static KeptAppState state;
    return state;
}

// Puts the fallback flag back to None for the next run; the second function reports whether it was
// left set.
const engine::RunScope::Entry kKeptEntry(
    "KeptAppState", [] { Kept().flag = IPlatformAppState::PauseFlag::None; },
    [] { return Kept().flag != IPlatformAppState::PauseFlag::None; });

}  // namespace

IPlatformAppState& CurrentPlatformAppState() {
    // Looked up on each call, so a state registered later replaces the fallback from then on; a
    // flag set in the fallback is not carried over.
    if (auto state = GameContext::TryRetrieve<IPlatformAppState>()) return *state;
    return Kept();
}
