#pragma once

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {

// The event of a UI control. It has two kinds of listeners:
//   - runtime listeners, added by code (AddListener / RemoveListener / RemoveAllListeners);
//   - authored listeners, set on the template: a target object and a method name, called by name the way
//     SendMessage calls (Component::ReceiveMessage), with a fixed argument or, for a one-argument event
//     without one, the event's own argument.
// RemoveAllListeners clears only the runtime listeners: the authored ones belong to the template, and
// screens rely on "remove all, then add mine" leaving them in place. Copying the event (Instantiate
// copies designer fields) copies only the authored listeners, since code listeners belong to the
// object that added them.
template <class... Args>
class UIEvent {
public:
    using Listener = Delegate<void(Args...)>;

    struct PersistentCall {
        Ptr<Object> target;  // a component (ReceiveMessage) or a game object (SendMessage)
        std::string methodName;
        std::any argument;  // empty: pass the event argument (one-argument events) or nothing
        bool enabled = true;
    };

    UIEvent() = default;
    UIEvent(const UIEvent& other) : persistent_(other.persistent_) {}
    UIEvent& operator=(const UIEvent& other) {
        if (this != &other) persistent_ = other.persistent_;
        return *this;
    }
    UIEvent(UIEvent&&) noexcept = default;
    UIEvent& operator=(UIEvent&&) noexcept = default;

    void AddListener(Listener listener) { runtime_.AddListener(std::move(listener)); }
    template <auto Method, class T>
    void AddListener(T* object) {
        runtime_.AddListener(Listener::template Bind<Method>(object));
    }
    bool RemoveListener(const Listener& listener) { return runtime_.RemoveListener(listener); }
    template <auto Method, class T>
    bool RemoveListener(T* object) {
        return runtime_.RemoveListener(Listener::template Bind<Method>(object));
    }
    void RemoveAllListeners() { runtime_.RemoveAllListeners(); }
    size_t ListenerCount() const { return runtime_.Count(); }

    void AddPersistentListener(Object* target, std::string methodName, std::any argument = {}) {
        persistent_.push_back(
            PersistentCall{Ptr<Object>(target), std::move(methodName), std::move(argument), true});
    }
    int32_t GetPersistentEventCount() const { return static_cast<int32_t>(persistent_.size()); }
    const std::string& GetPersistentMethodName(int32_t index) const {
        return persistent_.at(static_cast<size_t>(index)).methodName;
    }
    Object* GetPersistentTarget(int32_t index) const {
        return persistent_.at(static_cast<size_t>(index)).target.get();
    }
    void SetPersistentListenerEnabled(int32_t index, bool on) {
        persistent_.at(static_cast<size_t>(index)).enabled = on;
    }
    void RemoveAllPersistentListeners() { persistent_.clear(); }
    // Points authored targets inside a copied hierarchy at the copies.
    void RemapTargets(const ObjectRemap& map) {
        for (auto& call : persistent_) map.Remap(call.target);
    }

    // Authored listeners first, then runtime ones. An exception from a listener ends the dispatch and
    // propagates; a missing target or method is reported and skipped.
    void Invoke(Args... args) const {
        if (!persistent_.empty()) {
            const auto calls = persistent_;
            for (const auto& call : calls) {
                if (!call.enabled) continue;
                InvokePersistent(call, args...);
            }
        }
        runtime_.Invoke(args...);
    }

private:
    void InvokePersistent(const PersistentCall& call, const Args&... args) const {
        Object* target = call.target.get();
        if (target == nullptr) {
            if (call.target.WasDestroyed())
                Debug::LogWarning("UI event listener '" + call.methodName + "' has a destroyed target");
            return;
        }
        std::any arg = call.argument;
        if constexpr (sizeof...(Args) == 1) {
            if (!arg.has_value()) arg = std::any(args...);
        }
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            go->SendMessage(call.methodName, arg, true);
            return;
        }
        if (auto* c = dynamic_cast<Component*>(target)) {
            if (!c->ReceiveMessage(call.methodName, arg))
                Debug::LogError("UI event listener: " + std::string(c->GetTypeName()) + " has no method '" +
                                    call.methodName + "'",
                                c);
        }
    }

    std::vector<PersistentCall> persistent_;
    Event<Args...> runtime_;
};

}  // namespace engine
