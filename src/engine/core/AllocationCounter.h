#pragma once

#include <cstdint>

namespace engine {

// Heap allocations made on the calling thread, as counted by the replacement operator new of
// "engine/core/CountAllocations.h". A program that does not include that header counts nothing
// (installed() is false and the count stays 0). Per thread, so the loopback servers' and loaders' own
// threads never show in a frame's figure.
class AllocationCounter {
public:
    static bool installed() { return installed_; }
    static uint64_t count() { return count_; }

    // The allocations made on this thread between construction and Taken().
    class Scope {
    public:
        Scope() : start_(count_) {}
        uint64_t Taken() const { return count_ - start_; }

    private:
        uint64_t start_;
    };

    // Called at each counted allocation of this thread while set (a diagnostic run finding where a frame
    // allocates). It must not allocate itself.
    using Hook = void (*)();
    static void SetHook(Hook hook) { hook_ = hook; }

    // -- used by the replacement operators only --
    static void Note() {
        ++count_;
        if (hook_ != nullptr) hook_();
    }
    static void Install() { installed_ = true; }

private:
    static inline thread_local uint64_t count_ = 0;
    static inline bool installed_ = false;
    static inline thread_local Hook hook_ = nullptr;
};

}  // namespace engine
