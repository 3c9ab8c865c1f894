/*
 * Runs the clock and the particle and animation playback of one pooled effect, where the particles
 * decide whether it is alive if it has any and the timed life decides otherwise.
 */
#include "battle/core/BattleEffect.h"

#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"

void BattleEffect::Play(float overrided) {
    PlayParticle(true);
    PlayLegacyAnimation();
    overridedDuration_ = overrided;
    timer_ = 0.0f;
}

void BattleEffect::PlayAnimation(const std::string& animation) { PlayLegacyAnimation(animation); }

void BattleEffect::UpdateState(float deltaTime) {
    const float life = duration();
    // Endless (negative) and untimed (zero) effects leave here, so their timer stays put and
    // isFinished_ is not set by time.
    if (life <= 0.0f) return;
    timer_ += deltaTime;
    if (timer_ >= life) {
        timer_ = life;
        isFinished_ = true;
    }
}

bool BattleEffect::IsAlive() const {
    if (m_RootParticle) return m_RootParticle->IsAlive(true);
    const float life = duration();
    return life < 0.0f || (life > 0.0f && timer_ < life);
}

void BattleEffect::Stop() {
    if (m_RootParticle) m_RootParticle->Stop(true);
    if (m_Animation && m_Animation->isPlaying()) m_Animation->Stop();
    timer_ = 0.0f;
}

void BattleEffect::Clear() {
    timer_ = 0.0f;
    overridedDuration_ = 0.0f;
    isFinished_ = false;
}

ENGINE_COMPONENT_DEFINE(BattleEffect)
