#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/RunScope.h"
#include "engine/routine/Routine.h"

namespace Common {

// Runs small callbacks now, at the end of the frame or after a delay, at once or one after another.
class CoroutineHelper : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(CoroutineHelper)
public:
    using Task = engine::Delegate<void()>;

    // The shared runner, made on the persistent object "Coroutine Helper" when there is none.
    static CoroutineHelper* Instance();
    // No target: the shared runner; a runner: itself; a scene object: its runner (added when missing);
    // another component: the runner of its scene object; anything else: the shared runner.
    static CoroutineHelper* GetInstance(engine::Object* target);

    // Calls the task inside this call; its error is logged and ends the routine.
    engine::Coroutine ExcuteTask(Task task);
    engine::Coroutine WaitForEndOfFrame(Task task);
    // Waits scaled game time.
    engine::Coroutine WaitForSeconds(float delay, Task task);
    void QueueWaitForEndOfFrame(Task task);
    void QueueWaitForSeconds(float delay, Task task);
    void Stop(const engine::Coroutine& handle);
    void StopAll();

    bool excutingQueue() const { return excutingQueue_; }
    size_t QueuedCount() const { return taskQueue.size(); }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    static engine::Routine TaskRoutine(Task task);
    static engine::Routine EndOfFrameRoutine(Task task);
    static engine::Routine SecondsRoutine(float delay, Task task);
    engine::Routine QueueRoutine();
    void Enqueue(engine::Routine routine);

    static inline engine::Ptr<CoroutineHelper> instance;
    static const engine::RunScope::Entry runScope_;
    bool excutingQueue_ = false;
    std::vector<engine::Routine> taskQueue;
};

}  // namespace Common
