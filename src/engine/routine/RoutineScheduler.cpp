/*
 * Runs started coroutines step by step, resuming a task once the wait it yielded is over. Start
 * lists a task and hands it to Advance, which resumes the innermost routine until it yields a real
 * wait and records that wait on the task. The tick methods ask Ready whether the wait has ended
 * and call Advance again; finished tasks stay listed, marked done, until Compact drops them.
 * Frames and times come from the clock passed to SetClock, so it must be set before ticking a new
 * frame.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cstdio>

namespace engine {

// Defined here because RoutineTask is an incomplete type in Routine.h.
bool Coroutine::IsRunning() const { return task_ != nullptr && !task_->done; }

// `fn` is taken by value so that it lives in the coroutine frame: the body runs at the first
// resume, when a reference could already dangle.
Routine Routine::FromFunction(std::function<void()> fn) {
    if (fn) fn();
    co_return;
}

RoutineScheduler::RoutineScheduler() {
    onError_ = [](const std::string& owner, std::exception_ptr e) {
        // Rethrowing is how the exception behind the pointer is reached; the second handler covers
        // types not derived from std::exception.
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "routine on %s failed: %s\n", owner.c_str(), ex.what());
        } catch (...) {
            std::fprintf(stderr, "routine on %s failed\n", owner.c_str());
        }
    };
}

// Frames are destroyed while the members still exist, since destructors of routine locals may call
// back into the scheduler.
RoutineScheduler::~RoutineScheduler() { StopEverything(); }

Coroutine RoutineScheduler::Start(Routine routine, const void* owner, std::string ownerName) {
    auto task = std::make_shared<RoutineTask>();
    task->owner = owner;
    task->ownerName = std::move(ownerName);
    // An empty routine gives a valid handle whose task is already done, so waiting on it does not
    // hang.
    if (!routine.IsValid()) {
        task->done = true;
        return Coroutine(task);
    }
    task->stack_.push_back(std::make_shared<Routine>(std::move(routine)));
    // Listed before the first run, so that code inside that run can already reach the task through
    // StopAll.
    tasks_.push_back(task);
    Advance(task);
    return Coroutine(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
    // Set first, so that a Stop made by a destructor below returns at once instead of finishing
    // the task twice.
    task.done = true;
    task.wait_ = RoutineTask::Wait::None;
    task.predicate_ = nullptr;
    task.awaited_.reset();
    task.async_.reset();
    // Destroying the frames runs the destructors of the routines' locals.
    auto stack = std::move(task.stack_);
    // The frames are popped from a local vector, innermost first, so a nested routine goes before
    // the one that waits on it.
    task.stack_.clear();
    while (!stack.empty()) stack.pop_back();
}

void RoutineScheduler::Stop(const Coroutine& c) {
    auto& task = c.Task();
    if (!task || task->done) return;
    if (task->running_) {
        // Stopping itself from inside: the frame cannot be destroyed while it runs.
        task->stopRequested_ = true;
        // Advance tests the flag before each resume, so the routine is not resumed again once it
        // is set.
        return;
    }
    Finish(*task);
}

void RoutineScheduler::StopAll(const void* owner) {
    // Stopping runs destructors that may start routines and grow the list, so the size is read
    // again on each turn.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        auto task = tasks_[i];
        if (task && !task->done && task->owner == owner) Stop(Coroutine(task));
    }
}

void RoutineScheduler::StopEverything() {
    // Iterates over a copy, because tasks_ may change while frames are being destroyed.
    auto tasks = tasks_;
    for (auto& t : tasks)
        if (t && !t->done) Stop(Coroutine(t));
    tasks_.clear();
}

void RoutineScheduler::Advance(const std::shared_ptr<RoutineTask>& task) {
    task->running_ = true;
    while (!task->stack_.empty() && !task->stopRequested_) {
        // This pointer keeps the frame and its promise alive through the pop_back or Finish below.
        std::shared_ptr<Routine> top = task->stack_.back();
        auto handle = top->Handle();
        handle.resume();
        auto& promise = handle.promise();
        // An exception in a nested routine ends the whole task; the routines waiting on it are
        // destroyed, not resumed.
        if (promise.error) {
            auto error = promise.error;
            promise.error = nullptr;
            task->running_ = false;
            Finish(*task);
            if (onError_) onError_(task->ownerName, error);
            return;
        }
        if (handle.done()) {
            task->stack_.pop_back();
            continue;  // the routine that waited on it goes on at once
        }
        detail::Instruction instr = std::move(promise.pending);
        promise.pending = detail::NextFrame{};
        if (auto* nested = std::get_if<std::shared_ptr<Routine>>(&instr)) {
            // An empty or finished nested routine is not pushed, and the outer one goes on without
            // losing a frame.
            if (*nested && (*nested)->IsValid() && !(*nested)->IsDone()) {
                task->stack_.push_back(*nested);
            }
            continue;  // a nested routine runs to its first wait right away
        }
        // Ready demands a later frame than this one, so even WaitForSeconds{0} lasts until the
        // next frame.
        task->yieldFrame_ = clock_.frame;
        task->yieldedAtEndOfFrame_ = inEndOfFrame_;
        // Releases what the previous wait held.
        task->predicate_ = nullptr;
        task->awaited_.reset();
        task->async_.reset();
        std::visit(
            [&](auto& w) {
                using W = std::decay_t<decltype(w)>;
                if constexpr (std::is_same_v<W, detail::NextFrame>) {
                    task->wait_ = RoutineTask::Wait::NextFrame;
                } else if constexpr (std::is_same_v<W, WaitForSeconds>) {
                    task->wait_ = RoutineTask::Wait::Seconds;
                    // At time 10.0, WaitForSeconds{1.5f} gives a target of 11.5.
                    task->target_ = clock_.time + w.seconds;
                } else if constexpr (std::is_same_v<W, WaitForSecondsRealtime>) {
                    task->wait_ = RoutineTask::Wait::Realtime;
                    task->target_ = clock_.realtime + w.seconds;
                } else if constexpr (std::is_same_v<W, WaitForEndOfFrame>) {
                    task->wait_ = RoutineTask::Wait::EndOfFrame;
                } else if constexpr (std::is_same_v<W, WaitForFixedUpdate>) {
                    task->wait_ = RoutineTask::Wait::FixedUpdate;
                } else if constexpr (std::is_same_v<W, WaitUntil>) {
                    task->wait_ = RoutineTask::Wait::Until;
                    task->predicate_ = std::move(w.predicate);
                } else if constexpr (std::is_same_v<W, WaitWhile>) {
                    task->wait_ = RoutineTask::Wait::While;
                    task->predicate_ = std::move(w.predicate);
                } else if constexpr (std::is_same_v<W, Coroutine>) {
                    task->wait_ = RoutineTask::Wait::Task;
                    // An empty handle leaves this null, which Ready treats as finished.
                    task->awaited_ = w.Task();
                } else if constexpr (std::is_same_v<W, AsyncOperationPtr>) {
                    task->wait_ = RoutineTask::Wait::Async;
                    task->async_ = w;
                }
            },
            instr);
        task->running_ = false;
        return;
    }
    task->running_ = false;
    if (task->stopRequested_) {
        task->stopRequested_ = false;
        Finish(*task);
        return;
    }
    if (task->stack_.empty()) Finish(*task);
}

bool RoutineScheduler::Ready(RoutineTask& task, bool endOfFrame, bool fixed) {
    using W = RoutineTask::Wait;
    if (endOfFrame) {
        // A task that yields in frame 5's update resumes at the end of frame 5; one that yields
        // during that end-of-frame pass resumes in frame 6.
        if (task.wait_ != W::EndOfFrame) return false;
        // Yielded during this frame's end-of-frame pass: wait for the next one.
        return !(task.yieldFrame_ == clock_.frame && task.yieldedAtEndOfFrame_);
    }
    // Fixed steps that share one frame number resume a task at most once.
    if (fixed) return task.wait_ == W::FixedUpdate && clock_.frame > task.yieldFrame_;
    if (clock_.frame <= task.yieldFrame_) return false;
    switch (task.wait_) {
        case W::NextFrame:
            return true;
        case W::Seconds:
            return clock_.time >= task.target_;
        case W::Realtime:
            return clock_.realtime >= task.target_;
        case W::Until:
            return !task.predicate_ || task.predicate_();
        case W::While:
            return !task.predicate_ || !task.predicate_();
        case W::Task:
            // Tasks are visited in start order, so a waiter listed after the awaited task can go
            // on in the same pass that ends it.
            return !task.awaited_ || task.awaited_->done;
        case W::Async:
            return !task.async_ || task.async_->isDone();
        default:
            return false;
    }
}

void RoutineScheduler::TickAfterUpdate() {
    // Routines started while ticking are appended and only looked at from the next pass.
    size_t n = tasks_.size();
    // The second bound matters when a routine calls StopEverything and empties the list during the
    // loop.
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        auto task = tasks_[i];
        // A running task is skipped because resuming a coroutine that is not suspended is
        // undefined behaviour.
        if (!task || task->done || task->running_) continue;
        bool ready = false;
        try {
            // Wait predicates are called here and may throw. The other two passes return from
            // Ready before reaching a predicate.
            ready = Ready(*task, false, false);
        } catch (...) {
            auto error = std::current_exception();
            Finish(*task);
            if (onError_) onError_(task->ownerName, error);
            continue;
        }
        if (ready) Advance(task);
    }
    Compact();
}

void RoutineScheduler::TickFixedUpdate() {
    size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        auto task = tasks_[i];
        if (!task || task->done || task->running_) continue;
        if (Ready(*task, false, true)) Advance(task);
    }
}

void RoutineScheduler::TickEndOfFrame() {
    // Advance copies this flag into the task, which lets Ready tell a yield made in this pass from
    // one made earlier in the frame.
    inEndOfFrame_ = true;
    size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        auto task = tasks_[i];
        if (!task || task->done || task->running_) continue;
        if (Ready(*task, true, false)) Advance(task);
    }
    inEndOfFrame_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                                [](const std::shared_ptr<RoutineTask>& t) { return !t || t->done; }),
                 tasks_.end());
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& t : tasks_)
        if (t && !t->done) ++n;
    return n;
}

size_t RoutineScheduler::CountOwnedBy(const void* owner) const {
    size_t n = 0;
    for (auto& t : tasks_)
        if (t && !t->done && t->owner == owner) ++n;
    return n;
}

}  // namespace engine
