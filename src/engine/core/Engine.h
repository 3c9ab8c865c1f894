#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Behaviour;
class MonoBehaviour;
class Transform;
struct Vector3;
struct Quaternion;

// The headless engine: owns every object and scene and runs frames when the host calls Step. One engine
// is current at a time (the one made last); the static engine API works on it.
//
// Frame order: finished scene loads; Start of new components; fixed steps (FixedUpdate, then the physics
// hooks with their trigger contacts); Update; routines; animation apply; LateUpdate; camera callbacks;
// immediate-mode drawing (OnGUI); end-of-frame routines; deferred destruction. Within a phase, components run
// in creation order.
class Engine {
public:
    enum class Phase {
        FrameStart,  // input queue, clocks
        FixedStep,   // after FixedUpdate, once per fixed step: physics and triggers
        PreUpdate,   // after the fixed steps, before Update
        Update,      // after the components' Update (tweens, timers of engine layers)
        Animation,   // after routines: animator and legacy animation apply
        LateUpdate,  // after the components' LateUpdate
        Render,      // camera callbacks
        EndOfFrame,  // after end-of-frame routines, before destruction
    };

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // One frame of `dt` seconds of unscaled time; its scaled time is capped at Time::maximumDeltaTime.
    void Step(float dt);
    void Run(int32_t frames, float dt);
    int64_t frame() const { return time_.frameCount; }
    TimeState& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }

    // Per-engine state of an engine layer (physics world, tween manager, ...): made on first use, destroyed
    // with the engine after its objects, in reverse order of creation. T's constructor may add hooks.
    template <class T>
    T& Extension() {
        auto key = std::type_index(typeid(T));
        auto it = extensions_.find(key);
        if (it != extensions_.end()) return *static_cast<T*>(it->second.get());
        auto p = std::make_shared<T>();
        extensions_.emplace(key, p);
        extensionOrder_.push_back(p);
        return *p;
    }
    template <class T>
    T* FindExtension() const {
        auto it = extensions_.find(std::type_index(typeid(T)));
        return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Engine layers (physics, animation, tweens, input) join the frame here. Hooks of one phase run in
    // ascending order, then in the order they were added.
    int AddPhaseHook(Phase phase, std::function<void()> hook, int order = 0);
    void RemovePhaseHook(int id);

    // Application events, forwarded to every active component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Sends the quit callbacks (once) and raises Application::quitting.
    void SendApplicationQuit();

    // Counts for tests and the host summary.
    size_t ObjectCount() const;
    size_t BehaviourCount() const;

    // Everything known to the engine, in creation order (templates included).
    std::vector<GameObject*> AllGameObjects() const;

    // Deep copy of a hierarchy (see Instantiate.h). `map` receives original -> copy for every object
    // and component of the copy.
    GameObject* CloneObject(const GameObject* original, Transform* parent, bool worldPositionStays,
                            const Vector3* position, const Quaternion* rotation,
                            std::unordered_map<const Object*, Object*>* map);

    // -- engine internals used by the object model --
    void RegisterGameObject(std::unique_ptr<GameObject> go);
    void RegisterBehaviour(Behaviour* b, bool update, bool late, bool fixed, bool gui = false);
    void ScheduleStart(MonoBehaviour* mb);
    void ScheduleDestroy(Object* obj, float delay);
    void DestroyNow(Object* obj);
    void Bury(std::unique_ptr<Object> obj);
    detail::SceneData* CreateSceneData(std::string name, bool loaded);
    detail::SceneData* FindScene(int32_t handle) const;
    detail::SceneData* activeScene() const { return activeScene_; }
    void SetActiveSceneData(detail::SceneData* s) { activeScene_ = s; }
    detail::SceneData* dontDestroyScene();  // made on first use
    detail::SceneData* dontDestroySceneIfAny() const { return dontDestroy_; }
    const std::vector<std::unique_ptr<detail::SceneData>>& scenes() const { return scenes_; }
    void UnloadSceneNow(detail::SceneData* scene);
    void ActivateLoadedScene(detail::SceneData* scene);
    void AddPendingLoad(std::function<bool()> poll);  // true when done
    // Recomputes active-in-hierarchy below `root` and runs Awake/OnEnable/OnDisable for what changed.
    void RefreshActivation(GameObject* root);
    bool tearingDown() const { return tearingDown_; }

private:
    struct Hook {
        int id;
        Phase phase;
        int order;
        std::shared_ptr<const std::function<void()>> fn;
    };
    struct PendingDestroy {
        Ptr<Object> obj;
        double at;
    };
    void RunHooks(Phase phase);
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunOnGUI();
    void RunFixedSteps();
    void ProcessDestroys();
    void CompactLists();
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);

    TimeState time_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Ptr<Behaviour>> behaviours_;  // creation order; dead entries dropped at the end of a frame
    std::vector<Ptr<MonoBehaviour>> updates_;
    std::vector<Ptr<MonoBehaviour>> lateUpdates_;
    std::vector<Ptr<MonoBehaviour>> fixedUpdates_;
    std::vector<Ptr<MonoBehaviour>> onGuis_;
    std::vector<Ptr<MonoBehaviour>> pendingStart_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<std::unique_ptr<detail::SceneData>> scenes_;
    std::vector<std::function<bool()>> pendingLoads_;
    detail::SceneData* activeScene_ = nullptr;
    detail::SceneData* dontDestroy_ = nullptr;
    std::vector<Hook> hooks_;
    std::vector<int> ranHooks_;
    std::vector<Ptr<GameObject>> spareTurnedOn_, spareTurnedOff_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> extensions_;
    std::vector<std::shared_ptr<void>> extensionOrder_;
    int nextHook_ = 1;
    int32_t nextSceneHandle_ = 1;
    bool listsDirty_ = false;
    bool quitSent_ = false;
    bool tearingDown_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
