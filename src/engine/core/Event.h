#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

// A multicast event with C# semantics: duplicates are allowed, removal takes the last matching listener,
// and a dispatch runs over the listeners as they were when it began. The list is shared copy-on-write, so
// a dispatch costs no copy unless a listener changes the list meanwhile.
template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

    // An empty delegate is ignored, as C# ignores adding null.
    void AddListener(Listener listener) {
        if (!listener) return;
        Mutable().push_back(std::move(listener));
    }

    template <auto Method, class T>
    void AddListener(T* object) {
        AddListener(Listener::template Bind<Method>(object));
    }

    // Removes the last entry equal to the listener; false when there is none.
    bool RemoveListener(const Listener& listener) {
        if (!list_) return false;
        for (size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i] == listener) {
                List& list = Mutable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    template <auto Method, class T>
    bool RemoveListener(T* object) {
        return RemoveListener(Listener::template Bind<Method>(object));
    }

    void RemoveAllListeners() { list_.reset(); }

    // Makes room for n listeners ahead of their adding, so adding them later allocates nothing.
    void Reserve(size_t n) { Mutable().reserve(n); }

    size_t Count() const { return list_ ? list_->size() : 0; }

    bool HasListener(const Listener& listener) const {
        if (!list_) return false;
        for (const Listener& l : *list_) {
            if (l == listener) return true;
        }
        return false;
    }

    // Calls every listener in order. Listeners added or removed meanwhile take effect from the next
    // dispatch; an exception from a listener ends this one and propagates.
    void Invoke(Args... args) const {
        const std::shared_ptr<List> snapshot = list_;
        if (!snapshot) return;
        for (const Listener& listener : *snapshot) listener(args...);
    }

    Event& operator+=(Listener listener) {
        AddListener(std::move(listener));
        return *this;
    }

    // Only removes what compares equal: a plain lambda written again is a new identity and removes nothing.
    Event& operator-=(const Listener& listener) {
        RemoveListener(listener);
        return *this;
    }

private:
    using List = std::vector<Listener>;

    List& Mutable() {
        if (!list_) {
            list_ = std::make_shared<List>();
        } else if (list_.use_count() > 1) {
            list_ = std::make_shared<List>(*list_);  // a dispatch (or a copy of this event) still reads it
        }
        return *list_;
    }

    std::shared_ptr<List> list_;
};

}  // namespace engine
