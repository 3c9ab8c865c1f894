#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lua/LuaTraits.h"
#include "lua/LuaValue.h"

struct lua_State;

namespace QVLua {

// One Lua state with the host's rules:
// - every call into the state is protected, with a traceback handler; a script error reaches game code
//   as LuaException, a game exception reaches the script as a script error;
// - the sandbox (LuaSandbox): an allow-list of the standard library, `require` for package.preload and
//   the custom loaders only, chunks as text only;
// - the limits (ScriptLimits): an instruction budget and a memory cap per call from game code, both
//   settings; a call past either ends with a script error naming the script and the function;
// - game code's references to script values are released on the tick, on the main thread.
// Main thread only, except that references may be dropped on any thread.
class LuaEnv {
public:
    // A module loader: gets the module name, answers the chunk's text and sets `filepath` to the name the
    // chunk is reported under; none when it does not serve the module.
    using CustomLoader =
        std::function<std::optional<std::string>(const std::string& name, std::string& filepath)>;

    LuaEnv();
    ~LuaEnv();
    LuaEnv(const LuaEnv&) = delete;
    LuaEnv& operator=(const LuaEnv&) = delete;

    lua_State* L() const;
    bool IsDisposed() const;

    void AddLoader(CustomLoader loader);
    // A module served from package.preload: `require(name)` runs the opener.
    void AddBuildin(const std::string& name, int (*opener)(lua_State*));

    void SetGlobal(std::string_view name, const LuaArg& value);
    // The global value at a dotted path (nil when a step is missing).
    LuaValue GetInPath(std::string_view path) const;
    LuaTable Global() const;
    LuaTable NewTable() const;

    // Runs a chunk of text under a chunk name; answers its results.
    std::vector<LuaValue> DoString(std::string_view chunk, std::string_view chunkName = "chunk");

    // Housekeeping of a frame: releases the references game code let go.
    void Tick();
    // Closes the state; references still held become inert, bridges still held do nothing and log.
    void Dispose();

    // References waiting for the next tick (tests).
    size_t PendingReleases() const;
    // Script functions handed out as callbacks so far (tests).
    size_t BridgesMade() const;

    // Valid module names hold only letters, digits, "_", "-", "." and "/".
    static bool IsValidModuleName(std::string_view name);

private:
    static int SearchCustomLoaders(lua_State* L);
    std::shared_ptr<detail::EnvCore> core_;
    std::vector<CustomLoader> loaders_;
};

namespace detail {
// Runs the function below `nargs` arguments on top of the stack, protected; answers every result or
// raises LuaException. The stack is left as it was below the function.
std::vector<LuaValue> ProtectedCall(lua_State* L, int nargs);
// Loads a chunk of text (a precompiled chunk is refused with an error naming the chunk); pushes the
// function, or raises LuaException.
void LoadText(lua_State* L, std::string_view text, std::string_view chunkName);
// Runs a C++ body for a C function: a game exception becomes a message on the stack and -1.
int GuardedCall(lua_State* L, const std::function<int(lua_State*)>& body);
template <int (*Body)(lua_State*)>
int Guarded(lua_State* L) {
    const int n = GuardedCall(L, Body);
    if (n < 0) return lua_error(L);  // no game frame is left between here and the script
    return n;
}
}  // namespace detail

}  // namespace QVLua
