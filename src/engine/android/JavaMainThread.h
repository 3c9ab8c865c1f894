#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Java answers plug-in calls on its own threads, but game code may only touch the engine on the main
// thread. Callbacks from such threads are posted here and run on the main thread at the start of the next
// frame of the current engine (or whenever Drain is called). Post is safe from any thread.
class JavaMainThread {
public:
    static void Post(std::function<void()> fn);
    // Runs what was queued before the call, in order; errors are logged and the rest still runs. Work
    // posted meanwhile waits for the next drain. Returns how many ran.
    static size_t Drain();
    static size_t Pending();
    // Hooks the drain into the current engine's frame (once per engine; main thread). The bridge does
    // this itself whenever a proxy or class is made.
    static void AttachToEngine();
    // Forgets queued work (tests).
    static void Clear();
};

}  // namespace engine
