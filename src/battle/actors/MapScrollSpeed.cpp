/*
 * Works out the scroll speed from a rule speed, picked by the tile flags, and an override that
 * scripted scrolls write while they run. Each start method refills the single ScrollParam, and
 * UpdateSpeed then advances it frame by frame and runs its callback at the end. Acceleration ends
 * by distance, deceleration by speed, sprints and pauses by time. Scroll chains two of these, the
 * braking being started from the callback of the acceleration.
 */
#include "battle/actors/MapScrollSpeed.h"

#include <utility>

// The down slope outranks the terminal, and both flags count only inside a parkour tile.
float MapScrollSpeed::RuleSpeed() const {
    if (isInParkourTile) {
        if (isOnDownSlope) return m_parkourTileDownSlopeSpeed;
        if (isEnterTerminal) return m_parkourTileEnterTerminalSpeed;
        return m_parkourTileMoveSpeed;
    }
    return m_tileMoveSpeed;
}

// Zero is a real override, the full stop ActorHurtPause asks for, so only a negative value falls
// back to the rule.
float MapScrollSpeed::currSpeed() const { return overriedSpeed >= 0.0f ? overriedSpeed : RuleSpeed(); }

// The scroll being replaced is dropped without its callback. overriedSpeed is left alone, so the
// next scroll can start from the speed the old one had reached.
void MapScrollSpeed::BeginScroll() {
    ScrollParam& p = scrollParam;
    p.inAccelState = p.inDecelState = p.inSprintState = p.inPauseState = false;
    p.callback = nullptr;
    p.timer = 0.0f;
    p.currDist = 0.0f;
}

void MapScrollSpeed::Scroll(float maxSpeed, float accelDuration, float minSpeed, float decelDuration,
                            float dist, std::function<void()> callback) {
    // Braking distance comes off first, so both parts together cover about dist. If it is dist or
    // more, acceleration ends at its first UpdateSpeed and braking starts from the speed of that
    // moment.
    const float d = EstimateDecelDist(maxSpeed, minSpeed, decelDuration);
    AccelScroll(maxSpeed, accelDuration, dist - d,
                [this, minSpeed, decelDuration, callback = std::move(callback)]() {
                    DecelScroll(minSpeed, decelDuration, callback);
                });
}

void MapScrollSpeed::ParkourAccelScroll(float maxSpeed, float accelDuration, float dist,
                                        std::function<void()> callback) {
    const float d = EstimateDecelDist(maxSpeed, m_parkourTileMoveSpeed, accelDuration);
    AccelScroll(maxSpeed, accelDuration, dist - d, [this, accelDuration, callback = std::move(callback)]() {
        DecelScroll(m_parkourTileMoveSpeed, accelDuration, callback);
    });
}

void MapScrollSpeed::AccelScroll(float maxSpeed, float accelDuration, float dist,
                                 std::function<void()> callback) {
    BeginScroll();
    ScrollParam& p = scrollParam;
    p.inAccelState = true;
    p.targetDist = dist;
    p.initSpeed = currSpeed();
    p.maxSpeed = maxSpeed;
    p.accelDuration = accelDuration;
    p.callback = std::move(callback);
    overriedSpeed = currSpeed();
}

void MapScrollSpeed::DecelScroll(float minSpeed, float decelDuration, std::function<void()> callback) {
    BeginScroll();
    ScrollParam& p = scrollParam;
    p.inDecelState = true;
    p.targetDist = -1.0f;
    p.initSpeed = currSpeed();
    p.minSpeed = minSpeed;
    p.decelDuration = decelDuration;
    p.callback = std::move(callback);
    // Pins the current speed as the override: left at -1, it would already be below minSpeed and
    // the first UpdateSpeed would end the scroll.
    overriedSpeed = currSpeed();
}

void MapScrollSpeed::SprintScroll(float maxSpeed, float sprintDuration, std::function<void()> callback) {
    BeginScroll();
    ScrollParam& p = scrollParam;
    p.inSprintState = true;
    p.initSpeed = currSpeed();
    p.maxSpeed = maxSpeed;
    p.sprintDuration = sprintDuration;
    p.callback = std::move(callback);
    overriedSpeed = maxSpeed;
}

void MapScrollSpeed::PauseScroll(float speed, float duration, std::function<void()> callback) {
    BeginScroll();
    ScrollParam& p = scrollParam;
    p.inPauseState = true;
    p.initSpeed = currSpeed();
    p.maxSpeed = speed;
    p.pauseDuration = duration;
    p.callback = std::move(callback);
    overriedSpeed = speed;
}

void MapScrollSpeed::CancelSprint() {
    ScrollParam& p = scrollParam;
    p.inAccelState = p.inDecelState = p.inSprintState = false;
    p.timer = 0.0f;
    p.currDist = 0.0f;
    overriedSpeed = -1.0f;
    p.callback = nullptr;
}

// Simulates the braking in fixed steps. With the default curve, 6 to 1 over 0.03 s takes two
// steps: v is about 3.217, then 0.999, giving about 0.070. The 0.001 below the target ends the
// loop whatever the curve's last value, and a zero duration takes that branch at once, without
// dividing.
float MapScrollSpeed::EstimateDecelDist(float nowSpeed, float targetSpeed, float duration) const {
    if (nowSpeed <= targetSpeed) return 0.0f;
    float t = 0.0f;
    float sum = 0.0f;
    float v = nowSpeed;
    do {
        t += kEstimateStep;
        v = t < duration
                ? nowSpeed - (nowSpeed - targetSpeed) * (1.0f - decelSpeedCurve.Evaluate(t / duration))
                : targetSpeed - 0.001f;
        sum += v * kEstimateStep;
    } while (v > targetSpeed);
    return sum;
}

void MapScrollSpeed::AdvanceDistance(float speed, float dt) {
    scrollParam.currDist += (speed >= 0.0f ? speed : RuleSpeed()) * dt;
}

void MapScrollSpeed::UpdateSpeed(float dt) {
    ScrollParam& p = scrollParam;
    if (p.inAccelState) {
        if (p.currDist >= p.targetDist) {
            // Cleared before the callback, which may start another acceleration and set this flag
            // again; clearing it afterwards would stop that new scroll.
            p.inAccelState = false;
            // The callback may start the next scroll, which replaces the stored one: run a copy.
            if (auto cb = p.callback) cb();
            return;
        }
        p.timer += dt;
        const float speed = overriedSpeed >= p.maxSpeed
                                ? p.maxSpeed
                                : p.initSpeed + (p.maxSpeed - p.initSpeed) *
                                                    accelSpeedCurve.Evaluate(Phase(p.timer, p.accelDuration));
        overriedSpeed = speed;
        AdvanceDistance(speed, dt);
    } else if (p.inDecelState) {
        if (overriedSpeed <= p.minSpeed) {
            p.inDecelState = false;
            if (auto cb = p.callback) cb();
            return;
        }
        p.timer += dt;
        float speed = p.initSpeed - (p.initSpeed - p.minSpeed) *
                                        (1.0f - decelSpeedCurve.Evaluate(Phase(p.timer, p.decelDuration)));
        // Landing just below minSpeed makes the test above succeed on the next call, even if the
        // curve does not end at zero.
        if (p.timer >= p.decelDuration) speed = p.minSpeed - 0.001f;
        overriedSpeed = speed;
        AdvanceDistance(speed, dt);
    } else if (p.inSprintState) {
        p.timer += dt;
        if (p.timer >= p.sprintDuration) {
            p.inSprintState = false;
            if (auto cb = p.callback) cb();
            overriedSpeed = -1.0f;
        }
    } else if (p.inPauseState) {
        p.timer += dt;
        if (p.timer >= p.pauseDuration) {
            p.inPauseState = false;
            if (auto cb = p.callback) cb();
            overriedSpeed = -1.0f;
        }
    }
}

void MapScrollSpeed::Reset() {
    BeginScroll();
    overriedSpeed = -1.0f;
}
