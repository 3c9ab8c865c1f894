#pragma once

#include <functional>
#include <utility>

// Where the hub's controllers make themselves known to the screens: the framework sits below the hub and
// may not include it, so each controller's interface carries one registration point. Until a controller
// registers, Current() is null and the screens skip what they would have asked of it.
template <class TInterface>
class HubRegistration {
public:
    static TInterface* Current() { return getter_ ? getter_() : nullptr; }
    // The getter is asked at every use, so a controller made later (or made again) is found.
    static void Register(std::function<TInterface*()> getter) { getter_ = std::move(getter); }
    static void Unregister() { getter_ = nullptr; }

private:
    static inline std::function<TInterface*()> getter_;
};
