/*
 * Drives a world of game objects one frame at a time: Step advances the clock, then runs finished
 * loads, starts, fixed steps, updates, hooks and routines in a set order, and carries out deferred
 * destruction last. Callbacks may create, switch or destroy objects in the middle of a pass, so
 * the code works on moved-out batches, counts taken up front and Ptr handles that read null once
 * their target is destroyed. Destroying marks an object first; its memory waits in graveyard_
 * until the end of Step. RefreshActivation runs Awake and OnEnable and queues behaviours for
 * RunStarts, and the update passes skip a behaviour until its Start has been called.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RunScope.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Engines form a stack through previous_: a new one puts itself here and its destructor puts the
// former one back, so nested engines must be destroyed in reverse order of creation.
Engine* g_current = nullptr;

// Keeps an exception from one callback from ending the whole pass: it is logged against the
// component and the next one still gets its turn.
template <class F>
void Guarded(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        Debug::LogException(ex, c);
    } catch (...) {
        Debug::LogError(std::string("unknown exception in ") + what + " of '" + c->name() + "'", c);
    }
}

// Lists a parent before its children: a root with children A and B, where A has a child C, gives
// root, A, C, B. The destroy callbacks run in this order.
void PreOrder(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) PreOrder(child->gameObject(), out);
}
}  // namespace

// previous_ is set in the initializer list, before the body overwrites g_current.
Engine::Engine() : previous_(g_current) {
    g_current = this;
    // The error arrives as an exception_ptr, so it has to be rethrown here before its message can
    // be read.
    routines_.SetErrorHandler([](const std::string& owner, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            Debug::LogError("Routine on " + owner + " failed: " + ex.what());
        } catch (...) {
            Debug::LogError("Routine on " + owner + " failed");
        }
    });
    ComponentTypes::RegisterCoreTypes();
    // The first scene starts out loaded, because RefreshActivation keeps objects of an unloaded
    // scene inactive.
    activeScene_ = CreateSceneData("Untitled", true);
}

Engine::~Engine() {
    // Set before any callback runs, so that unloading the active scene during teardown does not
    // create a replacement for it.
    tearingDown_ = true;
    routines_.StopEverything();
    // Scene objects go first (with their callbacks), then templates; objects made meanwhile go too.
    for (int pass = 0; pass < 8; ++pass) {
        // Roots are gathered anew in each pass, since callbacks of the last one may have made
        // objects. The limit of 8 passes ends the loop even if callbacks keep making more. Roots
        // are enough because DestroyGameObjectNow takes the descendants along.
        std::vector<GameObject*> roots;
        for (auto& o : objects_)
            if (o && !o->IsDestroyed() && o->transform()->parent() == nullptr && !o->isTemplate())
                roots.push_back(o.get());
        for (auto& o : objects_)
            if (o && !o->IsDestroyed() && o->transform()->parent() == nullptr && o->isTemplate())
                roots.push_back(o.get());
        if (roots.empty()) break;
        // Destroying one root can run a callback that destroys another; through a handle the
        // second one reads null and is skipped.
        std::vector<Ptr<GameObject>> handles(roots.begin(), roots.end());
        for (auto& h : handles)
            if (GameObject* go = h.get()) DestroyGameObjectNow(go);
        routines_.StopEverything();
    }
    graveyard_.clear();
    objects_.clear();
    // Hooks go before the extensions, so a function that refers to an extension is gone before the
    // extension is.
    hooks_.clear();
    // This drops only one of two references to each extension. extensionOrder_ holds the other, so
    // the pops decide the order: extensions made as A, B, C are destroyed as C, B, A.
    extensions_.clear();
    while (!extensionOrder_.empty()) extensionOrder_.pop_back();
    // The run ends with the last engine; an engine made inside another (a tool's scratch world) leaves
    // the outer run's state alone. The run's seed goes with it: a second engine starts unseeded.
    if (previous_ == nullptr) {
        RunScope::Clear();
        Random::EndRun();
    }
    g_current = previous_;
}

Engine& Engine::Current() {
    if (g_current == nullptr) throw InvalidOperationException("No engine is running.");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

// An empty function still gets an id and an entry, but RunHooks passes over it.
int Engine::AddPhaseHook(Phase phase, std::function<void()> hook, int order) {
    int id = nextHook_++;
    Hook h{id, phase, order, hook ? std::make_shared<const std::function<void()>>(std::move(hook)) : nullptr};
    // upper_bound puts the new hook behind those of equal phase and order, which keeps the order
    // of adding. With orders 0, 0, 5 in a phase, another 0 goes in third.
    auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), h, [](const Hook& a, const Hook& b) {
        if (a.phase != b.phase) return static_cast<int>(a.phase) < static_cast<int>(b.phase);
        return a.order < b.order;
    });
    hooks_.insert(pos, std::move(h));
    return id;
}

// Only the function is dropped. The entry stays, so the indices of a RunHooks loop in progress do
// not shift. An unknown id does nothing.
void Engine::RemovePhaseHook(int id) {
    for (auto& h : hooks_)
        if (h.id == id) h.fn.reset();
}

void Engine::RunHooks(Phase phase) {
    // A hook may add hooks; one inserted before the running one shifts it a place, so the ids that ran
    // are remembered and each hook runs once a phase. The list of them is kept from frame to frame (a
    // hook that steps the engine again gets one of its own).
    std::vector<int> ran = std::move(ranHooks_);
    // The list comes back with the ids of an earlier phase; clearing it keeps its storage.
    ran.clear();
    // The size is read again each round, so a hook added behind the running one still runs in this
    // phase. If hook 7 runs at index 3 and another is inserted at index 2, hook 7 moves to index
    // 4, is met again and is skipped by its id.
    for (size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
        if (std::find(ran.begin(), ran.end(), hooks_[i].id) != ran.end()) continue;
        ran.push_back(hooks_[i].id);
        // Shared, not copied: the hook may remove itself (or others) while it runs.
        std::shared_ptr<const std::function<void()>> fn = hooks_[i].fn;
        try {
            (*fn)();
        } catch (const std::exception& ex) {
            Debug::LogException(ex);
        }
    }
    ranHooks_ = std::move(ran);
}

void Engine::Step(float dt) {
    // A negative step counts as zero, so time never runs backwards.
    if (dt < 0.0f) dt = 0.0f;
    TimeState& t = time_;
    t.frameCount += 1;
    t.unscaledDeltaTime = dt;
    t.deltaTime = t.CappedDelta(dt);
    // Moves a fifth of the way to the new delta each frame: from 0.020 with a delta of 0.030 it
    // becomes 0.022. The first frame takes the delta itself, so the average does not have to climb
    // from zero.
    t.smoothDeltaTime =
        t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * 0.2f;
    t.time += t.deltaTime;
    // These two clocks take the raw dt, while time_.time takes the capped delta, so they drift
    // apart over a long frame.
    t.unscaledTime += dt;
    t.realtime += dt;
    Clock::Current().OnFrame(dt);
    // The scheduler gets the new times before the first hook or callback of the frame can run.
    routines_.SetClock({t.frameCount, t.time, t.realtime});

    RunHooks(Phase::FrameStart);
    if (!pendingLoads_.empty()) {
        // Moved out first, because a poll may call AddPendingLoad and so grow the list being
        // walked.
        auto loads = std::move(pendingLoads_);
        pendingLoads_.clear();
        std::vector<std::function<bool()>> keep;
        for (auto& poll : loads) {
            // Starts as true so that a poll that throws is logged and dropped instead of being
            // asked again every frame.
            bool done = true;
            try {
                done = poll();
            } catch (const std::exception& ex) {
                Debug::LogException(ex);
            }
            if (!done) keep.push_back(std::move(poll));
        }
        // Loads requested while polling go after the ones still waiting.
        for (auto& p : pendingLoads_) keep.push_back(std::move(p));
        pendingLoads_ = std::move(keep);
    }
    // Starts come before the fixed steps and updates, so a component started here takes part in
    // those passes in the same frame.
    RunStarts();
    RunFixedSteps();
    RunHooks(Phase::PreUpdate);
    RunUpdates();
    RunHooks(Phase::Update);
    routines_.TickAfterUpdate();
    RunHooks(Phase::Animation);
    RunLateUpdates();
    RunHooks(Phase::LateUpdate);
    RunOnGUI();
    RunHooks(Phase::Render);
    routines_.TickEndOfFrame();
    RunHooks(Phase::EndOfFrame);
    // The order matters: ProcessDestroys marks objects, CompactLists drops dead handles and moves
    // destroyed components to the graveyard, and only then is the memory freed. Raw pointers still
    // held by the frame's earlier passes therefore stay valid until here.
    ProcessDestroys();
    CompactLists();
    graveyard_.clear();
}

// A quit request is noticed between frames; the frame that raised it runs to its end.
void Engine::Run(int32_t frames, float dt) {
    for (int32_t i = 0; i < frames && !Application::quitRequested(); ++i) Step(dt);
}

// A behaviour switched off and on before its first Start can be queued twice; the started_ test in
// RunStarts lets only one entry through.
void Engine::ScheduleStart(MonoBehaviour* mb) {
    if (mb != nullptr && !mb->started_) pendingStart_.emplace_back(mb);
}

void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    // Start may enable more components; those wait for the next frame.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& p : batch) {
        MonoBehaviour* mb = p.get();
        if (mb == nullptr || mb->started_ || mb->destroying_) continue;
        if (!mb->isActiveAndEnabled()) continue;  // queued again by its next OnEnable
        // Set before the call, so a Start that throws is not tried again and the behaviour still
        // receives updates.
        mb->started_ = true;
        Guarded(mb, "Start", [&] { mb->Start(); });
    }
}

void Engine::RunFixedSteps() {
    // The frame's time is capped (Time::maximumDeltaTime), so these steps are too: a long frame runs at
    // most about maximumDeltaTime / fixedDeltaTime of them and the game slows down rather than spiral.
    float fixedDt = time_.fixedDeltaTime > 0.0f ? time_.fixedDeltaTime : 0.02f;
    // Runs as many whole steps as fit and carries the rest over: with a step of 0.02, fixedTime 0
    // and time 0.05 it steps to 0.02 and 0.04, leaving 0.01 for later frames. The 1e-9 keeps
    // rounding from putting off a step that is just due. The step must be positive or the loop
    // would not end, hence the fallback above.
    while (time_.fixedTime + fixedDt <= time_.time + 1e-9) {
        time_.fixedTime += fixedDt;
        time_.inFixedTimeStep = true;
        // The count is taken up front, so behaviours registered by a callback are not visited in
        // this pass. Access is by index because registering can reallocate the vector.
        size_t n = fixedUpdates_.size();
        for (size_t i = 0; i < n; ++i) {
            MonoBehaviour* mb = fixedUpdates_[i].get();
            if (mb == nullptr || !mb->started_ || !mb->enabled_ || !mb->gameObject_->activeInHierarchy_)
                continue;
            Guarded(mb, "FixedUpdate", [&] { mb->FixedUpdate(); });
        }
        routines_.TickFixedUpdate();
        RunHooks(Phase::FixedStep);
        time_.inFixedTimeStep = false;
    }
}

// Each entry is tested at its own turn, so an Update that disables or destroys a later behaviour
// takes effect in the same pass.
void Engine::RunUpdates() {
    size_t n = updates_.size();
    for (size_t i = 0; i < n; ++i) {
        MonoBehaviour* mb = updates_[i].get();
        if (mb == nullptr || !mb->started_ || !mb->enabled_ || !mb->gameObject_->activeInHierarchy_) continue;
        Guarded(mb, "Update", [&] { mb->Update(); });
    }
}

// A behaviour created during Update is in the list by now but has not started, so its first
// LateUpdate comes in a later frame.
void Engine::RunLateUpdates() {
    size_t n = lateUpdates_.size();
    for (size_t i = 0; i < n; ++i) {
        MonoBehaviour* mb = lateUpdates_[i].get();
        if (mb == nullptr || !mb->started_ || !mb->enabled_ || !mb->gameObject_->activeInHierarchy_) continue;
        Guarded(mb, "LateUpdate", [&] { mb->LateUpdate(); });
    }
}

void Engine::RunOnGUI() {
    size_t n = onGuis_.size();
    for (size_t i = 0; i < n; ++i) {
        MonoBehaviour* mb = onGuis_[i].get();
        if (mb == nullptr || !mb->started_ || !mb->enabled_ || !mb->gameObject_->activeInHierarchy_) continue;
        Guarded(mb, "OnGUI", [&] { mb->OnGUI(); });
    }
}

// The slot lets DestroyGameObjectNow find the owning pointer without a search; CompactLists
// renumbers it whenever objects move up.
void Engine::RegisterGameObject(std::unique_ptr<GameObject> go) {
    go->registrySlot_ = objects_.size();
    objects_.push_back(std::move(go));
}

// The flags decide which pass lists the behaviour joins, so a pass does not visit those that did
// not ask for it. One that is not a MonoBehaviour is only entered in behaviours_.
void Engine::RegisterBehaviour(Behaviour* b, bool update, bool late, bool fixed, bool gui) {
    if (b == nullptr) return;
    behaviours_.emplace_back(b);
    auto* mb = dynamic_cast<MonoBehaviour*>(b);
    if (mb == nullptr) return;
    if (update) updates_.emplace_back(mb);
    if (late) lateUpdates_.emplace_back(mb);
    if (fixed) fixedUpdates_.emplace_back(mb);
    if (gui) onGuis_.emplace_back(mb);
}

// The delay counts in time_.time, not real time, and a negative one means zero. At time 10 with a
// delay of 2, the object goes at the end of the first frame whose time reaches 12.
void Engine::ScheduleDestroy(Object* obj, float delay) {
    if (!IsAlive(obj)) return;
    obj->destroyPending_ = true;
    pendingDestroy_.push_back({Ptr<Object>(obj), time_.time + (delay > 0.0f ? delay : 0.0f)});
}

void Engine::ProcessDestroys() {
    if (pendingDestroy_.empty()) return;
    // Destroy callbacks may schedule more; those run at the end of the next frame.
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& pd : batch) {
        Object* obj = pd.obj.get();
        // Null here means an earlier entry or callback already destroyed it, so scheduling an
        // object twice does no harm.
        if (obj == nullptr) continue;
        if (pd.at > time_.time + 1e-9) {
            pendingDestroy_.push_back(std::move(pd));
            continue;
        }
        DestroyNow(obj);
    }
}

// The destroying_ test ends the recursion when an object destroys itself again from its own
// OnDisable or OnDestroy. Transform is tested before Component, which would otherwise accept it.
void Engine::DestroyNow(Object* obj) {
    if (!IsAlive(obj) || obj->destroying_) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyGameObjectNow(go);
    } else if (auto* t = dynamic_cast<Transform*>(obj)) {
        Debug::LogError(
            "Can't destroy Transform component of '" + t->name() +
                "'. If you want to destroy the game object, please call 'Destroy' on the game object "
                "instead. Destroying the transform component is not allowed.",
            t);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        DestroyComponentNow(c);
    } else {
        // Assets and other free objects belong to whoever made them; destroying only makes their handles
        // null.
        obj->destroying_ = true;
        obj->MarkDestroyed();
    }
}

void Engine::DestroyComponentNow(Component* c) {
    c->destroying_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->enableCalled_) {
            // Cleared before the call, so a callback that leads back here cannot trigger a second
            // OnDisable.
            b->enableCalled_ = false;
            Guarded(b, "OnDisable", [&] { b->OnDisable(); });
        }
        if (auto* mb = dynamic_cast<MonoBehaviour*>(b)) {
            // Invokes are kept under an owner of their own, so both owners have to be stopped.
            routines_.StopAll(mb);
            routines_.StopAll(MonoBehaviour::InvokeOwner(mb));
        }
        if (b->awoken_) Guarded(b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    c->MarkDestroyed();
    if (c->gameObject_ != nullptr) c->gameObject_->TouchComponents();
    // The component's memory stays in its object's list until CompactLists moves it out.
    listsDirty_ = true;
}

void Engine::DestroyGameObjectNow(GameObject* root) {
    std::vector<GameObject*> all;
    PreOrder(root, all);
    // The whole tree is marked before the first callback, so a callback that destroys a child
    // finds it already dying, and RefreshActivation will not switch any of it on.
    for (GameObject* go : all) go->destroying_ = true;
    // OnDisable for what was running, then routines stop, then OnDestroy for what had woken.
    for (GameObject* go : all) {
        if (!go->activeInHierarchy_) continue;
        // Walked by index, since OnDisable may add components and reallocate the vector.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
            if (b == nullptr || b->IsDestroyed() || !b->enableCalled_) continue;
            b->enableCalled_ = false;
            Guarded(b, "OnDisable", [&] { b->OnDisable(); });
        }
    }
    for (GameObject* go : all) {
        for (auto& c : go->components_) {
            if (auto* mb = dynamic_cast<MonoBehaviour*>(c.get())) {
                routines_.StopAll(mb);
                routines_.StopAll(MonoBehaviour::InvokeOwner(mb));
            }
        }
    }
    for (GameObject* go : all) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            auto* b = dynamic_cast<Behaviour*>(c);
            if (b == nullptr || b->IsDestroyed() || !b->awoken_) continue;
            b->destroying_ = true;
            Guarded(b, "OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    // Objects parented under the dying ones inside the callbacks die with them.
    all.clear();
    PreOrder(root, all);
    // Only the root is unlinked; its descendants keep their links to one another because they die
    // together. The parent is told after the unlinking.
    root->transform_->DetachFromParentList();
    if (Transform* p = root->transform_->parent_) {
        root->transform_->parent_ = nullptr;
        if (!p->IsDestroyed())
            for (auto* mb : p->gameObject()->GetComponents<MonoBehaviour>())
                if (mb->awoken_ && !mb->destroying_)
                    Guarded(mb, "OnTransformChildrenChanged", [&] { mb->OnTransformChildrenChanged(); });
    }
    for (GameObject* go : all) {
        go->activeInHierarchy_ = false;
        for (auto& c : go->components_) {
            c->destroying_ = true;
            c->MarkDestroyed();
        }
        go->TouchComponents();
        go->MarkDestroyed();
        size_t slot = go->registrySlot_;
        // Moving the owner out leaves a null slot, so the other objects' slots stay right until
        // CompactLists closes the gaps.
        if (slot < objects_.size() && objects_[slot].get() == go)
            graveyard_.push_back(std::move(objects_[slot]));
    }
    listsDirty_ = true;
}

// Takes over an object already out of use and frees it with the next clearing of the graveyard;
// null is ignored.
void Engine::Bury(std::unique_ptr<Object> obj) {
    if (obj) graveyard_.push_back(std::move(obj));
}

void Engine::CompactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    auto dead = [](auto& p) { return p.get() == nullptr; };
    std::erase_if(behaviours_, dead);
    std::erase_if(updates_, dead);
    std::erase_if(lateUpdates_, dead);
    std::erase_if(fixedUpdates_, dead);
    std::erase_if(onGuis_, dead);
    std::erase_if(pendingStart_, dead);
    size_t w = 0;
    for (size_t r = 0; r < objects_.size(); ++r) {
        if (!objects_[r]) continue;
        GameObject* go = objects_[r].get();
        // Components destroyed on living objects leave them now.
        for (auto& c : go->components_)
            if (c && c->IsDestroyed()) graveyard_.push_back(std::move(c));
        std::erase_if(go->components_, [](auto& c) { return !c; });
        // Living objects move down to the write index w, which keeps creation order: slots A,
        // null, B become A, B, with B's slot changed from 2 to 1.
        go->registrySlot_ = w;
        if (w != r) objects_[w] = std::move(objects_[r]);
        ++w;
    }
    objects_.resize(w);
}

void Engine::RefreshActivation(GameObject* root) {
    if (root == nullptr || root->IsDestroyed()) return;
    // Pooled objects switch on and off every frame: the lists are kept from call to call (a callback that
    // switches objects inside this one gets lists of its own).
    std::vector<Ptr<GameObject>> turnedOn = std::move(spareTurnedOn_), turnedOff = std::move(spareTurnedOff_);
    turnedOn.clear();
    turnedOff.clear();
    // Sets the flags of the whole tree before any callback runs, so callbacks see the final state.
    // A child with activeSelf_ set under an inactive parent still comes out inactive. Only objects
    // whose state changed are listed.
    struct Walk {
        std::vector<Ptr<GameObject>>& on;
        std::vector<Ptr<GameObject>>& off;
        void operator()(GameObject* go, bool parentActive) const {
            bool now = parentActive && go->activeSelf_ && go->scene_ != nullptr && go->scene_->loaded &&
                       !go->destroying_;
            if (now != go->activeInHierarchy_) {
                go->activeInHierarchy_ = now;
                (now ? on : off).emplace_back(go);
            }
            for (Transform* c : go->transform_->children_) (*this)(c->gameObject(), now);
        }
    };
    Transform* parent = root->transform_->parent_;
    bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy_;
    Walk{turnedOn, turnedOff}(root, parentActive);
    if (!turnedOn.empty() || !turnedOff.empty()) root->transform_->TouchHierarchy();
    // Handed back however the callbacks end.
    struct GiveBack {
        Engine& engine;
        std::vector<Ptr<GameObject>>& on;
        std::vector<Ptr<GameObject>>& off;
        // A nested call may already have handed back its own lists, so the ones with the larger
        // capacity are kept.
        ~GiveBack() {
            on.clear();
            off.clear();
            if (engine.spareTurnedOn_.capacity() < on.capacity()) engine.spareTurnedOn_ = std::move(on);
            if (engine.spareTurnedOff_.capacity() < off.capacity()) engine.spareTurnedOff_ = std::move(off);
        }
    } giveBack{*this, turnedOn, turnedOff};

    // Only routines owned by the behaviour itself stop here; those under InvokeOwner keep going
    // until it is destroyed.
    for (auto& h : turnedOff) {
        GameObject* go = h.get();
        if (go == nullptr) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
            if (b == nullptr || b->IsDestroyed() || !b->enableCalled_) continue;
            b->enableCalled_ = false;
            Guarded(b, "OnDisable", [&] { b->OnDisable(); });
        }
        // Routines stop when their object goes inactive.
        for (auto& c : go->components_)
            if (auto* mb = dynamic_cast<MonoBehaviour*>(c.get())) routines_.StopAll(mb);
    }
    for (auto& h : turnedOn) {
        GameObject* go = h.get();
        if (go == nullptr) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            if (!go->activeInHierarchy_) break;  // a callback switched it off again
            Component* c = go->components_[i].get();
            if (c->IsDestroyed()) continue;
            auto* b = dynamic_cast<Behaviour*>(c);
            if (b == nullptr) {
                c->awoken_ = true;
                continue;
            }
            // Awake or OnEnable may destroy this very component; the handle shows that before b is
            // used further.
            Ptr<Component> alive(c);
            if (!b->awoken_) {
                // Set before the call, so Awake runs once even if it throws or leads to a nested
                // RefreshActivation.
                b->awoken_ = true;
                Guarded(b, "Awake", [&] { b->Awake(); });
            }
            if (!alive || !go->activeInHierarchy_) continue;
            // enableCalled_ pairs each OnEnable with one OnDisable. It is tested after Awake,
            // which may have cleared enabled_ or caused OnEnable to run in a nested call.
            if (b->enabled_ && !b->enableCalled_) {
                b->enableCalled_ = true;
                Guarded(b, "OnEnable", [&] { b->OnEnable(); });
                if (alive)
                    if (auto* mb = dynamic_cast<MonoBehaviour*>(b)) ScheduleStart(mb);
            }
        }
    }
}

detail::SceneData* Engine::CreateSceneData(std::string name, bool loaded) {
    auto s = std::make_unique<detail::SceneData>();
    // Handles count up from 1 and are not reused within an engine.
    s->handle = nextSceneHandle_++;
    s->name = std::move(name);
    s->path = "Assets/Scenes/" + s->name + ".scene";
    s->loaded = loaded;
    // The pointer stays valid as scenes_ grows, because the vector moves the owning pointers and
    // not the scenes.
    detail::SceneData* raw = s.get();
    scenes_.push_back(std::move(s));
    return raw;
}

// Unloaded scenes remain in the list, so the result can have alive set to false; an unknown handle
// gives null.
detail::SceneData* Engine::FindScene(int32_t handle) const {
    for (auto& s : scenes_)
        if (s->handle == handle) return s.get();
    return nullptr;
}

detail::SceneData* Engine::dontDestroyScene() {
    if (dontDestroy_ == nullptr) {
        dontDestroy_ = CreateSceneData("DontDestroyOnLoad", true);
        dontDestroy_->path.clear();
    }
    return dontDestroy_;
}

void Engine::UnloadSceneNow(detail::SceneData* scene) {
    if (scene == nullptr || !scene->alive) return;
    scene->unloading = true;
    // Copied because destroying a root takes it out of the scene while the loop runs.
    auto roots = scene->roots;
    std::vector<Ptr<GameObject>> handles;
    for (Transform* t : roots) handles.emplace_back(t->gameObject());
    for (auto& h : handles)
        if (GameObject* go = h.get()) DestroyGameObjectNow(go);
    scene->roots.clear();
    scene->loaded = false;
    scene->alive = false;
    if (activeScene_ == scene) {
        activeScene_ = nullptr;
        // The first living scene in creation order takes over; the DontDestroyOnLoad scene is
        // passed over.
        for (auto& s : scenes_)
            if (s->alive && s.get() != dontDestroy_) {
                activeScene_ = s.get();
                break;
            }
        // There is always an active scene to put new objects in.
        if (activeScene_ == nullptr && !tearingDown_) activeScene_ = CreateSceneData("Untitled", true);
    }
}

void Engine::ActivateLoadedScene(detail::SceneData* scene) {
    // Must come before RefreshActivation, which counts objects of an unloaded scene as inactive.
    // Objects built during loading get their Awake and OnEnable here.
    scene->loaded = true;
    auto roots = scene->roots;
    std::vector<Ptr<GameObject>> handles;
    for (Transform* t : roots) handles.emplace_back(t->gameObject());
    for (auto& h : handles)
        if (GameObject* go = h.get()) RefreshActivation(go);
}

// The poll is asked once per Step until it returns true or throws.
void Engine::AddPendingLoad(std::function<bool()> poll) { pendingLoads_.push_back(std::move(poll)); }

// Targets are gathered first, since a callback may register behaviours and grow the list. enabled_
// is not tested, so a disabled behaviour on an active object is told too.
void Engine::SendApplicationPause(bool paused) {
    std::vector<Ptr<MonoBehaviour>> targets;
    for (auto& p : behaviours_)
        if (auto* mb = dynamic_cast<MonoBehaviour*>(p.get());
            mb && mb->awoken_ && mb->gameObject_->activeInHierarchy_)
            targets.emplace_back(mb);
    for (auto& p : targets)
        if (MonoBehaviour* mb = p.get())
            Guarded(mb, "OnApplicationPause", [&] { mb->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    std::vector<Ptr<MonoBehaviour>> targets;
    for (auto& p : behaviours_)
        if (auto* mb = dynamic_cast<MonoBehaviour*>(p.get());
            mb && mb->awoken_ && mb->gameObject_->activeInHierarchy_)
            targets.emplace_back(mb);
    for (auto& p : targets)
        if (MonoBehaviour* mb = p.get())
            Guarded(mb, "OnApplicationFocus", [&] { mb->OnApplicationFocus(focused); });
}

// Unlike pause and focus, this also reaches behaviours on inactive objects, provided they have
// woken. The flag is set first, so a quit callback that calls this again returns at once.
void Engine::SendApplicationQuit() {
    if (quitSent_) return;
    quitSent_ = true;
    std::vector<Ptr<MonoBehaviour>> targets;
    for (auto& p : behaviours_)
        if (auto* mb = dynamic_cast<MonoBehaviour*>(p.get()); mb && mb->awoken_) targets.emplace_back(mb);
    for (auto& p : targets)
        if (MonoBehaviour* mb = p.get()) Guarded(mb, "OnApplicationQuit", [&] { mb->OnApplicationQuit(); });
    try {
        Application::quitting().Invoke();
    } catch (const std::exception& ex) {
        Debug::LogException(ex);
    }
}

// Skips the null slots and destroyed objects that remain until the end of the frame.
size_t Engine::ObjectCount() const {
    size_t n = 0;
    for (auto& o : objects_)
        if (o && !o->IsDestroyed()) ++n;
    return n;
}

size_t Engine::BehaviourCount() const {
    size_t n = 0;
    for (auto& b : behaviours_)
        if (b.get() != nullptr) ++n;
    return n;
}

// The list is a snapshot of plain pointers, so it should not be kept beyond a Step that may free
// the objects.
std::vector<GameObject*> Engine::AllGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (o && !o->IsDestroyed()) out.push_back(o.get());
    return out;
}

}  // namespace engine
