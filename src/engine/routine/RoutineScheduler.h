#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

// One started routine: the stack of nested routines it is running and what the innermost one waits for.
class RoutineTask {
public:
    enum class Wait {
        None,
        NextFrame,
        Seconds,
        Realtime,
        EndOfFrame,
        FixedUpdate,
        Until,
        While,
        Task,
        Async
    };

    const void* owner = nullptr;  // the component the routine runs on (for stop-all and lifetime)
    std::string ownerName;        // for error lines
    bool done = false;

private:
    friend class RoutineScheduler;
    std::vector<std::shared_ptr<Routine>> stack_;
    Wait wait_ = Wait::None;
    int64_t yieldFrame_ = 0;
    bool yieldedAtEndOfFrame_ = false;
    double target_ = 0.0;
    std::function<bool()> predicate_;
    std::shared_ptr<RoutineTask> awaited_;
    AsyncOperationPtr async_;
    bool running_ = false;
    bool stopRequested_ = false;
};

// Advances every started routine in the frame phases the engine calls. Knows nothing of objects: the
// owner is an opaque key, and the engine stops a component's routines when its object goes away.
class RoutineScheduler {
public:
    struct Clock {
        int64_t frame = 0;
        double time = 0.0;      // scaled game time
        double realtime = 0.0;  // unscaled time since start
    };
    using ErrorHandler = std::function<void(const std::string& owner, std::exception_ptr)>;

    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void SetErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }
    void SetClock(const Clock& clock) { clock_ = clock; }
    const Clock& clock() const { return clock_; }

    // Runs the routine to its first wait before returning.
    Coroutine Start(Routine routine, const void* owner, std::string ownerName = {});
    void Stop(const Coroutine& c);
    void StopAll(const void* owner);
    void StopEverything();

    // Resumes the routines whose waits are over: after Update (frame and timed waits, predicates,
    // awaited tasks and operations), after each fixed step, and at the end of the frame.
    void TickAfterUpdate();
    void TickFixedUpdate();
    void TickEndOfFrame();

    size_t Count() const;
    size_t CountOwnedBy(const void* owner) const;

private:
    void Advance(const std::shared_ptr<RoutineTask>& task);
    void Finish(RoutineTask& task);
    bool Ready(RoutineTask& task, bool endOfFrame, bool fixed);
    void Compact();

    Clock clock_;
    ErrorHandler onError_;
    std::vector<std::shared_ptr<RoutineTask>> tasks_;
    bool inEndOfFrame_ = false;
};

}  // namespace engine
