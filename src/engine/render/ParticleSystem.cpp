#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
bool ActiveInScene(const Component* c) {
    return c->gameObject() != nullptr && c->gameObject()->activeInHierarchy();
}
}  // namespace

void ParticleSystem::MainModule::SetDuration(float seconds) {
    if (ps_->isPlaying()) {
        Debug::LogWarning("Setting the duration while the particle system is playing is not supported.", ps_);
        return;
    }
    ps_->m_Duration = std::max(seconds, 0.05f);
}

ParticleSystem::ParticleSystem() { detail::RegisterWithWorld(this, &detail::RenderWorld::particles); }

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& fn) {
    if (!withChildren || gameObject() == nullptr) {
        fn(this);
        return;
    }
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(ps);
}

void ParticleSystem::SyncActivation() const {
    const bool active = ActiveInScene(this);
    if (active == seenActive_) return;
    seenActive_ = active;
    auto* self = const_cast<ParticleSystem*>(this);
    if (active) {
        if (m_PlayOnAwake) {
            self->ClearNow();
            self->RestartNow();
        }
    } else {
        self->StopNow(ParticleSystemStopBehavior::StopEmittingAndClear);
    }
}

void ParticleSystem::RestartNow() {
    time_ = 0.0f;
    totalTime_ = 0.0f;
    finishedEmitting_ = false;
    delayLeft_ = m_StartDelay;
    emitCarry_ = 0.0f;
    state_ = State::Playing;
}

void ParticleSystem::PlayNow() {
    SyncActivation();
    if (!ActiveInScene(this)) return;
    if (state_ == State::Paused) {
        state_ = State::Playing;
    } else if (state_ == State::Stopped) {
        // Particles left from before the stop keep living out their lifetime.
        RestartNow();
    }
}

void ParticleSystem::StopNow(ParticleSystemStopBehavior behavior) {
    state_ = State::Stopped;
    emitCarry_ = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ClearNow();
}

void ParticleSystem::ClearNow() {
    batches_.clear();
    count_ = 0;
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem* ps) { ps->PlayNow(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    ForSelfAndChildren(withChildren, [stopBehavior](ParticleSystem* ps) {
        ps->SyncActivation();
        ps->StopNow(stopBehavior);
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem* ps) {
        ps->SyncActivation();
        if (ps->state_ == State::Playing) ps->state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem* ps) {
        ps->SyncActivation();
        ps->ClearNow();
    });
}

void ParticleSystem::Emit(int32_t count) {
    SyncActivation();
    if (count > 0) AddParticles(count);
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
    const float step = fixedTimeStep ? std::max(Time::fixedDeltaTime(), 0.001f) : t;
    ForSelfAndChildren(withChildren, [&](ParticleSystem* ps) {
        ps->SyncActivation();
        if (!ActiveInScene(ps)) return;
        if (restart) {
            ps->ClearNow();
            ps->RestartNow();
        } else if (ps->state_ != State::Playing) {
            if (ps->state_ == State::Stopped) ps->RestartNow();
            ps->state_ = State::Playing;
        }
        float left = std::max(t, 0.0f);
        while (left > 0.0f) {
            const float dt = std::min(left, step);
            ps->Advance(dt);
            left -= dt;
        }
        ps->state_ = State::Paused;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem* ps) {
        ps->SyncActivation();
        return ps->state_ != State::Stopped || ps->count_ > 0;
    };
    if (!withChildren || gameObject() == nullptr) return alive(this);
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (alive(ps)) return true;
    return false;
}

bool ParticleSystem::isPlaying() const {
    SyncActivation();
    return state_ == State::Playing;
}
bool ParticleSystem::isPaused() const {
    SyncActivation();
    return state_ == State::Paused;
}
bool ParticleSystem::isStopped() const {
    SyncActivation();
    return state_ == State::Stopped;
}
bool ParticleSystem::isEmitting() const {
    SyncActivation();
    return state_ == State::Playing && !finishedEmitting_ && m_EmissionEnabled;
}
int32_t ParticleSystem::particleCount() const {
    SyncActivation();
    return count_;
}

void ParticleSystem::SetTime(float seconds) {
    time_ = std::clamp(seconds, 0.0f, m_Duration);
    finishedEmitting_ = !m_Loop && time_ >= m_Duration;
}

void ParticleSystem::AddParticles(int32_t count) {
    const int32_t room = m_MaxParticles - count_;
    const int32_t n = std::min(count, room);
    if (n <= 0) return;
    if (!batches_.empty() && batches_.back().age == 0.0f)
        batches_.back().count += n;
    else
        batches_.push_back({0.0f, n});
    count_ += n;
}

void ParticleSystem::EmitSpan(float from, float to, float span) {
    // Bursts fire as playback enters [from, to); the rate gives births in proportion to the time simulated
    // (passed in, as to - from would carry rounding into the count).
    for (const ParticleSystemBurst& b : m_Bursts)
        if (b.time >= from && b.time < to && b.count > 0) AddParticles(b.count);
    emitCarry_ += m_RateOverTime * span;
    const auto n = static_cast<int32_t>(std::floor(emitCarry_));
    if (n > 0) {
        emitCarry_ -= static_cast<float>(n);
        AddParticles(n);
    }
}

void ParticleSystem::Advance(float dt) {
    if (dt <= 0.0f || state_ == State::Paused) return;
    // Particles age whatever the state: a stopped system's particles die out.
    size_t dead = 0;
    for (Batch& b : batches_) b.age += dt;
    while (dead < batches_.size() && batches_[dead].age >= m_StartLifetime) count_ -= batches_[dead++].count;
    if (dead > 0) batches_.erase(batches_.begin(), batches_.begin() + static_cast<std::ptrdiff_t>(dead));
    if (state_ != State::Playing) return;

    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        dt = -delayLeft_;
        delayLeft_ = 0.0f;
    }
    totalTime_ += dt;
    const float duration = m_Duration;
    float t = time_ + dt;
    if (m_Loop && duration > 0.0f) {
        // Each pass of the duration emits again; a long step covers several passes.
        float from = time_;
        float left = dt;
        int32_t passes = 0;
        while (t >= duration && passes < 1000) {
            if (m_EmissionEnabled) EmitSpan(from, duration, duration - from);
            left -= duration - from;
            t -= duration;
            from = 0.0f;
            ++passes;
        }
        if (t >= duration) t = std::fmod(t, duration);
        if (m_EmissionEnabled) EmitSpan(from, t, std::max(left, 0.0f));
        time_ = t;
    } else {
        const float end = std::min(t, duration);
        if (m_EmissionEnabled && !finishedEmitting_)
            EmitSpan(time_, end, t >= duration ? duration - time_ : dt);
        // A burst sitting exactly at the end still fires as playback reaches it.
        if (m_EmissionEnabled && !finishedEmitting_ && t >= duration)
            for (const ParticleSystemBurst& b : m_Bursts)
                if (b.time == duration && b.count > 0) AddParticles(b.count);
        time_ = end;
        if (t >= duration) finishedEmitting_ = true;
        if (finishedEmitting_ && count_ == 0) state_ = State::Stopped;
    }
}

void ParticleSystem::StepFrame() {
    SyncActivation();
    if (!ActiveInScene(this)) return;
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr) return;
    const float dt =
        (m_UseUnscaledTime ? e->time().unscaledDeltaTime : e->time().deltaTime) * m_SimulationSpeed;
    Advance(dt);
}

}  // namespace engine

namespace engine {

namespace {
// Appends one quad (bottom left, top left, top right, bottom right) with triangles (0,1,2), (2,3,0).
void AppendQuad(std::vector<Vector3>& v, std::vector<Vector2>& uv, std::vector<Color>& c,
                std::vector<int32_t>& t, float x0, float y0, float x1, float y1, const Color& color) {
    const auto base = static_cast<int32_t>(v.size());
    v.insert(v.end(), {{x0, y0, 0.0f}, {x0, y1, 0.0f}, {x1, y1, 0.0f}, {x1, y0, 0.0f}});
    uv.insert(uv.end(), {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
    c.insert(c.end(), 4, color);
    t.insert(t.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}
}  // namespace

void ParticleSystem::BakeMesh(Mesh& mesh) const {
    mesh.Clear();
    const int32_t n = particleCount();
    if (n <= 0) return;
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<Color> c;
    std::vector<int32_t> t;
    const float h = m_StartSize * 0.5f;
    for (int32_t i = 0; i < n; ++i) AppendQuad(v, uv, c, t, -h, -h, h, h, m_StartColor);
    mesh.SetVertices(std::move(v));
    mesh.SetUv(std::move(uv));
    mesh.SetColors(std::move(c));
    mesh.SetTriangles(std::move(t));
}

void ParticleSystem::BakeTrailMesh(Mesh& mesh) const {
    mesh.Clear();
    if (!m_TrailsEnabled || particleCount() <= 0) return;
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<Color> c;
    std::vector<int32_t> t;
    const float w = m_StartSize * 0.25f;
    // A trail reaches back as far as its particle has travelled.
    for (const Batch& b : batches_)
        for (int32_t i = 0; i < b.count; ++i)
            AppendQuad(v, uv, c, t, -w, -m_StartSpeed * b.age, w, 0.0f, m_StartColor);
    mesh.SetVertices(std::move(v));
    mesh.SetUv(std::move(uv));
    mesh.SetColors(std::move(c));
    mesh.SetTriangles(std::move(t));
}

}  // namespace engine
