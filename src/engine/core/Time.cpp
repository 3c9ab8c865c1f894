/*
 * Answers the static clock queries from the TimeState of whichever engine is current, looked up
 * again on every call through state(). The setters check their input before it reaches that state.
 * Inside a fixed step deltaTime and time switch to the fixed clock, while timeAsDouble and the
 * unscaled reads do not.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
// Used while no engine is current: reads give the TimeState defaults, and a value set then stays
// here and does not reach an engine created later.
TimeState g_idle;
TimeState& state() {
    Engine* e = Engine::CurrentOrNull();
    return e != nullptr ? e->time() : g_idle;
}
}  // namespace

// Inside a fixed step the frame's delta is the fixed step, as the engine reports it.
float Time::deltaTime() { return state().inFixedTimeStep ? state().fixedDeltaTime : state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return state().smoothDeltaTime; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) state().fixedDeltaTime = seconds;
}
float Time::fixedUnscaledDeltaTime() { return state().fixedDeltaTime; }
float Time::maximumDeltaTime() { return state().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f) state().maximumDeltaTime = seconds;
}

// The cap applies after scaling: with a cap of 0.25 and timeScale 2, a frame of 0.2 s scales to
// 0.4 and returns 0.25.
float TimeState::CappedDelta(float unscaled) const {
    const float cap = maximumDeltaTime > fixedDeltaTime ? maximumDeltaTime : fixedDeltaTime;
    const float scaled = unscaled * timeScale;
    return scaled > cap ? cap : scaled;
}
float Time::timeScale() { return state().timeScale; }
void Time::SetTimeScale(float scale) { state().timeScale = scale < 0.0f ? 0.0f : scale; }
float Time::time() { return static_cast<float>(state().inFixedTimeStep ? state().fixedTime : state().time); }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(state().realtime); }
double Time::timeAsDouble() { return state().time; }
double Time::realtimeSinceStartupAsDouble() { return state().realtime; }
// Subtracted as doubles and narrowed last, so a short level time stays precise late in a long run.
float Time::timeSinceLevelLoad() { return static_cast<float>(state().time - state().levelLoadTime); }
int32_t Time::frameCount() { return state().frameCount; }
bool Time::inFixedTimeStep() { return state().inFixedTimeStep; }
void Time::RestartFixedSteps() { state().fixedTime = state().time; }

}  // namespace engine
