#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Animation;
class Animator;
class Component;
class Light;
class ParticleSystem;
class TrailRenderer;
class RenderTexture;
struct RenderSettingsState;
struct GraphicsState;

namespace detail {

// Components of one kind that an engine layer steps every frame, in creation order. Entries are handles, so
// a destroyed component simply drops out at the next walk.
template <class T>
class ComponentList {
public:
    void Add(T* c) { items_.emplace_back(c); }
    // Components added while the walk runs wait for the next walk.
    template <class F>
    void ForEach(F&& fn) {
        const size_t n = items_.size();
        for (size_t i = 0; i < n; ++i)
            if (T* c = items_[i].get()) fn(c);
        std::erase_if(items_, [](const Ptr<T>& p) { return p.get() == nullptr; });
    }
    size_t size() const { return items_.size(); }

private:
    std::vector<Ptr<T>> items_;
};

// The rendering side of one engine: the components it steps and the scene-wide render state. Made on first
// use (Engine::Extension) and gone with the engine, so every test starts from the defaults.
//
// Frame hooks: legacy animations and animators advance in Phase::Animation (events and after-apply callbacks
// included); particle systems and trails advance in Phase::LateUpdate, after all movement of the frame.
struct RenderWorld {
    RenderWorld();
    ~RenderWorld();
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    // The current engine's world, or nullptr without an engine.
    static RenderWorld* Current();

    ComponentList<ParticleSystem> particles;
    ComponentList<Animation> animations;
    // What the frame's animation step wrote, kept from frame to frame.
    std::vector<Component*> animationWritten;
    ComponentList<Animator> animators;
    ComponentList<TrailRenderer> trails;
    ComponentList<Light> lights;
    std::unique_ptr<RenderSettingsState> settings;
    std::unique_ptr<GraphicsState> graphics;

    // Runs the animation step once (what the Animation hook does).
    void StepAnimation();
    void StepParticlesAndTrails();
};

// Registers a component with the current engine's world (no engine: nothing to step it).
template <class T, class Member>
void RegisterWithWorld(T* c, Member member) {
    if (RenderWorld* w = RenderWorld::Current()) (w->*member).Add(c);
}

// After-apply callbacks go once per component per step, in the order the components were written.
void NotifyAnimationApplied(std::vector<Component*>& written);

}  // namespace detail
}  // namespace engine
