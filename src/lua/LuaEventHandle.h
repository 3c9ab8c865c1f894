#pragma once

// A game event as the scripts hear it: a value with AddListener(fn), RemoveListener(fn) and Count(),
// used as the screens use the event (proxy.onCoreDataChanged:AddListener(OnCoreChanged)). A script
// function added as a listener is called with the event's arguments; it is removed by the same function,
// and every listener a state added goes when the state is disposed. A listener's script error is logged
// and does not reach the code that raised the event.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "lua/LuaTraits.h"
#include "lua/LuaValue.h"

namespace QVLua {

class LuaEventHandle {
public:
    // How one event is reached: what it is called in log lines, its owner (kept alive while a handle or a
    // listener refers to it), and where it is now (null when it is gone, e.g. a run-scoped event of an
    // ended run); the listener list is keyed by that address.
    template <class... Args>
    static std::shared_ptr<LuaEventHandle> For(std::string name, std::shared_ptr<void> owner,
                                               std::function<engine::Event<Args...>*()> locate) {
        auto h = std::make_shared<LuaEventHandle>();
        h->name_ = std::move(name);
        h->owner_ = std::move(owner);
        h->key_ = [locate] { return static_cast<const void*>(locate()); };
        h->hook_ = [locate,
                    name = h->name_](const std::shared_ptr<LuaFunction>& fn) -> std::function<void()> {
            engine::Event<Args...>* ev = locate();
            if (ev == nullptr) return {};
            auto listener = engine::Event<Args...>::Listener::FromLambda(fn.get(), [fn, name](Args... args) {
                if (fn->State() == nullptr) return;
                CallListener(name, [&] { fn->Call({ToArg(args)...}); });
            });
            ev->AddListener(listener);
            return [locate, listener] {
                if (engine::Event<Args...>* now = locate()) now->RemoveListener(listener);
            };
        };
        h->count_ = [locate]() -> size_t {
            engine::Event<Args...>* ev = locate();
            return ev != nullptr ? ev->Count() : 0;
        };
        return h;
    }

    // `fn` hears the event from now on (again, when added twice).
    void AddListener(lua_State* L, const LuaFunction& fn);
    // The last listener added with `fn` no longer hears it; false when there is none.
    bool RemoveListener(const LuaFunction& fn);
    // The script's own callback of a writable hook: replaces the one it set before (nil just removes
    // it); listeners added otherwise, the game's among them, stay.
    void Assign(lua_State* L, const LuaFunction& fn);
    // Every listener of the event, the game's included.
    size_t Count() const { return count_(); }
    const std::string& name() const { return name_; }

    // The bound type of the handles (once per state).
    static void Register(lua_State* L);

private:
    template <class A>
    static LuaArg ToArg(const A& a) {
        using V = std::decay_t<A>;
        if constexpr (std::is_enum_v<V>)
            return LuaArg(static_cast<int64_t>(a));
        else
            return LuaArg(V(a));
    }
    static void CallListener(const std::string& name, const std::function<void()>& call);

    std::string name_;
    std::shared_ptr<void> owner_;
    std::function<const void*()> key_;
    std::function<std::function<void()>(const std::shared_ptr<LuaFunction>&)> hook_;
    std::function<size_t()> count_;
};

}  // namespace QVLua
