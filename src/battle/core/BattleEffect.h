#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <string>

#include "battle/core/ReusableMono.h"
#include "engine/core/GameObject.h"

// A pooled effect shown on the battlefield: played by the effect player, ticked by the effect manager and
// taken off when it is no longer alive.
class BattleEffect : public ReusableMono {
    ENGINE_COMPONENT_DECLARED(BattleEffect)
public:
    // Seconds: > 0 a fixed life, < 0 endless, 0 no timed life (a particle effect lives while its
    // particles do).
    float m_Duration = 0.0f;
    engine::Ptr<engine::GameObject> m_CloseEffectPrefab;  // spawned where this one is removed after finishing

    float overridedDuration() const { return overridedDuration_; }
    void SetOverridedDuration(float v) { overridedDuration_ = v; }
    bool isFinished() const { return isFinished_; }
    float timer() const { return timer_; }
    // The life given at play time when it is not 0, else the designer's.
    float duration() const { return overridedDuration_ != 0.0f ? overridedDuration_ : m_Duration; }

    void Play(float overridedDuration);
    void PlayAnimation(const std::string& animation);
    virtual void UpdateState(float deltaTime);
    bool IsAlive() const;
    void Stop();
    virtual void Clear();

    BOOST_DESCRIBE_CLASS(BattleEffect, (ReusableMono), (m_Duration, m_CloseEffectPrefab), (), ())

protected:
    float overridedDuration_ = 0.0f;
    bool isFinished_ = false;
    float timer_ = 0.0f;
};
