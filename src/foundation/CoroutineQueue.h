#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/RunScope.h"
#include "engine/routine/Routine.h"

namespace Common {

// Runs queued routines strictly one after another. A watchdog on scaled time abandons a step that runs for
// more than a second (it does not advance while the time scale is 0); the abandoned routine is not retried.
class CoroutineQueue : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(CoroutineQueue)
public:
    struct RoutineInfo {
        std::string id;  // not required to be unique
        engine::Routine routine;
    };

    static constexpr float kStepLimit = 1.0f;

    // The shared queue, made on the persistent object "CoroutineQueue" when there is none.
    static CoroutineQueue* GetCurrent();
    static void TryRemove(const std::string& id);

    // Appends; starts nothing.
    void Add(std::string id, engine::Routine routine);
    // Nothing while the queue runs; completes an empty queue; else starts the queue routine.
    void StartOrJoin();
    // Removes the earliest waiting routine with the id; a routine already started is not affected.
    bool Remove(const std::string& id);

    // Called once when the queue runs empty, then cleared.
    engine::Delegate<void()> onComplete;

    size_t WaitingCount() const { return routineList.size(); }
    bool IsRunning() const { return queueCoroutine.IsRunning(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine QueueRoutine();
    void Complete();

    static inline engine::Ptr<CoroutineQueue> instance;
    static const engine::RunScope::Entry runScope_;
    std::vector<RoutineInfo> routineList;
    engine::Coroutine queueCoroutine;
    float limitTimer = 0.0f;
};

}  // namespace Common
