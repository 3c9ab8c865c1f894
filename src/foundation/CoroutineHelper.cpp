#include "foundation/CoroutineHelper.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"

namespace Common {

CoroutineHelper* CoroutineHelper::Instance() {
    if (CoroutineHelper* existing = instance.get()) return existing;
    engine::GameObject* go = engine::GameObject::Create("Coroutine Helper");
    CoroutineHelper* helper = go->AddComponent<CoroutineHelper>();
    engine::Object::DontDestroyOnLoad(helper);
    instance = helper;
    return helper;
}

CoroutineHelper* CoroutineHelper::GetInstance(engine::Object* target) {
    if (!engine::IsAlive(target)) return Instance();
    if (auto* helper = dynamic_cast<CoroutineHelper*>(target)) return helper;
    engine::GameObject* go = dynamic_cast<engine::GameObject*>(target);
    if (go == nullptr) {
        if (auto* component = dynamic_cast<engine::Component*>(target)) go = component->gameObject();
    }
    if (go == nullptr || go->isTemplate()) return Instance();
    if (auto* helper = go->GetComponent<CoroutineHelper>()) return helper;
    return go->AddComponent<CoroutineHelper>();
}

engine::Routine CoroutineHelper::TaskRoutine(Task task) {
    if (!task) {
        co_yield nullptr;
        co_return;
    }
    try {
        task();
    } catch (const std::exception& ex) {
        engine::Debug::Log(std::string("CoroutineHelper task failed: ") + ex.what());
        throw;
    }
}

engine::Routine CoroutineHelper::EndOfFrameRoutine(Task task) {
    co_yield engine::WaitForEndOfFrame{};
    if (task) task();
}

engine::Routine CoroutineHelper::SecondsRoutine(float delay, Task task) {
    co_yield engine::WaitForSeconds{delay};
    if (task) task();
}

engine::Coroutine CoroutineHelper::ExcuteTask(Task task) {
    return StartCoroutine(TaskRoutine(std::move(task)));
}

engine::Coroutine CoroutineHelper::WaitForEndOfFrame(Task task) {
    return StartCoroutine(EndOfFrameRoutine(std::move(task)));
}

engine::Coroutine CoroutineHelper::WaitForSeconds(float delay, Task task) {
    return StartCoroutine(SecondsRoutine(delay, std::move(task)));
}

void CoroutineHelper::QueueWaitForEndOfFrame(Task task) { Enqueue(EndOfFrameRoutine(std::move(task))); }

void CoroutineHelper::QueueWaitForSeconds(float delay, Task task) {
    Enqueue(SecondsRoutine(delay, std::move(task)));
}

void CoroutineHelper::Enqueue(engine::Routine routine) {
    taskQueue.push_back(std::move(routine));
    if (!excutingQueue_) {
        excutingQueue_ = true;
        // An inactive runner cannot start routines; the queue then stays open for the next attempt.
        if (!StartCoroutine(QueueRoutine()).IsValid()) excutingQueue_ = false;
    }
}

engine::Routine CoroutineHelper::QueueRoutine() {
    // Routines appended meanwhile are picked up by this same pass.
    while (!taskQueue.empty()) {
        engine::Routine next = std::move(taskQueue.front());
        taskQueue.erase(taskQueue.begin());
        co_yield std::move(next);
    }
    excutingQueue_ = false;
}

void CoroutineHelper::Stop(const engine::Coroutine& handle) {
    if (handle.IsValid()) StopCoroutine(handle);
}

void CoroutineHelper::StopAll() {
    StopAllCoroutines();
    taskQueue.clear();
    excutingQueue_ = false;
}

void CoroutineHelper::OnDisable() {
    taskQueue.clear();
    excutingQueue_ = false;
}

void CoroutineHelper::OnDestroy() {
    if (instance.Raw() == this) instance = nullptr;
}

}  // namespace Common

// The helper object is the run's.
const engine::RunScope::Entry Common::CoroutineHelper::runScope_ =
    engine::RunScope::Value("CoroutineHelper::instance", Common::CoroutineHelper::instance);

ENGINE_COMPONENT_DEFINE(Common::CoroutineHelper)
