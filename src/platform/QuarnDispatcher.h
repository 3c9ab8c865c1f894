#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace platform {

// Carries the plug-ins' callbacks from their own threads to the main thread: a plug-in posts a task from
// any thread, and the dispatcher runs what was posted, in order, in its next frame. Both plug-ins (the ad
// network and WeChat) go through this one dispatcher. A task that throws is logged and the tasks after it
// still run; tasks posted while a frame's tasks run wait for the next frame.
class QuarnDispatcher : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(QuarnDispatcher)
public:
    using Task = std::function<void()>;

    // The dispatcher, made on first use on a hidden object kept across scene loads.
    static QuarnDispatcher* Instance();
    // Makes the dispatcher when none exists and the application is playing; the start-up calls it once
    // after the first scene has loaded, so the dispatcher exists before any plug-in answer can arrive.
    static void CheckInstance();
    // Any thread. Tasks posted before the dispatcher exists stay queued until it runs.
    static void PostTask(Task task);
    // Tasks waiting for the next frame (tests).
    static size_t Pending();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Runs the tasks posted so far (what one frame does).
    void Drain();

private:
    static inline engine::Ptr<QuarnDispatcher> instance;
};

void RegisterPlatformTypes();

}  // namespace platform

// The two plug-ins' names for the one dispatcher.
namespace Brenlow::GDT {
using QuarnDispatcher = ::platform::QuarnDispatcher;
}
namespace WXPlugin {
using QuarnDispatcher = ::platform::QuarnDispatcher;
}
