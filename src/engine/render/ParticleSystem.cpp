/*
 * Runs a particle emitter's playback and turns its live particles into quads. StepFrame and
 * Simulate feed time to Advance, which ages the particles and then lets EmitSpan work out births,
 * while AddParticles enforces the cap. Activation changes are noticed by polling, so calls such as
 * Play, Emit and isPlaying run SyncActivation before they touch the state. Baking reads the same
 * particle list and fills the caller's mesh through MeshParts.
 */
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
    // The floor keeps the duration above zero, which the looping branch of Advance needs to divide
    // time into passes: SetDuration(0) stores 0.05.
    ps_->m_Duration = std::max(seconds, 0.05f);
}

// Joins the render world's particles list; RenderWorld is a friend, so it can reach the private
// StepFrame.
ParticleSystem::ParticleSystem() { detail::RegisterWithWorld(this, &detail::RenderWorld::particles); }

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& fn) {
    // Without a game object there is no hierarchy to walk, so the call falls back to this system
    // alone.
    if (!withChildren || gameObject() == nullptr) {
        fn(this);
        return;
    }
    gameObject()->ForEachComponentInChildren<ParticleSystem>(fn, true);
}

// Compares the active state with the one last seen and acts only on a change. It is const so that
// queries like isPlaying can call it, hence the mutable flag and the cast below. ClearNow,
// RestartNow and StopNow do not call back into it, so it cannot recurse.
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
    // The start delay is loaded again on each restart, and Advance uses it up before playback time
    // moves.
    delayLeft_ = m_StartDelay;
    emitCarry_ = 0.0f;
    state_ = State::Playing;
}

void ParticleSystem::PlayNow() {
    // If the object has just become active with play-on-awake set, this already starts the system,
    // and the checks below then find it playing and leave it alone.
    SyncActivation();
    if (!ActiveInScene(this)) return;
    // Resuming from a pause keeps the time, remaining delay and emission carry; only a stopped
    // system starts over.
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

void ParticleSystem::ClearNow() { particles_.clear(); }

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem* ps) { ps->PlayNow(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    ForSelfAndChildren(withChildren, [stopBehavior](ParticleSystem* ps) {
        // Syncing first uses up a pending activation. Otherwise the next query would notice it and
        // restart a play-on-awake system that was just stopped.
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
    // A pending activation has to be handled before the particles are added, as its ClearNow would
    // wipe them out later.
    SyncActivation();
    if (count > 0) AddParticles(count);
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
    // The 0.001 floor guarantees that the loop below makes progress even if the fixed step is
    // zero. Without fixed steps, the whole of t is taken in one Advance.
    const float step = fixedTimeStep ? std::max(Time::fixedDeltaTime(), 0.001f) : t;
    ForSelfAndChildren(withChildren, [&](ParticleSystem* ps) {
        ps->SyncActivation();
        if (!ActiveInScene(ps)) return;
        if (restart) {
            ps->ClearNow();
            ps->RestartNow();
        } else if (ps->state_ != State::Playing) {
            if (ps->state_ == State::Stopped) ps->RestartNow();
            // Advance ignores a paused system, so the state must be Playing while the time is fed
            // in. A paused system carries on from where it was; a stopped one has been restarted
            // just above.
            ps->state_ = State::Playing;
        }
        float left = std::max(t, 0.0f);
        while (left > 0.0f) {
            // The last step is shortened to what remains: 0.05 seconds with a step of 0.02 runs as
            // 0.02, 0.02 and about 0.01.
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
        // A paused system counts as alive even with no particles, since it can still resume.
        return ps->state_ != State::Stopped || !ps->particles_.empty();
    };
    if (!withChildren || gameObject() == nullptr) return alive(this);
    // Asked of every live effect every frame: a walk, not a list.
    bool any = false;
    // Once one system is found alive, the short circuit skips the check, and with it the sync, for
    // the rest of the walk.
    gameObject()->ForEachComponentInChildren<ParticleSystem>(
        [&](const ParticleSystem* ps) { any = any || alive(ps); }, true);
    return any;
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
    return static_cast<int32_t>(particles_.size());
}

void ParticleSystem::SetTime(float seconds) {
    time_ = std::clamp(seconds, 0.0f, m_Duration);
    // Recomputed in both directions: moving a non-looping system back from its end lets it emit
    // again, and moving it to the end finishes emission. Bursts that are jumped over do not fire.
    finishedEmitting_ = !m_Loop && time_ >= m_Duration;
}

void ParticleSystem::AddParticles(int32_t count) {
    // With a cap of 1000 and 990 alive, a request for 25 adds 10. Room turns negative when the cap
    // has been lowered below the live count, and then nothing is added.
    const int32_t room = m_MaxParticles - static_cast<int32_t>(particles_.size());
    const int32_t n = std::min(count, room);
    if (n <= 0) return;
    Particle p;
    p.velocity = Vector3(0.0f, m_StartSpeed, 0.0f);
    // World-space particles take the system's position and rotation at birth and do not follow it
    // afterwards. In the other spaces the velocity stays along the local up axis.
    if (m_SimulationSpace == ParticleSystemSimulationSpace::World && gameObject() != nullptr) {
        p.position = transform()->position();
        p.velocity = transform()->rotation() * p.velocity;
    }
    p.startLifetime = m_StartLifetime;
    p.remainingLifetime = m_StartLifetime;
    p.startSize = m_StartSize;
    p.startColor = m_StartColor;
    // New particles go at the end, which keeps the list oldest first.
    particles_.insert(particles_.end(), static_cast<size_t>(n), p);
}

int32_t ParticleSystem::GetParticles(Particle* out, int32_t size) const {
    SyncActivation();
    // A negative size is raised to zero so that the upper limit of the clamp never falls below the
    // lower one.
    const int32_t n = std::clamp(static_cast<int32_t>(particles_.size()), 0, std::max(size, 0));
    if (out != nullptr) std::copy_n(particles_.begin(), n, out);
    return out != nullptr ? n : 0;
}

void ParticleSystem::SetParticles(const Particle* in, int32_t size) {
    SyncActivation();
    particles_.clear();
    if (in == nullptr) return;
    // The cap limits the entries read, not those kept: with a cap of 3 and one expired particle
    // among the first three, two survive even if more follow.
    for (int32_t i = 0; i < std::min(size, m_MaxParticles); ++i)
        if (in[i].remainingLifetime > 0.0f) particles_.push_back(in[i]);
}

Sprite* ParticleSystem::TextureSheetAnimationModule::GetSprite(int32_t index) const {
    if (index < 0 || index >= spriteCount()) return nullptr;
    return ps_->m_Sprites[static_cast<size_t>(index)].get();
}

void ParticleSystem::TextureSheetAnimationModule::RemoveSprite(int32_t index) {
    if (index < 0 || index >= spriteCount()) return;
    // Later sprites move down one index, so a caller removing several should go from the highest
    // index to the lowest.
    ps_->m_Sprites.erase(ps_->m_Sprites.begin() + index);
}

int32_t ParticleSystem::TextureSheetFrame(const Particle& p) const {
    if (!m_TextureSheetEnabled) return 0;
    const int32_t frames = m_TextureSheetMode == ParticleSystemAnimationMode::Sprites
                               ? static_cast<int32_t>(m_Sprites.size())
                               : std::max(m_NumTilesX, 1) * std::max(m_NumTilesY, 1);
    if (frames <= 0 || p.startLifetime <= 0.0f) return 0;
    // Share of the lifetime already spent, from 0 at birth to 1 at death; the clamp covers
    // particles whose remaining time exceeds their start lifetime.
    const float life = std::clamp(1.0f - p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
    const auto frame =
        static_cast<int32_t>(std::floor(life * static_cast<float>(frames * std::max(m_CycleCount, 1))));
    // A 4 by 2 grid with one cycle has 8 frames: at life 0.6, floor(4.8) shows frame 4. At life 1
    // the product is 8, and the remainder brings it back to frame 0 rather than past the end.
    return frame % frames;
}

Rect ParticleSystem::TextureSheetUv(const Particle& p) const {
    if (!m_TextureSheetEnabled) return Rect(0.0f, 0.0f, 1.0f, 1.0f);
    const int32_t frame = TextureSheetFrame(p);
    if (m_TextureSheetMode == ParticleSystemAnimationMode::Sprites) {
        // The frame is 0 for an empty list too, so emptiness must be tested before indexing. A
        // null sprite shows the whole texture.
        if (m_Sprites.empty() || !m_Sprites[static_cast<size_t>(frame)]) return Rect(0.0f, 0.0f, 1.0f, 1.0f);
        const Sprite& sprite = *m_Sprites[static_cast<size_t>(frame)];
        const Texture* tex = sprite.texture();
        if (tex == nullptr || tex->width() <= 0 || tex->height() <= 0) return Rect(0.0f, 0.0f, 1.0f, 1.0f);
        const auto w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
        const Rect r = sprite.rect();
        // The sprite's rectangle is divided by the texture's size to give texture coordinates.
        return Rect(r.x / w, r.y / h, r.width / w, r.height / h);
    }
    const int32_t tx = std::max(m_NumTilesX, 1), ty = std::max(m_NumTilesY, 1);
    const float w = 1.0f / static_cast<float>(tx), h = 1.0f / static_cast<float>(ty);
    // In a 4 by 2 grid, frame 5 is column 1, row 1, which gives the area x 0.25, y 0, width 0.25,
    // height 0.5.
    const int32_t column = frame % tx, row = frame / tx;
    // Rows count down from the top of the texture, where v is 1.
    return Rect(static_cast<float>(column) * w, 1.0f - static_cast<float>(row + 1) * h, w, h);
}

void ParticleSystem::EmitSpan(float from, float to, float span) {
    // Bursts fire as playback enters [from, to); the rate gives births in proportion to the time simulated
    // (passed in, as to - from would carry rounding into the count).
    for (const ParticleSystemBurst& b : m_Bursts)
        if (b.time >= from && b.time < to && b.count > 0) AddParticles(b.count);
    // Fractions of a particle carry over between steps. At 10 per second and steps of 0.016, each
    // step adds 0.16; the seventh reaches 1.12, so one particle is born and 0.12 stays.
    emitCarry_ += m_RateOverTime * span;
    const auto n = static_cast<int32_t>(std::floor(emitCarry_));
    if (n > 0) {
        // The carry is reduced by the full count even if the cap turns some births away, so they
        // are not made up later.
        emitCarry_ -= static_cast<float>(n);
        AddParticles(n);
    }
}

void ParticleSystem::Advance(float dt) {
    if (dt <= 0.0f || state_ == State::Paused) return;
    // Particles age and fly whatever the state: a stopped system's particles die out.
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    // Aging comes before emission, so particles born in this step start with their full lifetime
    // at their birth position.
    if (state_ != State::Playing) return;

    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        // Only the time beyond the delay counts as playback: with 0.5 left and a step of 0.7, the
        // system plays for 0.2.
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
        // With a duration of 5, time 4.5 and a step of 1, this emits for 4.5 to 5, then the call
        // after the loop emits for 0 to 0.5. The pass limit bounds the work of a huge step.
        while (t >= duration && passes < 1000) {
            if (m_EmissionEnabled) EmitSpan(from, duration, duration - from);
            left -= duration - from;
            t -= duration;
            from = 0.0f;
            ++passes;
        }
        // Reached only when the pass limit was hit. The remaining passes are folded away, so their
        // bursts do not fire, but their time is still in left and counts for the rate.
        if (t >= duration) t = std::fmod(t, duration);
        if (m_EmissionEnabled) EmitSpan(from, t, std::max(left, 0.0f));
        time_ = t;
    } else {
        // Playback stops at the duration, and so does the rate: from 4.8 with a duration of 5, a
        // step of 0.5 emits for 0.2 only.
        const float end = std::min(t, duration);
        if (m_EmissionEnabled && !finishedEmitting_)
            EmitSpan(time_, end, t >= duration ? duration - time_ : dt);
        // A burst sitting exactly at the end still fires as playback reaches it.
        if (m_EmissionEnabled && !finishedEmitting_ && t >= duration)
            for (const ParticleSystemBurst& b : m_Bursts)
                if (b.time == duration && b.count > 0) AddParticles(b.count);
        time_ = end;
        if (t >= duration) finishedEmitting_ = true;
        // Emission being over is not enough to stop; later steps come back here until the last
        // particle has died.
        if (finishedEmitting_ && particles_.empty()) state_ = State::Stopped;
    }
}

void ParticleSystem::StepFrame() {
    SyncActivation();
    if (!ActiveInScene(this)) return;
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr) return;
    const float dt =
        (m_UseUnscaledTime ? e->time().unscaledDeltaTime : e->time().deltaTime) * m_SimulationSpeed;
    // A simulation speed of zero gives a zero step, which Advance ignores, so the system freezes
    // while still reporting that it plays.
    Advance(dt);
}

}  // namespace engine

namespace engine {

namespace {
// Appends one quad (bottom left, top left, top right, bottom right) with triangles (0,1,2), (2,3,0).
void AppendQuad(std::vector<Vector3>& v, std::vector<Vector2>& uv, std::vector<Color>& c,
                std::vector<int32_t>& t, const Matrix4x4& m, float x0, float y0, float x1, float y1, float z,
                const Rect& uvRect, const Color& color) {
    // Taken before the corners are added, so the indices point at this quad: the second quad has
    // base 4 and uses 4, 5, 6, 6, 7, 4.
    const auto base = static_cast<int32_t>(v.size());
    for (const Vector3& corner :
         {Vector3(x0, y0, z), Vector3(x0, y1, z), Vector3(x1, y1, z), Vector3(x1, y0, z)})
        v.push_back(m.MultiplyPoint3x4(corner));
    uv.insert(uv.end(), {{uvRect.x, uvRect.y},
                         {uvRect.x, uvRect.y + uvRect.height},
                         {uvRect.x + uvRect.width, uvRect.y + uvRect.height},
                         {uvRect.x + uvRect.width, uvRect.y}});
    c.insert(c.end(), 4, color);
    t.insert(t.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

// Gathers the arrays of all quads so that the mesh is filled once, with a single bounds
// calculation. MoveInto empties the parts, so it is meant for one use.
struct MeshParts {
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<Color> c;
    std::vector<int32_t> t;
    void MoveInto(Mesh& mesh) {
        // Vertices must come first, as SetTriangles refuses indices beyond the mesh's current
        // vertex count.
        mesh.SetVertices(std::move(v));
        mesh.SetUv(std::move(uv));
        mesh.SetColors(std::move(c));
        mesh.SetTriangles(std::move(t));
    }
};
}  // namespace

Matrix4x4 ParticleSystem::BakeMatrix(bool useTransform) const {
    if (!useTransform || gameObject() == nullptr || m_SimulationSpace == ParticleSystemSimulationSpace::World)
        return Matrix4x4::identity();
    // Translation is left at zero, so a baked local system stays relative to its own origin and
    // the caller places the mesh.
    return Matrix4x4::TRS(Vector3::zero(), transform()->rotation(), transform()->lossyScale());
}

void ParticleSystem::BakeMesh(Mesh& mesh, bool useTransform) const {
    mesh.Clear();
    // particleCount also syncs activation, so a system that has just been deactivated is cleared
    // before its particles are read.
    if (particleCount() <= 0) return;
    const Matrix4x4 m = BakeMatrix(useTransform);
    MeshParts parts;
    for (const Particle& p : particles_) {
        const float h = p.startSize * 0.5f;
        AppendQuad(parts.v, parts.uv, parts.c, parts.t, m, p.position.x - h, p.position.y - h,
                   p.position.x + h, p.position.y + h, p.position.z, TextureSheetUv(p), p.startColor);
    }
    parts.MoveInto(mesh);
}

void ParticleSystem::BakeTrailMesh(Mesh& mesh, bool useTransform) const {
    mesh.Clear();
    if (!m_TrailsEnabled || particleCount() <= 0) return;
    const Matrix4x4 m = BakeMatrix(useTransform);
    MeshParts parts;
    for (const Particle& p : particles_) {
        // A trail reaches back to where its particle was born.
        const float w = p.startSize * 0.25f;
        // Steps back along the velocity by the particle's age: at height 10 with an upward speed
        // of 5 and an age of 2 seconds, it was born at height 0.
        const Vector3 born = p.position - p.velocity * (p.startLifetime - p.remainingLifetime);
        // Ordering the two heights keeps the quad's corners, and so its winding, the same for
        // particles that move down. The quarter size on each side makes the trail half as wide as
        // the particle.
        AppendQuad(parts.v, parts.uv, parts.c, parts.t, m, p.position.x - w, std::min(born.y, p.position.y),
                   p.position.x + w, std::max(born.y, p.position.y), p.position.z,
                   Rect(0.0f, 0.0f, 1.0f, 1.0f), p.startColor);
    }
    parts.MoveInto(mesh);
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::ParticleSystem)
ENGINE_COMPONENT_DEFINE(engine::ParticleSystemRenderer)
