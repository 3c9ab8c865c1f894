#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };
// How the system's transform scale applies: the whole hierarchy's, its own only, or the shape only.
enum class ParticleSystemScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
BOOST_DESCRIBE_ENUM(ParticleSystemSimulationSpace, Local, World, Custom)
BOOST_DESCRIBE_ENUM(ParticleSystemScalingMode, Hierarchy, Local, Shape)
// Particles emitted at once when playback passes `time` (every pass of a looping system).
struct ParticleSystemBurst {
    float time = 0.0f;
    int32_t count = 0;
};
BOOST_DESCRIBE_STRUCT(ParticleSystemBurst, (), (time, count))
// Where the texture-sheet animation takes its frames: the tiles of a grid over the texture, or a list of
// sprites.
enum class ParticleSystemAnimationMode { Grid = 0, Sprites = 1 };
BOOST_DESCRIBE_ENUM(ParticleSystemAnimationMode, Grid, Sprites)

enum class ParticleSystemRenderMode {
    Billboard = 0,
    Stretch = 1,
    HorizontalBillboard = 2,
    VerticalBillboard = 3,
    Mesh = 4,
    None = 5,
};
BOOST_DESCRIBE_ENUM(ParticleSystemRenderMode, Billboard, Stretch, HorizontalBillboard, VerticalBillboard,
                    Mesh, None)

// A particle emitter. Headless it keeps the playback state and a simple particle model: the emission rate
// gives birth to particles that live `startLifetime` seconds (scaled time times `simulationSpeed`, or
// unscaled time with `useUnscaledTime`), capped at `maxParticles`. Playback advances once per frame after the
// frame's movement (Engine::Phase::LateUpdate). Each particle is born at the system's origin (in the
// simulation space: the local origin, or the system's world position) and flies along the system's up
// axis at the start speed.
//
// States: stopped (nothing emitted; particles from before may still live), playing (time runs; emission while
// the emission module is on and, for a system that does not loop, until `duration`), paused (nothing moves).
// A system that does not loop stops by itself once its duration is over and its last particle has died.
// Becoming active in the hierarchy plays a `playOnAwake` system from the start; becoming inactive stops and
// clears it.
class ParticleSystem : public Component {
    ENGINE_COMPONENT_DECLARED(ParticleSystem)
public:
    ParticleSystem();

    // The main settings, read and written through the system (as the engine's module structs are).
    class MainModule {
    public:
        explicit MainModule(ParticleSystem* ps) : ps_(ps) {}
        float duration() const { return ps_->m_Duration; }
        // Refused with a warning while the system plays, as the engine does.
        void SetDuration(float seconds);
        bool loop() const { return ps_->m_Loop; }
        void SetLoop(bool v) { ps_->m_Loop = v; }
        bool playOnAwake() const { return ps_->m_PlayOnAwake; }
        void SetPlayOnAwake(bool v) { ps_->m_PlayOnAwake = v; }
        float simulationSpeed() const { return ps_->m_SimulationSpeed; }
        void SetSimulationSpeed(float v) { ps_->m_SimulationSpeed = v; }
        Color startColor() const { return ps_->m_StartColor; }
        void SetStartColor(const Color& c) { ps_->m_StartColor = c; }
        float startLifetime() const { return ps_->m_StartLifetime; }
        void SetStartLifetime(float v) { ps_->m_StartLifetime = v; }
        float startSpeed() const { return ps_->m_StartSpeed; }
        void SetStartSpeed(float v) { ps_->m_StartSpeed = v; }
        float startSize() const { return ps_->m_StartSize; }
        void SetStartSize(float v) { ps_->m_StartSize = v; }
        float startDelay() const { return ps_->m_StartDelay; }
        void SetStartDelay(float v) { ps_->m_StartDelay = v; }
        int32_t maxParticles() const { return ps_->m_MaxParticles; }
        void SetMaxParticles(int32_t v) { ps_->m_MaxParticles = v < 0 ? 0 : v; }
        bool useUnscaledTime() const { return ps_->m_UseUnscaledTime; }
        void SetUseUnscaledTime(bool v) { ps_->m_UseUnscaledTime = v; }
        ParticleSystemSimulationSpace simulationSpace() const { return ps_->m_SimulationSpace; }
        void SetSimulationSpace(ParticleSystemSimulationSpace s) { ps_->m_SimulationSpace = s; }
        ParticleSystemScalingMode scalingMode() const { return ps_->m_ScalingMode; }
        void SetScalingMode(ParticleSystemScalingMode m) { ps_->m_ScalingMode = m; }

    private:
        ParticleSystem* ps_;
    };

    class EmissionModule {
    public:
        explicit EmissionModule(ParticleSystem* ps) : ps_(ps) {}
        bool enabled() const { return ps_->m_EmissionEnabled; }
        void SetEnabled(bool v) { ps_->m_EmissionEnabled = v; }
        float rateOverTime() const { return ps_->m_RateOverTime; }
        void SetRateOverTime(float perSecond) { ps_->m_RateOverTime = perSecond < 0.0f ? 0.0f : perSecond; }
        float rateOverTimeMultiplier() const { return ps_->m_RateOverTime; }
        void SetRateOverTimeMultiplier(float v) { SetRateOverTime(v); }
        int32_t burstCount() const { return static_cast<int32_t>(ps_->m_Bursts.size()); }
        const std::vector<ParticleSystemBurst>& GetBursts() const { return ps_->m_Bursts; }
        void SetBursts(std::vector<ParticleSystemBurst> bursts) { ps_->m_Bursts = std::move(bursts); }
        void AddBurst(float time, int32_t count) { ps_->m_Bursts.push_back({time, count}); }

    private:
        ParticleSystem* ps_;
    };

    // Frames over each particle's life: `cycleCount` runs through the grid's tiles (left to right, top row
    // first) or through the sprites.
    class TextureSheetAnimationModule {
    public:
        explicit TextureSheetAnimationModule(ParticleSystem* ps) : ps_(ps) {}
        bool enabled() const { return ps_->m_TextureSheetEnabled; }
        void SetEnabled(bool v) { ps_->m_TextureSheetEnabled = v; }
        ParticleSystemAnimationMode mode() const { return ps_->m_TextureSheetMode; }
        void SetMode(ParticleSystemAnimationMode m) { ps_->m_TextureSheetMode = m; }
        int32_t numTilesX() const { return ps_->m_NumTilesX; }
        void SetNumTilesX(int32_t n) { ps_->m_NumTilesX = n < 1 ? 1 : n; }
        int32_t numTilesY() const { return ps_->m_NumTilesY; }
        void SetNumTilesY(int32_t n) { ps_->m_NumTilesY = n < 1 ? 1 : n; }
        int32_t cycleCount() const { return ps_->m_CycleCount; }
        void SetCycleCount(int32_t n) { ps_->m_CycleCount = n < 1 ? 1 : n; }
        int32_t spriteCount() const { return static_cast<int32_t>(ps_->m_Sprites.size()); }
        // nullptr outside the list.
        Sprite* GetSprite(int32_t index) const;
        void AddSprite(std::shared_ptr<Sprite> sprite) { ps_->m_Sprites.push_back(std::move(sprite)); }
        void RemoveSprite(int32_t index);

    private:
        ParticleSystem* ps_;
    };

    // One live particle as the system keeps it; `position` and `velocity` are in the simulation space.
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float startLifetime = 0.0f;
        float remainingLifetime = 0.0f;
        float startSize = 1.0f;
        Color startColor = Color::white();
    };

    MainModule main() { return MainModule(this); }
    EmissionModule emission() { return EmissionModule(this); }
    TextureSheetAnimationModule textureSheetAnimation() { return TextureSheetAnimationModule(this); }

    // Copies up to `size` live particles (oldest first) into `out`; answers how many were copied.
    int32_t GetParticles(Particle* out, int32_t size) const;
    // Replaces the live particles with the first `size` of `in`: those beyond are gone, and a particle
    // whose remaining lifetime is not above zero dies.
    void SetParticles(const Particle* in, int32_t size);
    // The frame a particle shows by the texture-sheet animation (0 with the module off), and the texture
    // area of that frame in texture coordinates (the whole texture with the module off).
    int32_t TextureSheetFrame(const Particle& p) const;
    Rect TextureSheetUv(const Particle& p) const;

    // With children, the call reaches every particle system below this one too (inactive ones included;
    // those do not start playing).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once (also while stopped).
    void Emit(int32_t count);
    // Fast-forwards by `t` seconds of simulation; the system is left paused, as the engine leaves it.
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
    // Whether the system (or one below it) still has particles or will make more.
    bool IsAlive(bool withChildren = true) const;

    bool isPlaying() const;
    bool isPaused() const;
    bool isStopped() const;
    bool isEmitting() const;
    // Playback time in seconds within the current pass of the duration.
    float time() const { return time_; }
    void SetTime(float seconds);
    int32_t particleCount() const;
    // The system's own duration (main module).
    float duration() const { return m_Duration; }
    bool loop() const { return m_Loop; }
    // Total simulated seconds since the last play from the start (not wrapped by the duration).
    float totalTime() const { return totalTime_; }

    // The live particles as geometry: one quad of its start size per particle, centred on its position,
    // tinted with its start colour and textured with its texture-sheet frame. With `useTransform` the
    // system's world rotation and scale turn a locally simulated system's quads (a world-simulated system
    // is in world space already). The mesh is cleared first; no particles leave it empty.
    void BakeMesh(Mesh& mesh, bool useTransform = false) const;
    // The trails of the live particles, one quad each from where the particle was born to where it is,
    // when trails are on; else empty.
    void BakeTrailMesh(Mesh& mesh, bool useTransform = false) const;
    bool trailsEnabled() const { return m_TrailsEnabled; }
    void SetTrailsEnabled(bool on) { m_TrailsEnabled = on; }

    // Designer fields.
    float m_Duration = 5.0f;
    bool m_Loop = true;
    bool m_PlayOnAwake = true;
    float m_SimulationSpeed = 1.0f;
    Color m_StartColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_StartLifetime = 5.0f;
    float m_StartSpeed = 5.0f;
    float m_StartSize = 1.0f;
    float m_StartDelay = 0.0f;
    int32_t m_MaxParticles = 1000;
    bool m_UseUnscaledTime = false;
    ParticleSystemSimulationSpace m_SimulationSpace = ParticleSystemSimulationSpace::Local;
    ParticleSystemScalingMode m_ScalingMode = ParticleSystemScalingMode::Local;
    bool m_EmissionEnabled = true;
    float m_RateOverTime = 10.0f;
    std::vector<ParticleSystemBurst> m_Bursts;
    bool m_TrailsEnabled = false;
    bool m_TextureSheetEnabled = false;
    ParticleSystemAnimationMode m_TextureSheetMode = ParticleSystemAnimationMode::Grid;
    int32_t m_NumTilesX = 1;
    int32_t m_NumTilesY = 1;
    int32_t m_CycleCount = 1;
    std::vector<std::shared_ptr<Sprite>> m_Sprites;

    BOOST_DESCRIBE_CLASS(ParticleSystem, (Component),
                         (m_Duration, m_Loop, m_PlayOnAwake, m_SimulationSpeed, m_StartColor, m_StartLifetime,
                          m_StartSpeed, m_StartSize, m_StartDelay, m_MaxParticles, m_UseUnscaledTime,
                          m_SimulationSpace, m_ScalingMode, m_EmissionEnabled, m_RateOverTime, m_Bursts,
                          m_TrailsEnabled, m_TextureSheetEnabled, m_TextureSheetMode, m_NumTilesX,
                          m_NumTilesY, m_CycleCount, m_Sprites),
                         (), ())

private:
    friend struct detail::RenderWorld;
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& fn);
    // Plays, stops and clears on activation changes (a component has no enable callbacks of its own).
    void SyncActivation() const;
    void Advance(float dt);
    void EmitSpan(float from, float to, float span);
    void RestartNow();
    void StepFrame();
    void AddParticles(int32_t count);
    // The matrix a bake places the particles' quads by.
    Matrix4x4 BakeMatrix(bool useTransform) const;
    void StopNow(ParticleSystemStopBehavior behavior);
    void ClearNow();
    void PlayNow();

    mutable State state_ = State::Stopped;
    mutable bool seenActive_ = false;
    bool finishedEmitting_ = false;  // a system that does not loop ran past its duration
    float time_ = 0.0f;
    float totalTime_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::vector<Particle> particles_;  // oldest first
};

// Draws a particle system's particles; switched on and off by pooled objects.
class ParticleSystemRenderer : public Renderer {
    ENGINE_COMPONENT_DECLARED(ParticleSystemRenderer)
public:
    ParticleSystemRenderMode renderMode() const { return m_RenderMode; }
    void SetRenderMode(ParticleSystemRenderMode m) { m_RenderMode = m; }
    float sortingFudge() const { return m_SortingFudge; }
    void SetSortingFudge(float v) { m_SortingFudge = v; }
    float maxParticleSize() const { return m_MaxParticleSize; }
    void SetMaxParticleSize(float v) { m_MaxParticleSize = v; }

    // The material the trails are drawn with.
    Material* trailMaterial() const { return m_TrailMaterial.get(); }
    const std::shared_ptr<Material>& trailMaterialShared() const { return m_TrailMaterial; }
    void SetTrailMaterial(std::shared_ptr<Material> m) { m_TrailMaterial = std::move(m); }

    ParticleSystemRenderMode m_RenderMode = ParticleSystemRenderMode::Billboard;
    float m_SortingFudge = 0.0f;
    float m_MaxParticleSize = 0.5f;
    std::shared_ptr<Material> m_TrailMaterial;

    BOOST_DESCRIBE_CLASS(ParticleSystemRenderer, (Renderer),
                         (m_RenderMode, m_SortingFudge, m_MaxParticleSize, m_TrailMaterial), (), ())
};

}  // namespace engine
