#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/core/RunScope.h"

// A plain shared object made on first access: `class GuideManager : public Singleton<GuideManager>`.
// The only base reachable from several threads: the instance is tested before and again inside the
// per-type lock, so at most one T is made. The lock is re-entrant, as a constructor that reaches Instance()
// again must not dead-lock.
template <class T>
class Singleton {
public:
    static std::shared_ptr<T> Instance() {
        JoinRunScope();
        if (std::shared_ptr<T> existing = instance.load()) return existing;
        std::lock_guard guard(lock);
        if (std::shared_ptr<T> existing = instance.load()) return existing;
        // A throwing constructor leaves the instance unset; the guard lets go of the lock either way.
        auto created = std::make_shared<T>();
        instance.store(created);
        return created;
    }

    // Forgets the instance; the next access makes a new one. Holders of the old one keep it alive.
    static void Destory() { instance.store(nullptr); }

protected:
    Singleton() = default;

private:
    static void JoinRunScope() {
        static engine::RunScope::Entry entry(engine::RunScope::TypeName(typeid(Singleton)), &Destory,
                                             [] { return instance.load() != nullptr; });
    }

    static inline std::atomic<std::shared_ptr<T>> instance;
    static inline std::recursive_mutex lock;
};
