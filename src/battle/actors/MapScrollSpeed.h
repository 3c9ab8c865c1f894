#pragma once

#include <boost/describe/class.hpp>
#include <functional>

#include "engine/math/AnimationCurve.h"

// The state of one scripted scroll of the map; at most one of the four flags is set.
struct ScrollParam {
    bool inAccelState = false;
    bool inDecelState = false;
    bool inSprintState = false;
    bool inPauseState = false;
    float timer = 0.0f;
    float currDist = 0.0f;
    float targetDist = 0.0f;
    float initSpeed = 0.0f;
    float maxSpeed = 0.0f;
    float minSpeed = 0.0f;
    float accelDuration = 0.0f;
    float decelDuration = 0.0f;
    float sprintDuration = 0.0f;
    float pauseDuration = 0.0f;
    std::function<void()> callback;
};

// How fast the map scrolls toward the player and the short scripted scrolls the stage drives: the speed
// part of the map manager, which calls UpdateSpeed first in its frame while the map runs.
class MapScrollSpeed {
public:
    static constexpr float kEstimateStep = 0.0167f;

    float m_tileMoveSpeed = 0.8f;
    float m_parkourTileMoveSpeed = 0.8f;
    float m_parkourTileDownSlopeSpeed = 4.0f;
    float m_parkourTileSprintSpeed = 6.0f;
    float m_parkourTileEnterTerminalSpeed = 1.0f;
    engine::AnimationCurve accelSpeedCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve decelSpeedCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

    // Negative: no override.
    float overriedSpeed = -1.0f;
    bool isInParkourTile = false;
    bool isOnDownSlope = false;
    bool isEnterTerminal = false;
    ScrollParam scrollParam;

    float currSpeed() const;
    float tileMoveSpeed() const { return m_tileMoveSpeed; }

    void Scroll(float maxSpeed, float accelDuration, float minSpeed, float decelDuration, float dist,
                std::function<void()> callback);
    void AccelScroll(float maxSpeed, float accelDuration, float dist, std::function<void()> callback);
    void DecelScroll(float minSpeed, float decelDuration, std::function<void()> callback);
    void ParkourAccelScroll(float maxSpeed, float accelDuration, float dist, std::function<void()> callback);
    void ParkourDecelScroll(float minSpeed, float decelDuration, std::function<void()> callback) {
        DecelScroll(minSpeed, decelDuration, std::move(callback));
    }
    void SprintScroll(float maxSpeed, float sprintDuration, std::function<void()> callback);
    void ParkourStartSprint(float maxSpeed, float sprintDuration, std::function<void()> callback) {
        SprintScroll(maxSpeed, sprintDuration, std::move(callback));
    }
    void PauseScroll(float speed, float duration, std::function<void()> callback);
    void ActorHurtPause() { PauseScroll(0.0f, 0.1f, nullptr); }
    void CancelSprint();
    float EstimateDecelDist(float nowSpeed, float targetSpeed, float duration) const;

    void UpdateSpeed(float dt);
    // Back to the state after the map's set-up.
    void Reset();

    // The authored speed settings of the map manager.
    BOOST_DESCRIBE_CLASS(MapScrollSpeed, (),
                         (m_tileMoveSpeed, m_parkourTileMoveSpeed, m_parkourTileDownSlopeSpeed,
                          m_parkourTileSprintSpeed, m_parkourTileEnterTerminalSpeed, accelSpeedCurve,
                          decelSpeedCurve),
                         (), ())

private:
    float RuleSpeed() const;
    void BeginScroll();
    void AdvanceDistance(float speed, float dt);
    static float Phase(float timer, float duration) { return duration > 0.0f ? timer / duration : 1.0f; }
};
