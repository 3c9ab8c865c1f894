#pragma once

#include <cstdint>

namespace engine {

// The frame clock, advanced by Engine::Step. Scaled values stand still at time scale 0.
//
// A long frame (a hitch, a pause in the debugger) is capped, as the engine documents it: the frame's
// scaled time (`deltaTime`) is at most `maximumDeltaTime` (1/3 s at first), which also caps how far
// `time` moves and so how many fixed steps that frame runs (about maximumDeltaTime / fixedDeltaTime). The
// unscaled values (`unscaledDeltaTime`, `unscaledTime`, `realtimeSinceStartup`) follow the real frame.
// The cap never falls below one fixed step.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedUnscaledDeltaTime();
    static float maximumDeltaTime();
    // Values of zero or below are refused (the cap stays as it was).
    static void SetMaximumDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static double timeAsDouble();
    static double realtimeSinceStartupAsDouble();
    static float timeSinceLevelLoad();
    static int32_t frameCount();
    static bool inFixedTimeStep();
    // The fixed steps count again from now: the next one comes one whole fixed step later. Which frames
    // run a fixed step (and so test the trigger contacts) otherwise follows the clock since start-up; a
    // battle restarts them at its entry, so its hits land on the same frames of its own clock every run.
    static void RestartFixedSteps();
};

struct TimeState {
    // The frame's scaled time under the cap (see Time).
    float CappedDelta(float unscaled) const;

    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double fixedTime = 0.0;
    double levelLoadTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    int32_t frameCount = 0;
    bool inFixedTimeStep = false;
};

}  // namespace engine
