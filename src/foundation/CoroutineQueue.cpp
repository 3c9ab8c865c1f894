#include "foundation/CoroutineQueue.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "engine/core/Time.h"

namespace Common {

CoroutineQueue* CoroutineQueue::GetCurrent() {
    if (CoroutineQueue* existing = instance.get()) return existing;
    engine::GameObject* go = engine::GameObject::Create("CoroutineQueue");
    engine::Object::DontDestroyOnLoad(go);
    instance = go->AddComponent<CoroutineQueue>();
    return instance.get();
}

void CoroutineQueue::TryRemove(const std::string& id) {
    if (CoroutineQueue* queue = instance.get()) queue->Remove(id);
}

void CoroutineQueue::Add(std::string id, engine::Routine routine) {
    routineList.push_back({std::move(id), std::move(routine)});
}

void CoroutineQueue::StartOrJoin() {
    if (queueCoroutine.IsRunning()) return;
    if (routineList.empty()) {
        Complete();
        return;
    }
    queueCoroutine = StartCoroutine(QueueRoutine());
}

bool CoroutineQueue::Remove(const std::string& id) {
    for (auto it = routineList.begin(); it != routineList.end(); ++it) {
        if (it->id == id) {
            routineList.erase(it);
            return true;
        }
    }
    return false;
}

engine::Routine CoroutineQueue::QueueRoutine() {
    while (true) {
        if (routineList.empty()) {
            Complete();
            queueCoroutine = engine::Coroutine();
            co_return;
        }
        engine::Routine step = std::move(routineList.front().routine);
        routineList.erase(routineList.begin());
        limitTimer = 0.0f;
        co_yield std::move(step);
        co_yield engine::WaitForEndOfFrame{};
        limitTimer = 0.0f;
    }
}

void CoroutineQueue::Update() {
    if (!queueCoroutine.IsRunning()) return;
    if (limitTimer > kStepLimit) {
        limitTimer = 0.0f;
        engine::Debug::LogError("Restart CoroutineQueue", this);
        // Stopping the queue routine also ends the step it was waiting for.
        StopCoroutine(queueCoroutine);
        queueCoroutine = engine::Coroutine();
        StartOrJoin();
        return;
    }
    limitTimer += engine::Time::deltaTime();
}

void CoroutineQueue::Complete() {
    if (onComplete) {
        const engine::Delegate<void()> callback = onComplete;
        try {
            callback();
        } catch (const std::exception& ex) {
            engine::Debug::LogException(ex, this);
        } catch (...) {
            engine::Debug::LogError("CoroutineQueue onComplete failed", this);
        }
    }
    // Cleared in any case, so it fires once per setting.
    onComplete = nullptr;
}

void CoroutineQueue::OnDestroy() { instance = nullptr; }

}  // namespace Common

// The queue object is the run's scene's.
const engine::RunScope::Entry Common::CoroutineQueue::runScope_ =
    engine::RunScope::Value("CoroutineQueue::instance", Common::CoroutineQueue::instance);

ENGINE_COMPONENT_DEFINE(Common::CoroutineQueue)
