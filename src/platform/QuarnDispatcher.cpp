/*
 * Moves work from arbitrary threads to the main thread through a queue that exists independently
 * of the component. PostTask appends under a lock, and Update calls Drain, which takes the whole
 * batch under that lock and runs it after releasing it. The queue outlives the component object,
 * so tasks can be posted before CheckInstance has made one. Destroying the current instance drops
 * whatever still waits.
 */
#include "platform/QuarnDispatcher.h"

#include <exception>

#include "engine/core/Application.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"

namespace platform {

ENGINE_COMPONENT_DEFINE(QuarnDispatcher)

namespace {

struct Queues {
    std::mutex postLock;
    std::vector<QuarnDispatcher::Task> postTasks;  // under postLock
    std::vector<QuarnDispatcher::Task> executing;  // main thread only
};

Queues& queues() {
    static Queues q;
    return q;
}

const engine::RunScope::Entry kQueuesEntry(
    "QuarnDispatcher.tasks",
    [] {
        Queues& q = queues();
        std::lock_guard lock(q.postLock);
        q.postTasks.clear();
        q.executing.clear();
    },
    [] {
        Queues& q = queues();
        std::lock_guard lock(q.postLock);
        return !q.postTasks.empty() || !q.executing.empty();
    });

}  // namespace

QuarnDispatcher* QuarnDispatcher::Instance() {
    CheckInstance();
    return instance.get();
}

void QuarnDispatcher::CheckInstance() {
    // Outside play nothing is created, so Instance() can return null; posting still works because
    // it needs no instance.
    if (instance || !engine::Application::isPlaying()) return;
    engine::GameObject* go = engine::GameObject::Create("QuarnDispatcher");
    go->SetHideFlags(engine::HideFlags::HideAndDontSave);
    engine::Object::DontDestroyOnLoad(go);
    instance = go->AddComponent<QuarnDispatcher>();
}

void QuarnDispatcher::PostTask(Task task) {
    // An empty function is dropped here, since calling it in Drain would throw bad_function_call.
    if (!task) return;
    Queues& q = queues();
    std::lock_guard lock(q.postLock);
    q.postTasks.push_back(std::move(task));
}

size_t QuarnDispatcher::Pending() {
    Queues& q = queues();
    std::lock_guard lock(q.postLock);
    return q.postTasks.size();
}

void QuarnDispatcher::Awake() {
    // The first component to wake becomes the instance; a later one leaves it in place.
    if (!instance) instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void QuarnDispatcher::Update() { Drain(); }

void QuarnDispatcher::Drain() {
    Queues& q = queues();
    {
        std::lock_guard lock(q.postLock);
        if (!q.postTasks.empty()) {
            for (Task& t : q.postTasks) q.executing.push_back(std::move(t));
            q.postTasks.clear();
        }
    }
    // Outside the lock: a task may post again (it runs next frame) without waiting on itself.
    std::vector<Task> running;
    // The batch moves into a local, so a task that destroys the dispatcher or calls Drain itself
    // cannot change the list being walked: OnDestroy clears only the shared lists.
    running.swap(q.executing);
    for (Task& task : running) {
        try {
            task();
        } catch (const std::exception& e) {
            engine::Debug::LogError(e.what(), this);
        } catch (...) {
            engine::Debug::LogError("a dispatched task failed with an unknown exception", this);
        }
    }
}

void QuarnDispatcher::OnDestroy() {
    // A duplicate that goes away must not empty the queue the real instance still serves.
    if (instance.get() != this) return;
    Queues& q = queues();
    {
        std::lock_guard lock(q.postLock);
        q.postTasks.clear();
    }
    q.executing.clear();
    instance = nullptr;
}

void RegisterPlatformTypes() { engine::ComponentTypes::Register<QuarnDispatcher>(); }

}  // namespace platform
