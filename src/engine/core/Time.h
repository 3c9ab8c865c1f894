#pragma once

#include <cstdint>

namespace engine {

// The frame clock, advanced by Engine::Step. Scaled values stand still at time scale 0.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedUnscaledDeltaTime();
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
};

struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double fixedTime = 0.0;
    double levelLoadTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    int32_t frameCount = 0;
    bool inFixedTimeStep = false;
};

}  // namespace engine
