/*
 * Connects script functions to game events and keeps a process-wide record of each connection, so
 * it can be undone later. Adding a listener or assigning a callback hooks a held function into the
 * event and stores the returned unhook closure under the event's address. Removal, reassignment
 * and disposal of the Lua state all end in Drop, which finds the record by address and id.
 */
#include "lua/LuaEventHandle.h"

#include <cstdint>
#include <exception>
#include <map>

#include "engine/core/Debug.h"
#include "lua/LuaObjectTypes.h"

namespace QVLua {

namespace {

// The script listeners of every event, by the event's address. Process-wide: the listeners are hooked
// into game events, which outlive any one handle.
struct Entry {
    uint64_t id = 0;
    std::shared_ptr<LuaFunction> fn;
    // Empty when the event could not be located at hooking time, so it is tested before the call.
    std::function<void()> unhook;
    std::shared_ptr<void> owner;
    // True for the callback set through Assign; RemoveListener skips such entries.
    bool assigned = false;
};
std::map<const void*, std::vector<Entry>>& Entries() {
    static std::map<const void*, std::vector<Entry>> entries;
    return entries;
}

// Does nothing when the id is already gone, so a dispose hook may run after the listener was
// removed by hand.
void Drop(const void* key, uint64_t id) {
    auto it = Entries().find(key);
    if (it == Entries().end()) return;
    std::vector<Entry>& list = it->second;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].id != id) continue;
        // The entry leaves the list before unhooking, and the local copy keeps its function and
        // owner alive until the unhook has run.
        Entry gone = std::move(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (list.empty()) Entries().erase(it);
        if (gone.unhook) gone.unhook();
        return;
    }
}

uint64_t Add(lua_State* L, const void* key, const std::shared_ptr<LuaFunction>& fn,
             std::function<void()> unhook, std::shared_ptr<void> owner, bool assigned) {
    // Ids are never reused, so an old dispose hook cannot remove a newer entry under the same
    // address.
    static uint64_t nextId = 0;
    const uint64_t id = ++nextId;
    Entries()[key].push_back({id, fn, std::move(unhook), std::move(owner), assigned});
    if (auto core = detail::CoreOf(L)) core->disposeHooks.push_back([key, id] { Drop(key, id); });
    return id;
}

LuaEventHandle& Self(lua_State* L, const char* method) {
    LuaEventHandle* h = LuaObjectTypes::Check<LuaEventHandle>(L, 1);
    if (h == nullptr) throw LuaCastError(std::string(method) + " called without its event");
    return *h;
}

LuaFunction FunctionArg(lua_State* L, const char* method) {
    // Index 2, because a colon call puts the event itself at index 1.
    LuaFunction fn = LuaTraits<LuaFunction>::Check(L, 2);
    if (!fn) detail::ThrowCast(L, 2, std::string("function (") + method + ")");
    return fn;
}

}  // namespace

void LuaEventHandle::CallListener(const std::string& name, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        engine::Debug::LogError("[lua]:a script listener of " + name + " failed: " + e.what());
    }
}

void LuaEventHandle::AddListener(lua_State* L, const LuaFunction& fn) {
    const void* key = key_();
    if (key == nullptr) {
        engine::Debug::LogWarning("[lua]:" + name_ + " is gone; the listener is not added");
        return;
    }
    auto holder = std::make_shared<LuaFunction>(fn);
    Add(L, key, holder, hook_(holder), owner_, false);
}

// Searches from the newest entry: if one function was added as ids 4 and 7, the first call drops
// 7, the second 4, and a third answers false.
bool LuaEventHandle::RemoveListener(const LuaFunction& fn) {
    const void* key = key_();
    auto it = Entries().find(key);
    if (key == nullptr || it == Entries().end()) return false;
    for (size_t i = it->second.size(); i-- > 0;) {
        const Entry& e = it->second[i];
        if (!e.assigned && *e.fn == fn) {
            Drop(key, e.id);
            return true;
        }
    }
    return false;
}

void LuaEventHandle::Assign(lua_State* L, const LuaFunction& fn) {
    const void* key = key_();
    if (key == nullptr) return;
    if (auto it = Entries().find(key); it != Entries().end()) {
        // Ids are collected first because Drop erases from this list, and may erase the map entry,
        // which would invalidate the loop.
        std::vector<uint64_t> ids;
        for (const Entry& e : it->second)
            if (e.assigned) ids.push_back(e.id);
        for (uint64_t id : ids) Drop(key, id);
    }
    if (!fn) return;
    auto holder = std::make_shared<LuaFunction>(fn);
    Add(L, key, holder, hook_(holder), owner_, true);
}

void LuaEventHandle::Register(lua_State* L) {
    LuaObjectTypes::Type<LuaEventHandle>(L, "QVLua.LuaEvent");
    auto& methods = detail::BoundObjectType<LuaEventHandle>().methods;
    methods["AddListener"] = [](lua_State* S) -> int {
        LuaEventHandle& h = Self(S, "AddListener");
        h.AddListener(S, FunctionArg(S, "AddListener"));
        return 0;
    };
    methods["RemoveListener"] = [](lua_State* S) -> int {
        LuaEventHandle& h = Self(S, "RemoveListener");
        lua_pushboolean(S, h.RemoveListener(FunctionArg(S, "RemoveListener")) ? 1 : 0);
        return 1;
    };
    methods["Count"] = [](lua_State* S) -> int {
        lua_pushinteger(S, static_cast<lua_Integer>(Self(S, "Count").Count()));
        return 1;
    };
}

}  // namespace QVLua
