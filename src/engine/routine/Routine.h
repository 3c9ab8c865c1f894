#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "engine/routine/AsyncOperation.h"

namespace engine {

// Wait instructions, used as `co_yield WaitForSeconds{1.5f};`. `co_yield nullptr` waits one frame.
struct WaitForSeconds {
    float seconds = 0.0f;  // game time: stands still while the time scale is 0
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;  // unscaled time
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

class Routine;
class RoutineTask;

// The handle of a started routine: stop it with StopCoroutine, or `co_yield` it to wait until it ends.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineTask> task) : task_(std::move(task)) {}
    bool IsValid() const { return task_ != nullptr; }
    bool IsRunning() const;
    explicit operator bool() const { return IsValid(); }
    const std::shared_ptr<RoutineTask>& Task() const { return task_; }
    friend bool operator==(const Coroutine& a, const Coroutine& b) { return a.task_ == b.task_; }

private:
    std::shared_ptr<RoutineTask> task_;
};

namespace detail {
struct NextFrame {};
struct NestedRoutine;  // holds a Routine by pointer to break the type cycle
using Instruction =
    std::variant<NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitForEndOfFrame, WaitForFixedUpdate,
                 WaitUntil, WaitWhile, std::shared_ptr<Routine>, Coroutine, AsyncOperationPtr>;
}  // namespace detail

// A multi-frame routine written as a C++20 coroutine. It does nothing until it is started on a runner;
// then it runs to its first wait inside the start call.
class Routine {
public:
    struct promise_type {
        detail::Instruction pending;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) {
            pending = detail::NextFrame{};
            return {};
        }
        std::suspend_always yield_value(WaitForSeconds w) {
            pending = w;
            return {};
        }
        std::suspend_always yield_value(WaitForSecondsRealtime w) {
            pending = w;
            return {};
        }
        std::suspend_always yield_value(WaitForEndOfFrame w) {
            pending = w;
            return {};
        }
        std::suspend_always yield_value(WaitForFixedUpdate w) {
            pending = w;
            return {};
        }
        std::suspend_always yield_value(WaitUntil w) {
            pending = std::move(w);
            return {};
        }
        std::suspend_always yield_value(WaitWhile w) {
            pending = std::move(w);
            return {};
        }
        std::suspend_always yield_value(Routine&& nested) {
            pending = std::make_shared<Routine>(std::move(nested));
            return {};
        }
        std::suspend_always yield_value(Coroutine started) {
            pending = std::move(started);
            return {};
        }
        std::suspend_always yield_value(AsyncOperationPtr op) {
            pending = std::move(op);
            return {};
        }
        template <class Op>
        requires std::is_base_of_v<AsyncOperation, Op> std::suspend_always yield_value(
            std::shared_ptr<Op> op) {
            pending = AsyncOperationPtr(std::move(op));
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(handle_); }
    bool IsDone() const { return !handle_ || handle_.done(); }
    std::coroutine_handle<promise_type> Handle() const { return handle_; }

    // A routine that does nothing but call `fn` (handy for callbacks given to runners).
    static Routine FromFunction(std::function<void()> fn);

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = nullptr;
        }
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
