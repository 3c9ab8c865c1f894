#include "engine/android/JavaMainThread.h"

#include <deque>
#include <exception>
#include <mutex>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/RunScope.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> work;
};

Queue& queue() {
    static Queue q;
    return q;
}

const RunScope::Entry queueEntry(
    "JavaMainThread", [] { JavaMainThread::Clear(); },
    [] {
        auto& q = queue();
        std::lock_guard lock(q.mutex);
        return !q.work.empty();
    });

// Lives with one engine; the engine drops its hooks itself when it goes.
struct JavaCallbackPump {
    JavaCallbackPump() {
        // Before any game code of the frame, so callbacks are seen in the frame they are delivered.
        Engine::Current().AddPhaseHook(
            Engine::Phase::FrameStart, [] { JavaMainThread::Drain(); }, -1000);
    }
};

}  // namespace

void JavaMainThread::Post(std::function<void()> fn) {
    if (!fn) return;
    auto& q = queue();
    std::lock_guard lock(q.mutex);
    q.work.push_back(std::move(fn));
}

size_t JavaMainThread::Drain() {
    auto& q = queue();
    {
        // Drained every frame, mostly empty: a deque costs an allocation even empty, so none is made for
        // nothing.
        std::lock_guard lock(q.mutex);
        if (q.work.empty()) return 0;
    }
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        batch.swap(q.work);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
    return batch.size();
}

size_t JavaMainThread::Pending() {
    auto& q = queue();
    std::lock_guard lock(q.mutex);
    return q.work.size();
}

void JavaMainThread::AttachToEngine() {
    if (Engine* e = Engine::CurrentOrNull()) e->Extension<JavaCallbackPump>();
}

void JavaMainThread::Clear() {
    auto& q = queue();
    std::lock_guard lock(q.mutex);
    q.work.clear();
}

}  // namespace engine
