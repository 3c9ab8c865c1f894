/*
 * Owns one engine's render state and drives its per-frame render steps. The constructor hooks two
 * phases: Animation advances the clips and animators and then notifies the scripts they wrote to,
 * and LateUpdate steps particles and then trails. CurrentRenderSettings and CurrentGraphics choose
 * between the engine's state and the static fallbacks, and the static render classes go through
 * them.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/ScratchLists.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderState.h"
#include "engine/render/TrailRenderer.h"

namespace engine::detail {

namespace {
// Late in the LateUpdate phase, so that particles and trails see the frame's final positions.
constexpr int kParticleHookOrder = 100;

RenderSettingsState& FallbackSettings() {
    static RenderSettingsState s;
    return s;
}
GraphicsState& FallbackGraphics() {
    static GraphicsState g;
    return g;
}
}  // namespace

RenderWorld::RenderWorld()
    : settings(std::make_unique<RenderSettingsState>()), graphics(std::make_unique<GraphicsState>()) {
    // The hooks capture this, so the world must stay at the same address for as long as the engine
    // can run them.
    Engine& e = Engine::Current();
    e.AddPhaseHook(Engine::Phase::Animation, [this] { StepAnimation(); });
    e.AddPhaseHook(
        Engine::Phase::LateUpdate, [this] { StepParticlesAndTrails(); }, kParticleHookOrder);
}

RenderWorld::~RenderWorld() = default;

RenderWorld* RenderWorld::Current() {
    Engine* e = Engine::CurrentOrNull();
    // During teardown the answer is null as well, so Extension is not asked for a world then and
    // settings calls land in the fallback set.
    if (e == nullptr || e->tearingDown()) return nullptr;
    return &e->Extension<RenderWorld>();
}

void RenderWorld::StepAnimation() {
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr) return;
    const float dt = e->time().deltaTime;
    std::vector<Component*>& written = animationWritten;
    // The list is a member reused each frame; clearing it keeps its capacity.
    written.clear();
    animations.ForEach([&](Animation* a) { a->Advance(dt, &written); });
    // Animators run after the animations and share their list, so a component written by both is
    // still notified once.
    animators.ForEach([&](Animator* a) { a->StepFrame(written); });
    NotifyAnimationApplied(written);
}

void RenderWorld::StepParticlesAndTrails() {
    particles.ForEach([](ParticleSystem* ps) { ps->StepFrame(); });
    trails.ForEach([](TrailRenderer* t) { t->StepFrame(); });
}

void NotifyAnimationApplied(std::vector<Component*>& written) {
    if (written.empty()) return;
    // Several curves may drive one component: it hears about the step once, in first-written order.
    static ScratchLists<Ptr<MonoBehaviour>> lists;
    auto lease = lists.Take();
    std::vector<Ptr<MonoBehaviour>>& targets = *lease;
    for (Component* c : written) {
        auto* mb = dynamic_cast<MonoBehaviour*>(c);
        if (mb == nullptr) continue;
        // Compares raw pointers: a written list of A, B, A gives the targets A, B.
        if (std::none_of(targets.begin(), targets.end(),
                         [&](const Ptr<MonoBehaviour>& p) { return p.Raw() == mb; }))
            targets.emplace_back(mb);
    }
    // Emptied before the callbacks run; from here on only the Ptr handles in targets are used, and
    // get() is checked just before each call because an earlier callback may have affected a later
    // target.
    written.clear();
    for (auto& p : targets)
        if (MonoBehaviour* mb = p.get()) mb->OnDidApplyAnimationProperties();
}

RenderSettingsState& CurrentRenderSettings() {
    RenderWorld* w = RenderWorld::Current();
    return w != nullptr ? *w->settings : FallbackSettings();
}

GraphicsState& CurrentGraphics() {
    RenderWorld* w = RenderWorld::Current();
    return w != nullptr ? *w->graphics : FallbackGraphics();
}

}  // namespace engine::detail
