#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

// One table of a bus: per key an ordered handler list. Adding enters a new key first; removing takes the
// last equal handler and leaves the key in place even when its list runs empty; sending calls the
// handlers of the moment in order, so changes made meanwhile count from the next send, and a handler's
// error ends the send and reaches the sender.
template <class Key, class... Args>
class HandlerTable {
public:
    using Handler = engine::Delegate<void(Args...)>;

    void Add(const Key& key, Handler handler) { table_[key].AddListener(std::move(handler)); }
    void Remove(const Key& key, const Handler& handler) {
        if (auto it = table_.find(key); it != table_.end()) it->second.RemoveListener(handler);
    }
    void RemoveKey(const Key& key) { table_.erase(key); }
    void Clear() { table_.clear(); }

    bool Contains(const Key& key) const { return table_.contains(key); }
    // Whether any key still has a handler; keys whose lists ran empty do not count.
    bool HasHandlers() const {
        for (const auto& [key, handlers] : table_)
            if (handlers.Count() > 0) return true;
        return false;
    }
    size_t Count(const Key& key) const {
        auto it = table_.find(key);
        return it == table_.end() ? 0 : it->second.Count();
    }

    template <class... A>
    void Send(const Key& key, A&&... args) const {
        auto it = table_.find(key);
        if (it == table_.end() || it->second.Count() == 0) return;
        // A copy shares the list, and a handler may erase the key meanwhile.
        const engine::Event<Args...> snapshot = it->second;
        snapshot.Invoke(std::forward<A>(args)...);
    }

private:
    std::unordered_map<Key, engine::Event<Args...>> table_;
};
