/*
 * Runs a Lua state for the engine and carries values, calls and errors between Lua and C++. A
 * shared EnvCore holds the state pointer, the script limits and a queue of registry slots to free;
 * a pointer to it sits in the state's extra space, so code given a lua_State can find it. Calls
 * from C++ push a function and its arguments and go through ProtectedCall, which turns a Lua error
 * into a LuaException, while GuardedCall turns C++ exceptions into Lua errors the other way.
 * Engine objects and records reach scripts as userdata boxes whose metamethods look names up in
 * registered tables. Dropped references wait in the queue until Tick frees them, and Dispose
 * clears the state pointer before closing the state, so surviving references turn invalid instead
 * of dangling.
 */
#include "lua/LuaEnv.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "lua/LuaSandbox.h"

namespace QVLua {

namespace {

// Registry key of the box metatable. It is also the identity that luaL_testudata compares, so a
// userdata counts as a LuaBox only if it carries this very metatable.
constexpr const char* kBoxMeta = "QVLua.Box";
constexpr const char* kClosureMeta = "QVLua.Closure";
// Registry key of the table from instance ID to box that PushObject reads and fills.
constexpr const char* kObjectCache = "QVLua.Objects";

using CoreHolder = std::shared_ptr<detail::EnvCore>;

// The extra space in front of a lua_State holds one pointer, here to a heap-allocated shared_ptr.
// Lua copies the main thread's extra space into each new coroutine, so this works from coroutines
// as well.
CoreHolder*& HolderOf(lua_State* L) { return *static_cast<CoreHolder**>(lua_getextraspace(L)); }

// The words every limit message carries.
constexpr std::string_view kLimitMark = "script ran past its";

// The message handler of every protected call: the message and the traceback, apart.
int MessageHandler(lua_State* L) {
    // Stack on entry: the error value alone. After this branch the message text is on top,
    // whatever the error value was.
    if (lua_type(L, 1) == LUA_TSTRING) {
        lua_pushvalue(L, 1);
    } else if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
        // the metamethod's text is on top
    } else {
        lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
    // Level 1 leaves this handler out of the traceback.
    luaL_traceback(L, L, nullptr, 1);
    // With message and traceback on top, the new table is slid beneath them; the two rawseti calls
    // then pop the traceback into slot 2 and the message into slot 1, leaving the table on top as
    // the result.
    lua_createtable(L, 2, 1);
    lua_insert(L, -3);
    lua_rawseti(L, -3, 2);
    lua_rawseti(L, -2, 1);
    lua_pushboolean(L, 1);
    lua_setfield(L, -2, "__qvlua_error");
    return 1;
}

// Only reached by an error outside every protected call, which the host never makes on purpose: say what
// it was before the interpreter aborts.
int Panic(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    engine::Debug::LogError(std::string("[lua]:unprotected error: ") + (message != nullptr ? message : "?"));
    return 0;
}

// Copies by length, so embedded zero bytes survive. lua_tolstring turns a number into a string in
// place on the stack, so never call this directly on a numeric key that lua_next still needs.
std::string StringAt(lua_State* L, int idx) {
    size_t len = 0;
    const char* s = lua_tolstring(L, idx, &len);
    return s != nullptr ? std::string(s, len) : std::string();
}

// (root, path) -> the value at the dotted path; nil when a step is neither a table nor a userdata.
int PathLookup(lua_State* L) {
    size_t len = 0;
    const char* path = lua_tolstring(L, 2, &len);
    lua_settop(L, 1);
    size_t start = 0;
    // One step per segment, with the current value kept on top. For "a.b" (len 3) the first pass
    // reads "a" and sets start to 2, the second reads "b" and sets start to 4, which ends the
    // loop. Because the test is <=, an empty path still does one lookup, with the empty key.
    while (start <= len) {
        size_t end = start;
        while (end < len && path[end] != '.') ++end;
        const int t = lua_type(L, -1);
        if (t != LUA_TTABLE && t != LUA_TUSERDATA) {
            lua_pushnil(L);
            return 1;
        }
        lua_pushlstring(L, path + start, end - start);
        // May run an __index metamethod that raises an error, which is why this lookup is a C
        // function run through ProtectedCall.
        lua_gettable(L, -2);
        lua_remove(L, -2);
        start = end + 1;
    }
    return 1;
}

// Called with (table, key). Being a function of its own lets LuaTable::Get run the access,
// metamethods included, inside a protected call.
int TableGet(lua_State* L) {
    lua_gettable(L, 1);
    return 1;
}

// Called with (table, key, value); the counterpart of TableGet for LuaTable::Set.
int TableSet(lua_State* L) {
    lua_settable(L, 1);
    return 0;
}

// -- boxes --

int BoxGc(lua_State* L) {
    // Lua frees the memory block itself, but the C++ members built in it by placement new need
    // their destructor run here.
    auto* box = static_cast<detail::LuaBox*>(luaL_testudata(L, 1, kBoxMeta));
    if (box != nullptr) box->~LuaBox();
    return 0;
}

std::string BoxTypeName(const detail::LuaBox& box) {
    if (box.isObject) return box.objectType;
    return box.type != nullptr ? box.type->name : std::string("userdata");
}

// __index of a box. For engine objects the built-in names are tried first, then the fields
// registered for the type, then the methods shared by all object types, so a registered field
// called "name" would never be reached. An unknown key or a key that is not a string reads as nil,
// while a destroyed object throws.
int BoxIndexBody(lua_State* L) {
    detail::LuaBox* box = detail::ToBox(L, 1);
    if (box == nullptr || lua_type(L, 2) != LUA_TSTRING) {
        lua_pushnil(L);
        return 1;
    }
    const std::string key = StringAt(L, 2);
    if (box->isObject) {
        engine::Object* obj = box->object.get();
        if (obj == nullptr) throw std::runtime_error("attempt to use a destroyed " + box->objectType);
        if (key == "name") {
            lua_pushstring(L, obj->name().c_str());
            return 1;
        }
        auto* go = dynamic_cast<engine::GameObject*>(obj);
        auto* comp = dynamic_cast<engine::Component*>(obj);
        // The same key serves both kinds: a GameObject answers with itself, a component with its
        // owner. PushObject gives nil if the result is null or destroyed.
        if (key == "gameObject" && (go != nullptr || comp != nullptr)) {
            detail::PushObject(L, go != nullptr ? go : comp->gameObject());
            return 1;
        }
        if (key == "transform" && (go != nullptr || comp != nullptr)) {
            detail::PushObject(L, go != nullptr ? go->transform() : comp->transform());
            return 1;
        }
        if (key == "activeSelf" && go != nullptr) {
            lua_pushboolean(L, go->activeSelf() ? 1 : 0);
            return 1;
        }
        // Looked up by the exact type name stored in the box; base types are not searched here.
        auto type = detail::ObjectFields().find(box->objectType);
        if (type != detail::ObjectFields().end()) {
            auto field = type->second.find(key);
            if (field != type->second.end()) {
                field->second.get(L, obj);
                return 1;
            }
        }
        auto it = detail::ObjectMethods().find(key);
        if (it != detail::ObjectMethods().end()) {
            detail::PushClosure(L, it->second);
            return 1;
        }
        lua_pushnil(L);
        return 1;
    }
    // Records look at fields before methods, so a field hides a method of the same name.
    if (box->type != nullptr) {
        auto f = box->type->fields.find(key);
        if (f != box->type->fields.end()) {
            f->second.get(L, box->record.get());
            return 1;
        }
        auto m = box->type->methods.find(key);
        if (m != box->type->methods.end()) {
            detail::PushClosure(L, m->second);
            return 1;
        }
    }
    lua_pushnil(L);
    return 1;
}

// __newindex of a box, with the new value at stack index 3. Unlike reading, writing an unknown key
// throws, and so does writing a field that has no setter, since both fall through to the final
// throw.
int BoxNewIndexBody(lua_State* L) {
    detail::LuaBox* box = detail::ToBox(L, 1);
    // The "?" stands in for a key that is not a string, so the error below has something to print.
    const std::string key = lua_type(L, 2) == LUA_TSTRING ? StringAt(L, 2) : std::string("?");
    if (box == nullptr) return 0;
    if (box->isObject && box->object.get() == nullptr)
        throw std::runtime_error("attempt to use a destroyed " + box->objectType);
    if (box->isObject) {
        auto type = detail::ObjectFields().find(box->objectType);
        if (type != detail::ObjectFields().end()) {
            auto field = type->second.find(key);
            if (field != type->second.end() && field->second.set) {
                field->second.set(L, box->object.get(), 3);
                return 0;
            }
        }
    }
    if (!box->isObject && box->type != nullptr) {
        auto f = box->type->fields.find(key);
        if (f != box->type->fields.end() && f->second.set != nullptr) {
            f->second.set(L, box->record.get(), 3);
            return 0;
        }
    }
    throw std::runtime_error(BoxTypeName(*box) + " has no field '" + key + "'");
}

// Gives "Player (GameObject)" for a live object named Player of type GameObject, and "null
// (GameObject, destroyed)" once it is gone. Unlike the other metamethods it does not throw for a
// destroyed object, so scripts can still print one.
int BoxToStringBody(lua_State* L) {
    detail::LuaBox* box = detail::ToBox(L, 1);
    std::string text = box != nullptr ? BoxTypeName(*box) : std::string("userdata");
    if (box != nullptr && box->isObject) {
        engine::Object* obj = box->object.get();
        text = obj != nullptr ? obj->name() + " (" + text + ")" : "null (" + text + ", destroyed)";
    }
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

// Lua calls __eq only when the two userdata are not already the same one. Objects are compared by
// raw pointer and records by the address they share; two boxes without a record are not equal, and
// an object never equals a record.
int BoxEq(lua_State* L) {
    detail::LuaBox* a = detail::ToBox(L, 1);
    detail::LuaBox* b = detail::ToBox(L, 2);
    bool same = false;
    if (a != nullptr && b != nullptr) {
        if (a->isObject && b->isObject)
            same = a->object.Raw() == b->object.Raw();
        else
            same = a->record != nullptr && a->record == b->record;
    }
    lua_pushboolean(L, same ? 1 : 0);
    return 1;
}

// -- closures --

using ClosureFn = std::function<int(lua_State*)>;

// Destroys the std::function that PushClosure built in the userdata, and with it whatever the
// function captured.
int ClosureGc(lua_State* L) {
    auto* fn = static_cast<ClosureFn*>(luaL_testudata(L, 1, kClosureMeta));
    if (fn != nullptr) fn->~ClosureFn();
    return 0;
}

int ClosureCall(lua_State* L) {
    // Upvalue 1 is the userdata made by PushClosure. The closure keeps it alive, so the function
    // cannot be collected while it can still be called.
    const auto* fn = static_cast<const ClosureFn*>(lua_touserdata(L, lua_upvalueindex(1)));
    const int n = detail::GuardedCall(L, *fn);
    // The error is raised here, after GuardedCall has returned, so its catch block is finished and
    // the exception object destroyed before Lua unwinds. The message is already on top of the
    // stack.
    if (n < 0) return lua_error(L);
    return n;
}

// A function-local static is built on first use, so names can be registered during static
// initialisation, whatever the order of the source files.
std::unordered_map<std::type_index, std::string>& TypeNames() {
    static std::unordered_map<std::type_index, std::string> names;
    return names;
}

}  // namespace

// -- EnvCore / RefCell --

void detail::EnvCore::QueueRelease(int ref) {
    // The lock lets the last copy of a reference die on a thread other than the one running Lua;
    // the slot number is only noted here and Lua is not touched. After disposal the number is
    // dropped, because the registry is gone.
    std::lock_guard<std::mutex> lock(mutex);
    if (L != nullptr) pendingRelease.push_back(ref);
}

size_t detail::EnvCore::ReleasePending() {
    std::vector<int> refs;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Takes the whole list under the lock and frees the slots outside it, so a thread queueing
        // a release does not wait for the Lua work.
        refs.swap(pendingRelease);
    }
    if (L == nullptr) return 0;
    for (int ref : refs) luaL_unref(L, LUA_REGISTRYINDEX, ref);
    return refs.size();
}

// The pointer points into the EnvCore and is good only while that lives; null when no core is
// attached.
ScriptLimits* detail::LimitsOf(lua_State* L) {
    CoreHolder* holder = HolderOf(L);
    return holder != nullptr && *holder != nullptr ? &(*holder)->limits : nullptr;
}

std::shared_ptr<detail::EnvCore> detail::CoreOf(lua_State* L) {
    CoreHolder* holder = HolderOf(L);
    return holder != nullptr ? *holder : nullptr;
}

// Runs when the last copy of a LuaRef goes. The weak pointer lets a cell outlive its environment,
// in which case there is nothing left to free.
detail::RefCell::~RefCell() {
    if (ref < 0) return;
    if (std::shared_ptr<EnvCore> core = env.lock()) core->QueueRelease(ref);
}

// -- LuaRef --

LuaRef LuaRef::FromStack(lua_State* L, int idx) {
    LuaRef out;
    // Nil and absent values give an empty reference and take no registry slot.
    if (lua_isnoneornil(L, idx)) return out;
    std::shared_ptr<detail::EnvCore> core = detail::CoreOf(L);
    if (!core) return out;
    // luaL_ref pops what it stores, so it is given a copy and the caller's stack ends as it began.
    lua_pushvalue(L, idx);
    auto cell = std::make_shared<detail::RefCell>();
    cell->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    cell->env = core;
    // Copies of a LuaRef share this cell, so one registry slot serves them and is released once.
    out.cell_ = std::move(cell);
    return out;
}

bool LuaRef::IsValid() const { return State() != nullptr; }

// Null for an empty reference, a destroyed core or a disposed environment, so callers need a
// single check.
lua_State* LuaRef::State() const {
    if (!cell_) return nullptr;
    std::shared_ptr<detail::EnvCore> core = cell_->env.lock();
    return core ? core->L : nullptr;
}

// Pushes exactly one value in either case, nil when invalid, so callers can count stack slots. L
// may be a coroutine of the state, since the registry is common to both.
void LuaRef::Push(lua_State* L) const {
    if (State() == nullptr) {
        lua_pushnil(L);
        return;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, cell_->ref);
}

// Two invalid references are equal; a valid one never equals an invalid one or one from another
// state. Uses raw equality, so no __eq metamethod runs.
bool LuaRef::operator==(const LuaRef& other) const {
    lua_State* L = State();
    if (L == nullptr || other.State() != L) return L == nullptr && other.State() == nullptr;
    Push(L);
    other.Push(L);
    const bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

// -- LuaValue --

LuaValue LuaValue::FromStack(lua_State* L, int idx) {
    // The switch is on the real Lua type, so the string "10" stays a string and is not read as a
    // number. Strings are copied; tables, functions and userdata are held through the registry and
    // need the state to stay open.
    LuaValue v;
    switch (lua_type(L, idx)) {
        case LUA_TNIL:
        case LUA_TNONE:
            break;
        case LUA_TBOOLEAN:
            v.type_ = Type::Boolean;
            v.b_ = lua_toboolean(L, idx) != 0;
            break;
        case LUA_TNUMBER:
            // Keeps Lua's two number subtypes apart: 3 becomes Integer, 3.0 becomes Number.
            if (lua_isinteger(L, idx)) {
                v.type_ = Type::Integer;
                v.i_ = lua_tointeger(L, idx);
            } else {
                v.type_ = Type::Number;
                v.d_ = lua_tonumber(L, idx);
            }
            break;
        case LUA_TSTRING:
            v.type_ = Type::String;
            v.s_ = StringAt(L, idx);
            break;
        case LUA_TTABLE:
            v.type_ = Type::Table;
            v.ref_ = LuaRef::FromStack(L, idx);
            break;
        case LUA_TFUNCTION:
            v.type_ = Type::Function;
            v.ref_ = LuaRef::FromStack(L, idx);
            break;
        case LUA_TUSERDATA:
            v.type_ = Type::UserData;
            v.ref_ = LuaRef::FromStack(L, idx);
            break;
        default:
            v.type_ = Type::Other;
            v.ref_ = LuaRef::FromStack(L, idx);
            break;
    }
    return v;
}

LuaValue LuaValue::Integer(int64_t v) {
    LuaValue out;
    out.type_ = Type::Integer;
    out.i_ = v;
    return out;
}
LuaValue LuaValue::Number(double v) {
    LuaValue out;
    out.type_ = Type::Number;
    out.d_ = v;
    return out;
}
LuaValue LuaValue::Boolean(bool v) {
    LuaValue out;
    out.type_ = Type::Boolean;
    out.b_ = v;
    return out;
}
LuaValue LuaValue::String(std::string v) {
    LuaValue out;
    out.type_ = Type::String;
    out.s_ = std::move(v);
    return out;
}

// Says "integer" or "float" where Lua's type() says "number".
std::string_view LuaValue::TypeName() const {
    switch (type_) {
        case Type::Nil:
            return "nil";
        case Type::Boolean:
            return "boolean";
        case Type::Integer:
            return "integer";
        case Type::Number:
            return "float";
        case Type::String:
            return "string";
        case Type::Table:
            return "table";
        case Type::Function:
            return "function";
        case Type::UserData:
            return "userdata";
        case Type::Other:
            return "thread";
    }
    return "?";
}

void LuaValue::Push(lua_State* L) const {
    switch (type_) {
        case Type::Nil:
            lua_pushnil(L);
            break;
        case Type::Boolean:
            lua_pushboolean(L, b_ ? 1 : 0);
            break;
        case Type::Integer:
            lua_pushinteger(L, i_);
            break;
        case Type::Number:
            lua_pushnumber(L, d_);
            break;
        case Type::String:
            lua_pushlstring(L, s_.data(), s_.size());
            break;
        default:
            // Covers the types held by reference; after disposal the reference is invalid and nil
            // is pushed.
            ref_.Push(L);
            break;
    }
}

// -- calls --

std::vector<LuaValue> detail::ProtectedCall(lua_State* L, int nargs) {
    // Expects the function with its nargs arguments above it. With 5 values on the stack and nargs
    // 2, the function is at 3. The call consumes function and arguments on success and on failure,
    // leaving the 2 values below untouched.
    const int fnIdx = lua_gettop(L) - nargs;
    ScriptLimits* limits = LimitsOf(L);
    // Where the call goes, for a limit that ends it without a location of its own (a refused block).
    lua_Debug called{};
    if (limits != nullptr) {
        lua_pushvalue(L, fnIdx);
        // The ">" option pops the function, hence the copy pushed just before.
        lua_getinfo(L, ">S", &called);
        // Only the outermost call resets the counters. A script that calls C++ which calls Lua
        // again keeps spending the same budget.
        if (limits->callDepth == 0) {
            limits->instructions = 0;
            limits->exceeded = ScriptLimits::Exceeded::None;
            limits->memoryConfirmed = false;
        }
        ++limits->callDepth;
    }
    lua_pushcfunction(L, MessageHandler);
    // The handler takes the function's slot and moves the function and arguments up by one; fnIdx
    // now means the handler.
    lua_insert(L, fnIdx);
    const int status = lua_pcall(L, nargs, LUA_MULTRET, fnIdx);
    // lua_pcall returns here on errors too, so the depth stays balanced.
    if (limits != nullptr) --limits->callDepth;
    if (status != LUA_OK) {
        std::string message;
        std::string traceback;
        // A table is what MessageHandler built. Lua does not run the handler for a memory error,
        // so the error value can also arrive as a plain string, with no traceback.
        if (lua_type(L, -1) == LUA_TTABLE) {
            lua_rawgeti(L, -1, 1);
            message = StringAt(L, -1);
            lua_rawgeti(L, -2, 2);
            traceback = StringAt(L, -1);
            lua_pop(L, 2);
        } else {
            message =
                lua_type(L, -1) == LUA_TSTRING ? StringAt(L, -1) : std::string("error in error handling");
        }
        // Rewrites the message only if it does not already name the limit, so a limit message
        // coming out of a nested call is kept as it is.
        if (limits != nullptr && limits->exceeded != ScriptLimits::Exceeded::None &&
            message.find(kLimitMark) == std::string::npos) {
            // The block was refused or the handler could not run: the limit is still what ended the call.
            const std::string where =
                std::string(called.short_src) + ":" + std::to_string(called.linedefined);
            // The cap is shown in units of 2^20 bytes: 67108864 >> 20 gives 64.
            message =
                where + ": " +
                (limits->exceeded == ScriptLimits::Exceeded::Memory
                     ? "script ran past its memory cap of " + std::to_string(limits->memoryCap >> 20) + " MB"
                     : "script ran past its instruction budget of " +
                           std::to_string(limits->instructionBudget) + " instructions") +
                " in function <" + where + ">";
        }
        // Drops the handler and the error value before throwing, so the caller finds its stack as
        // it was before the function was pushed.
        lua_settop(L, fnIdx - 1);
        throw LuaException(message, traceback);
    }
    std::vector<LuaValue> results;
    const int top = lua_gettop(L);
    // Results start just above the handler: with fnIdx 3 and top 5 there are two, at 4 and 5. They
    // are copied or referenced before settop removes them.
    results.reserve(static_cast<size_t>(top - fnIdx));
    for (int i = fnIdx + 1; i <= top; ++i) results.push_back(LuaValue::FromStack(L, i));
    lua_settop(L, fnIdx - 1);
    return results;
}

// Compiles without running and leaves the chunk as a function on the stack, ready for
// ProtectedCall. On failure the stack is unchanged and a LuaException is thrown.
void detail::LoadText(lua_State* L, std::string_view text, std::string_view chunkName) {
    const std::string name(chunkName);
    // The first byte of LUA_SIGNATURE marks a binary chunk; testing it here gives a message with
    // the chunk name. The "t" mode below makes Lua itself refuse binary chunks too.
    if (!text.empty() && text.front() == LUA_SIGNATURE[0])
        throw LuaException("precompiled chunk refused: " + name, "");
    if (luaL_loadbufferx(L, text.data(), text.size(), name.c_str(), "t") != LUA_OK) {
        std::string message = StringAt(L, -1);
        lua_pop(L, 1);
        throw LuaException(message, "");
    }
}

// Returns the body's result count, or -1 with a message on top of the stack. It does not raise the
// Lua error itself; the caller does that once the C++ exception is gone. lua_pushstring copies the
// text, so it outlives the exception.
int detail::GuardedCall(lua_State* L, const std::function<int(lua_State*)>& body) {
    try {
        return body(L);
    } catch (const LuaException& e) {
        lua_pushstring(L, e.message().c_str());
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
    } catch (...) {
        lua_pushliteral(L, "unknown error in game code");
    }
    return -1;
}

void detail::PushClosure(lua_State* L, std::function<int(lua_State*)> fn) {
    void* mem = lua_newuserdatauv(L, sizeof(ClosureFn), 0);
    // Built before the metatable is set: from then on __gc may run the destructor, which needs a
    // complete object.
    new (mem) ClosureFn(std::move(fn));
    luaL_setmetatable(L, kClosureMeta);
    // Pops the userdata and makes it upvalue 1, where ClosureCall looks for it.
    lua_pushcclosure(L, ClosureCall, 1);
}

// Keeps a script function alive for later use from C++ through CallBridge. The counter goes up for
// each call, even when the value is nil.
std::shared_ptr<detail::RefCell> detail::MakeBridge(lua_State* L, int idx) {
    LuaRef ref = LuaRef::FromStack(L, idx);
    if (std::shared_ptr<EnvCore> core = CoreOf(L)) ++core->bridgesMade;
    return ref.cell();
}

std::vector<LuaValue> detail::CallBridge(const std::shared_ptr<RefCell>& bridge, int nargs,
                                         const std::function<void(lua_State*)>& push) {
    // The strong pointer is held through the call, so the core and its limits remain even if the
    // callback ends up dropping the environment.
    std::shared_ptr<EnvCore> core = bridge ? bridge->env.lock() : nullptr;
    lua_State* L = core ? core->L : nullptr;
    if (L == nullptr) {
        engine::Debug::LogWarning(
            "[lua]:A script callback was called after the Lua state was disposed; nothing ran.");
        return {};
    }
    // Room for the function and its arguments, plus the copy and the handler that ProtectedCall
    // pushes.
    if (!lua_checkstack(L, nargs + 4)) throw LuaException("stack overflow calling a script callback", "");
    lua_rawgeti(L, LUA_REGISTRYINDEX, bridge->ref);
    // Must push exactly nargs values, because ProtectedCall finds the function by counting down
    // from the top.
    push(L);
    return ProtectedCall(L, nargs);
}

// -- boxes --

detail::LuaBox* detail::NewBox(lua_State* L) {
    void* mem = lua_newuserdatauv(L, sizeof(LuaBox), 0);
    // Constructed before it gets its metatable, as in PushClosure. The box belongs to Lua and is
    // left on top of the stack; the returned pointer is good only while Lua can still reach it.
    auto* box = new (mem) LuaBox();
    luaL_setmetatable(L, kBoxMeta);
    return box;
}

// Null for anything that is not a box, including userdata of other kinds, so it also serves as the
// type test.
detail::LuaBox* detail::ToBox(lua_State* L, int idx) {
    return static_cast<LuaBox*>(luaL_testudata(L, idx, kBoxMeta));
}

// Leaves one value on the stack: nil for a null or destroyed object, otherwise the object's box.
// Reusing the box matters when a script uses objects as table keys, since Lua compares those by
// identity and does not consult __eq.
void detail::PushObject(lua_State* L, engine::Object* object) {
    if (object == nullptr || object->IsDestroyed()) {
        lua_pushnil(L);
        return;
    }
    lua_getfield(L, LUA_REGISTRYINDEX, kObjectCache);
    lua_rawgeti(L, -1, object->GetInstanceID());
    LuaBox* cached = ToBox(L, -1);
    // The pointer is checked as well as the ID, so an entry left by another object under the same
    // ID is not handed out; it is replaced below.
    if (cached != nullptr && cached->object.Raw() == object) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    LuaBox* box = NewBox(L);
    box->isObject = true;
    box->object = object;
    box->objectType = std::string(object->GetTypeName());
    lua_pushvalue(L, -1);
    // The stack is cache, box, box copy, so -3 is the cache. Its values are weak, so this entry
    // does not keep the box alive.
    lua_rawseti(L, -3, object->GetInstanceID());
    lua_remove(L, -2);
}

// Type name, then field name, to the accessors used by BoxIndexBody and BoxNewIndexBody. The type
// name must match what GetTypeName returns for the object.
std::map<std::string, std::map<std::string, detail::ObjectField, std::less<>>, std::less<>>&
detail::ObjectFields() {
    static std::map<std::string, std::map<std::string, ObjectField, std::less<>>, std::less<>> fields;
    return fields;
}

// Methods by name alone, offered on every engine object whatever its type.
std::map<std::string, std::function<int(lua_State*)>, std::less<>>& detail::ObjectMethods() {
    static std::map<std::string, std::function<int(lua_State*)>, std::less<>> methods;
    return methods;
}

// The name registered for the type, or its full dotted C++ name if none was.
std::string detail::ScriptTypeName(const std::type_info& type) {
    auto it = TypeNames().find(std::type_index(type));
    if (it != TypeNames().end()) return it->second;
    return FullTypeName(type);
}

namespace {
// "QVConfig::ItemDropBundle" as "QVConfig.ItemDropBundle", from the compiler's name of a type.
std::string DottedName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    // __cxa_demangle returns memory from malloc that the caller must free; freeing null is allowed
    // when it failed, and the mangled name is then used.
    std::free(demangled);
    for (size_t pos = name.find("::"); pos != std::string::npos; pos = name.find("::", pos))
        name.replace(pos, 2, ".");
    return name;
}
}  // namespace

std::string detail::FullTypeName(const std::type_info& type) { return DottedName(type.name()); }

// Demangles registered types one after another until one matches, so the cost grows with their
// number. Types without a registered script name are not found.
std::optional<std::string> detail::FindScriptTypeByFullName(std::string_view fullName) {
    for (const auto& [type, name] : TypeNames())
        if (DottedName(type.name()) == fullName) return name;
    return std::nullopt;
}

// Registering a type again replaces its earlier name.
void detail::SetScriptTypeName(const std::type_info& type, std::string name) {
    TypeNames()[std::type_index(type)] = std::move(name);
}

// The view may point into the box type's own name, so use it while that type exists. Numbers are
// split into "integer" and "float" so a failed cast can tell 1 from 1.5.
std::string_view detail::KindName(lua_State* L, int idx) {
    if (lua_type(L, idx) == LUA_TNUMBER) return lua_isinteger(L, idx) ? "integer" : "float";
    if (LuaBox* box = ToBox(L, idx)) {
        if (box->isObject) return "engine object";
        return box->type != nullptr ? std::string_view(box->type->name) : "userdata";
    }
    return luaL_typename(L, idx);
}

// Produces, for example, "bad argument #2 (integer expected, got float)".
void detail::ThrowCast(lua_State* L, int idx, std::string_view expected) {
    throw LuaCastError("bad argument #" + std::to_string(idx) + " (" + std::string(expected) +
                       " expected, got " + std::string(KindName(L, idx)) + ")");
}

void detail::ReadFieldsFromTable(lua_State* L, int idx, const BoxType& type, void* record) {
    // Made absolute because the loop pushes keys and values, which would shift a relative index.
    const int abs = lua_absindex(L, idx);
    lua_pushnil(L);
    while (lua_next(L, abs) != 0) {
        // The key's type is tested before StringAt, which would change a numeric key in place and
        // confuse lua_next. Keys that match no field, or a field without a setter, are skipped
        // silently.
        if (lua_type(L, -2) == LUA_TSTRING) {
            const std::string key = StringAt(L, -2);
            auto f = type.fields.find(key);
            if (f != type.fields.end() && f->second.set != nullptr) {
                try {
                    f->second.set(L, record, lua_gettop(L));
                } catch (const LuaCastError& e) {
                    // Removes the key and value of the broken-off loop, then puts the field in
                    // front of the message, as in "Type.key: ...".
                    lua_pop(L, 2);
                    throw LuaCastError(type.name + "." + key + ": " + e.what());
                }
            }
        }
        // Pops the value but leaves the key, which lua_next needs to find the next entry.
        lua_pop(L, 1);
    }
}

// -- LuaFunction / LuaTable --

std::vector<LuaValue> LuaFunction::Call(const std::vector<LuaArg>& args) const {
    lua_State* L = State();
    if (L == nullptr) throw LuaException("the Lua state is not running", "");
    // Extra slots beyond the arguments hold the function and what ProtectedCall pushes.
    if (!lua_checkstack(L, static_cast<int>(args.size()) + 4)) throw LuaException("too many arguments", "");
    Push(L);
    for (const LuaArg& a : args) a.Push(L);
    return detail::ProtectedCall(L, static_cast<int>(args.size()));
}

namespace {
// For operations that cannot go on without a state: throws where State() would give null.
lua_State* StateOf(const LuaRef& ref) {
    lua_State* L = ref.State();
    if (L == nullptr) throw LuaException("the Lua state is not running", "");
    return L;
}
// A function may return nothing; that reads as nil.
LuaValue FirstOrNil(std::vector<LuaValue> results) { return results.empty() ? LuaValue() : results.front(); }
}  // namespace

// Runs as a protected call of TableGet, so an error in an __index metamethod comes back as a
// LuaException instead of reaching Panic.
LuaValue LuaTable::Get(std::string_view key) const {
    lua_State* L = StateOf(*this);
    lua_pushcfunction(L, TableGet);
    Push(L);
    lua_pushlstring(L, key.data(), key.size());
    return FirstOrNil(detail::ProtectedCall(L, 2));
}

// An integer key is not the same as its text: Get(1) and Get("1") read different entries.
LuaValue LuaTable::Get(int64_t index) const {
    lua_State* L = StateOf(*this);
    lua_pushcfunction(L, TableGet);
    Push(L);
    lua_pushinteger(L, index);
    return FirstOrNil(detail::ProtectedCall(L, 2));
}

// Steps through nested tables or userdata by dots, without telling a missing step from a nil
// value: both give nil.
LuaValue LuaTable::GetInPath(std::string_view path) const {
    lua_State* L = StateOf(*this);
    lua_pushcfunction(L, PathLookup);
    Push(L);
    lua_pushlstring(L, path.data(), path.size());
    return FirstOrNil(detail::ProtectedCall(L, 2));
}

// May run __newindex, hence the protected call. Three arguments: table, key and value.
void LuaTable::Set(std::string_view key, const LuaArg& value) const {
    lua_State* L = StateOf(*this);
    lua_pushcfunction(L, TableSet);
    Push(L);
    lua_pushlstring(L, key.data(), key.size());
    value.Push(L);
    detail::ProtectedCall(L, 3);
}

void LuaTable::Set(int64_t index, const LuaArg& value) const {
    lua_State* L = StateOf(*this);
    lua_pushcfunction(L, TableSet);
    Push(L);
    lua_pushinteger(L, index);
    value.Push(L);
    detail::ProtectedCall(L, 3);
}

// Goes through Get, so a key supplied by __index counts, and a key holding false is present.
bool LuaTable::ContainsKey(std::string_view key) const { return !Get(key).IsNil(); }

// The table's own string and number keys, in no set order; keys of other types are left out.
// Numbers come as text, so the keys 1 and "1" both appear as "1". Metamethods are not used.
std::vector<std::string> LuaTable::Keys() const {
    lua_State* L = StateOf(*this);
    std::vector<std::string> keys;
    Push(L);
    if (lua_type(L, -1) != LUA_TTABLE) {
        lua_pop(L, 1);
        return keys;
    }
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING) {
            keys.push_back(StringAt(L, -2));
        } else if (lua_type(L, -2) == LUA_TNUMBER) {
            // Converts a copy, since changing the key itself to a string would break lua_next.
            lua_pushvalue(L, -2);
            keys.push_back(StringAt(L, -1));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return keys;
}

int64_t LuaTable::Length() const {
    lua_State* L = StateOf(*this);
    Push(L);
    // The raw length ignores __len. For an array with holes Lua may report any border, not
    // necessarily the last index.
    const int64_t n = lua_type(L, -1) == LUA_TTABLE ? static_cast<int64_t>(lua_rawlen(L, -1)) : 0;
    lua_pop(L, 1);
    return n;
}

// -- LuaEnv --

LuaEnv::LuaEnv() : core_(std::make_shared<detail::EnvCore>()) {
    // Set before the state is created, because the allocator receives these limits as its user
    // data from the first allocation on. The limits must therefore outlive the state.
    core_->limits.instructionBudget = ScriptLimits::BudgetFromSettings();
    core_->limits.memoryCap = ScriptLimits::CapFromSettings();
    lua_State* L = lua_newstate(&ScriptLimits::Allocate, &core_->limits);
    if (L == nullptr) throw LuaException("cannot create a Lua state", "");
    core_->L = L;
    // Stored before libraries and the limit hook are installed, since LimitsOf and CoreOf read
    // this slot. The holder keeps the core alive for Lua's side and is deleted in Dispose.
    HolderOf(L) = new CoreHolder(core_);
    lua_atpanic(L, Panic);
    LuaSandbox::Open(L);
    detail::InstallLimitHook(L);

    luaL_newmetatable(L, kBoxMeta);
    lua_pushcfunction(L, BoxGc);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, detail::Guarded<BoxIndexBody>);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, detail::Guarded<BoxNewIndexBody>);
    lua_setfield(L, -2, "__newindex");
    lua_pushcfunction(L, detail::Guarded<BoxToStringBody>);
    lua_setfield(L, -2, "__tostring");
    lua_pushcfunction(L, BoxEq);
    lua_setfield(L, -2, "__eq");
    lua_pushliteral(L, "QVLua.Box");
    lua_setfield(L, -2, "__name");
    lua_pop(L, 1);

    luaL_newmetatable(L, kClosureMeta);
    lua_pushcfunction(L, ClosureGc);
    lua_setfield(L, -2, "__gc");
    lua_pop(L, 1);

    // One userdata per engine object, forgotten when the script lets it go.
    lua_newtable(L);
    // Mode "v" makes the values weak: once a script drops a box it can be collected, and
    // PushObject then builds a new one.
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_setfield(L, LUA_REGISTRYINDEX, kObjectCache);

    // require: package.preload first, then the custom loaders; nothing else.
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "searchers");
    // Keeps only the first standard searcher, which looks in package.preload, and puts it at slot
    // 1 of a new list that replaces the old one.
    lua_rawgeti(L, -1, 1);
    lua_createtable(L, 2, 0);
    lua_insert(L, -2);
    lua_rawseti(L, -2, 1);
    // A raw pointer to this environment, so the LuaEnv must stay at the same address while the
    // state is open.
    lua_pushlightuserdata(L, this);
    lua_pushcclosure(L, detail::Guarded<&LuaEnv::SearchCustomLoaders>, 1);
    lua_rawseti(L, -2, 2);
    lua_setfield(L, -3, "searchers");
    lua_pop(L, 2);
}

LuaEnv::~LuaEnv() { Dispose(); }

lua_State* LuaEnv::L() const { return core_->L; }
bool LuaEnv::IsDisposed() const { return core_->L == nullptr; }

// Accepts ASCII letters, digits and _ - . / only, whatever the locale: "ui/main_menu" passes,
// while an empty name or one with a space does not.
bool LuaEnv::IsValidModuleName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.' || c == '/';
        if (!ok) return false;
    }
    return true;
}

// A searcher for require. Returning one string means not found, and require adds it to its error
// text; returning two values gives the loaded chunk and the path passed to it.
int LuaEnv::SearchCustomLoaders(lua_State* L) {
    auto* env = static_cast<LuaEnv*>(lua_touserdata(L, lua_upvalueindex(1)));
    const std::string name = lua_type(L, 1) == LUA_TSTRING ? StringAt(L, 1) : std::string();
    if (!IsValidModuleName(name)) {
        lua_pushliteral(L, "\n\tno script module of that name");
        return 1;
    }
    for (const CustomLoader& loader : env->loaders_) {
        // Reset to the module name for each loader, so nothing carries over from one that found
        // nothing. Loaders are asked in the order they were added and the first with text wins.
        std::string filepath = name;
        std::optional<std::string> text = loader(name, filepath);
        if (!text) continue;
        // The "@" makes Lua show the rest as a file name in messages. Text that does not compile
        // throws and ends the search; later loaders are not asked.
        detail::LoadText(L, *text, "@" + filepath);
        lua_pushlstring(L, filepath.data(), filepath.size());
        return 2;
    }
    const std::string message = "\n\tno script asset for '" + name + "'";
    lua_pushlstring(L, message.data(), message.size());
    return 1;
}

void LuaEnv::AddLoader(CustomLoader loader) { loaders_.push_back(std::move(loader)); }

// Registers a module in package.preload, which is searched before the custom loaders, so it wins
// over a script of the same name. The opener runs when the module is first required. Needs an open
// state.
void LuaEnv::AddBuildin(const std::string& name, int (*opener)(lua_State*)) {
    lua_State* L = this->L();
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    lua_pushcfunction(L, opener);
    lua_setfield(L, -2, name.c_str());
    lua_pop(L, 2);
}

void LuaEnv::SetGlobal(std::string_view name, const LuaArg& value) { Global().Set(name, value); }

LuaValue LuaEnv::GetInPath(std::string_view path) const { return Global().GetInPath(path); }

// The returned table holds a registry reference, so it stays usable after the stack slot is
// popped.
LuaTable LuaEnv::Global() const {
    lua_State* L = this->L();
    if (L == nullptr) throw LuaException("the Lua state is not running", "");
    lua_pushglobaltable(L);
    LuaTable table(LuaRef::FromStack(L, -1));
    lua_pop(L, 1);
    return table;
}

LuaTable LuaEnv::NewTable() const {
    lua_State* L = this->L();
    if (L == nullptr) throw LuaException("the Lua state is not running", "");
    lua_newtable(L);
    LuaTable table(LuaRef::FromStack(L, -1));
    lua_pop(L, 1);
    return table;
}

std::vector<LuaValue> LuaEnv::DoString(std::string_view chunk, std::string_view chunkName) {
    lua_State* L = this->L();
    if (L == nullptr) throw LuaException("the Lua state is not running", "");
    // Leaves the compiled chunk on the stack as the function that ProtectedCall runs with no
    // arguments.
    detail::LoadText(L, chunk, chunkName);
    return detail::ProtectedCall(L, 0);
}

// Call this regularly on the thread that runs Lua: until then, values whose last LuaRef is gone
// stay in the registry and cannot be collected.
void LuaEnv::Tick() {
    if (core_->L != nullptr) core_->ReleasePending();
}

void LuaEnv::Dispose() {
    lua_State* L = core_->L;
    if (L == nullptr) return;
    std::vector<std::function<void()>> hooks;
    // Swapped out before running, so a hook that adds another does not disturb the loop. The hooks
    // run while the state is still open and may use it.
    hooks.swap(core_->disposeHooks);
    for (const auto& hook : hooks) hook();
    {
        std::lock_guard<std::mutex> lock(core_->mutex);
        // Cleared before lua_close: finalizers run during the close can destroy captured
        // references, and QueueRelease then drops them instead of queueing slots of a dying
        // registry. A second Dispose returns early on this null.
        core_->L = nullptr;
        core_->pendingRelease.clear();
    }
    // Read before the close, because the slot lies in memory that lua_close frees. Deleted
    // afterwards, because finalizers may still reach the core through it.
    CoreHolder* holder = HolderOf(L);
    lua_close(L);
    delete holder;
}

size_t LuaEnv::PendingReleases() const {
    // The lock is needed because references may be queued from another thread meanwhile.
    std::lock_guard<std::mutex> lock(core_->mutex);
    return core_->pendingRelease.size();
}

size_t LuaEnv::BridgesMade() const { return core_->bridgesMade; }

}  // namespace QVLua
