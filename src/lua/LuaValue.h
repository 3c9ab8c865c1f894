#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "lua/LuaLimits.h"

struct lua_State;

namespace QVLua {

class LuaArg;
class LuaValue;

namespace detail {

// The part of an environment that outlives it for the references game code still holds: the state (null
// once disposed) and the registry references waiting for release. A reference may be dropped on any
// thread; it is queued under the lock and released by the environment's tick on the main thread.
struct EnvCore {
    lua_State* L = nullptr;
    std::mutex mutex;
    std::vector<int> pendingRelease;
    size_t bridgesMade = 0;
    // The allocator's user data: lives as long as the state.
    ScriptLimits limits;
    // Run by Dispose before the state closes: registrations outside the state (bus handlers) undone.
    std::vector<std::function<void()>> disposeHooks;

    void QueueRelease(int ref);
    // Main thread: frees every queued reference; answers how many.
    size_t ReleasePending();
};

// The environment of a state (kept in the state's extra space); none for a state we did not make.
std::shared_ptr<EnvCore> CoreOf(lua_State* L);

struct RefCell {
    std::weak_ptr<EnvCore> env;
    int ref = -2;  // LUA_NOREF
    ~RefCell();
};

}  // namespace detail

// A script value held by game code: a reference in the state's registry, shared by copies, released on
// the tick after the last copy goes. After the state is disposed a reference is inert (pushes nil).
class LuaRef {
public:
    LuaRef() = default;
    // References the value at `idx` of the stack (nil gives an empty reference).
    static LuaRef FromStack(lua_State* L, int idx);

    // Holds a value of a living state.
    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }
    // Pushes the value, or nil when the reference is empty or its state is gone.
    void Push(lua_State* L) const;
    // The state the reference belongs to; null when it is gone.
    lua_State* State() const;
    bool operator==(const LuaRef& other) const;
    const std::shared_ptr<detail::RefCell>& cell() const { return cell_; }

protected:
    std::shared_ptr<detail::RefCell> cell_;
};

// A script function held by game code.
class LuaFunction : public LuaRef {
public:
    LuaFunction() = default;
    explicit LuaFunction(LuaRef ref) : LuaRef(std::move(ref)) {}
    // A protected call with the arguments as they are; every result comes back. A script error raises
    // LuaException with the message and the traceback; calling into a disposed state raises it too.
    std::vector<LuaValue> Call(const std::vector<LuaArg>& args) const;
};

// A script table held by game code. Reads and writes honour metatables and run protected.
class LuaTable : public LuaRef {
public:
    LuaTable() = default;
    explicit LuaTable(LuaRef ref) : LuaRef(std::move(ref)) {}

    LuaValue Get(std::string_view key) const;
    LuaValue Get(int64_t index) const;
    // The value at a dotted path below the table; nil when a step is not a table (or userdata).
    LuaValue GetInPath(std::string_view path) const;
    void Set(std::string_view key, const LuaArg& value) const;
    void Set(int64_t index, const LuaArg& value) const;
    bool ContainsKey(std::string_view key) const;
    // The keys in the order the state enumerates them (strings and numbers as text).
    std::vector<std::string> Keys() const;
    // The sequence length (no metamethod).
    int64_t Length() const;
};

// One script value read by game code: plain values are copied, tables, functions and userdata are
// referenced.
class LuaValue {
public:
    enum class Type { Nil, Boolean, Integer, Number, String, Table, Function, UserData, Other };

    LuaValue() = default;
    static LuaValue FromStack(lua_State* L, int idx);
    static LuaValue Integer(int64_t v);
    static LuaValue Number(double v);
    static LuaValue Boolean(bool v);
    static LuaValue String(std::string v);

    Type type() const { return type_; }
    bool IsNil() const { return type_ == Type::Nil; }
    // The script's name of the kind: "nil", "boolean", "integer", "float", "string", "table"...
    std::string_view TypeName() const;

    bool boolean() const { return b_; }
    int64_t integer() const { return i_; }
    double number() const { return type_ == Type::Integer ? static_cast<double>(i_) : d_; }
    const std::string& string() const { return s_; }
    LuaTable table() const { return type_ == Type::Table ? LuaTable(ref_) : LuaTable(); }
    LuaFunction function() const { return type_ == Type::Function ? LuaFunction(ref_) : LuaFunction(); }
    const LuaRef& ref() const { return ref_; }

    void Push(lua_State* L) const;

private:
    Type type_ = Type::Nil;
    bool b_ = false;
    int64_t i_ = 0;
    double d_ = 0.0;
    std::string s_;
    LuaRef ref_;
};

}  // namespace QVLua
