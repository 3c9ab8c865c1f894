#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <vector>

#include "battle/core/SingletonMono.h"
#include "engine/core/RunScope.h"

class BulletUpdater;
class EmittingUpdater;

enum class TIME : int32_t { DELTA_TIME = 0, UNSCALED_DELTA_TIME = 1, FIXED_DELTA_TIME = 2 };
BOOST_DESCRIBE_ENUM(TIME, DELTA_TIME, UNSCALED_DELTA_TIME, FIXED_DELTA_TIME)

// The one clock of bullets and bullet patterns. Pausing it freezes all shooting while the rest of the game
// runs on.
//
// The battle's frame order is fixed here: the engine's fixed steps run the physics with its trigger
// contacts first (hits land on where bullets were drawn last frame); then the components' Update, where
// the stage controller steps the battle; then, in the engine's Update phase, this timer steps every
// registered pair in registration order: the pair's bullets, then its patterns. A volley fired in one
// frame's pattern step therefore moves first in the next frame's bullet step.
class GameTimer : public SingletonMono<GameTimer> {
    ENGINE_COMPONENT_DECLARED(GameTimer)
public:
    static constexpr float FIXED_DELTA_TIME_BASE = 1.0f / 60.0f;

    TIME m_deltaTimeType = TIME::DELTA_TIME;

    // 0 while paused; else the delta of the current mode.
    float deltaTime() const;
    // In frames of 1/60 s; 0 while paused.
    float deltaFrameCount() const;
    // Not advanced while paused.
    float totalFrameCount() const;
    TIME deltaTimeType() const { return m_deltaTimeType; }
    void SetDeltaTimeType(TIME value) { m_deltaTimeType = value; }
    bool pausing() const { return m_pausing; }

    // The pair's two halves are kept as handles: a pair either half of which has been destroyed (its battle
    // scene unloaded) is skipped and dropped whole, so the lists stay index-aligned.
    void AddShootUpdater(EmittingUpdater* emittingUpdater, BulletUpdater* bulletUpdater);
    int32_t pairCount() const { return static_cast<int32_t>(bulletUpdaters.size()); }
    void Pause() { m_pausing = true; }
    void Resume() { m_pausing = false; }

    // One frame: read the engine's times, then step the pairs. The engine calls it once a frame.
    void Step();

    // The totals start again from 0. A battle does this at its entry, so a pattern that follows the total
    // (a shift's sine wave) fires alike in every run, however long the start-up before it took.
    void RestartTotals();

    // The timer that steps the battles now; none before one is made.
    static GameTimer* Live() { return s_live; }
    // The frame delta of the live timer, for bullets ageing in its step; 0 without a timer.
    static float CurrentDeltaFrameCount();
    // The total frame count of the live timer's mode; 0 without a timer.
    static float CurrentTotalFrameCount();

    BOOST_DESCRIBE_CLASS(GameTimer, (engine::MonoBehaviour), (m_deltaTimeType), (), ())

protected:
    void DoAwake() override;
    void OnDestroy() override;

private:
    void UpdateTimes();

    float m_deltaTime = 0.0f;
    float m_deltaTimeUnscaled = 0.0f;
    float m_deltaTimeFixed = 0.0f;
    float m_deltaFrameCount = 0.0f;
    float m_deltaFrameCountUnscaled = 0.0f;
    float m_deltaFrameCountFixed = 0.0f;
    float m_totalFrameCount = 0.0f;
    float m_totalFrameCountUnscaled = 0.0f;
    float m_totalFrameCountFixed = 0.0f;
    std::vector<engine::Ptr<EmittingUpdater>> emittingUpdaters;
    std::vector<engine::Ptr<BulletUpdater>> bulletUpdaters;
    bool m_pausing = false;
    int hookId_ = -1;
    static inline GameTimer* s_live = nullptr;
    static const engine::RunScope::Entry runScope_;
};
