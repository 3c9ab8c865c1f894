#include "lua/LuaLimits.h"

#include <charconv>
#include <cstdlib>
#include <lua.hpp>
#include <string>

#include "lua/LuaValue.h"

namespace QVLua {

namespace {
// A positive whole number of the setting, else its default (a bad value is no reason to run unbounded).
int64_t PositiveSetting(const SettingDef& def) {
    const std::string text = Settings::Get(def);
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && end == text.data() + text.size() && value > 0) return value;
    std::from_chars(def.defaultValue.data(), def.defaultValue.data() + def.defaultValue.size(), value);
    return value;
}
}  // namespace

int64_t ScriptLimits::BudgetFromSettings() { return PositiveSetting(InstructionBudgetSetting); }

size_t ScriptLimits::CapFromSettings() {
    return static_cast<size_t>(PositiveSetting(MemoryCapSetting)) * 1024u * 1024u;
}

void* ScriptLimits::Allocate(void* ud, void* ptr, size_t osize, size_t nsize) {
    auto* limits = static_cast<ScriptLimits*>(ud);
    const size_t old = ptr != nullptr ? osize : 0;  // without a block, osize tells the kind of object
    if (nsize == 0) {
        std::free(ptr);
        limits->memoryUsed -= old;
        return nullptr;
    }
    // The host's own pushes between calls are never refused: a refusal there would have no script call
    // to end and would abort the program instead.
    if (nsize > old && limits->callDepth > 0) {
        const size_t after = limits->memoryUsed + (nsize - old);
        if (after > limits->memoryCap) {
            if (limits->exceeded == Exceeded::None) limits->exceeded = Exceeded::Memory;
            if (after > limits->HardCap()) return nullptr;
        }
    }
    void* block = std::realloc(ptr, nsize);
    if (block == nullptr) return nullptr;
    limits->memoryUsed = limits->memoryUsed - old + nsize;
    return block;
}

namespace detail {

namespace {

void CountHook(lua_State* L, lua_Debug*) {
    ScriptLimits* limits = LimitsOf(L);
    if (limits == nullptr) return;
    const int step = lua_gethookcount(L);
    limits->instructions += step;
    if (limits->exceeded == ScriptLimits::Exceeded::None && limits->instructions > limits->instructionBudget)
        limits->exceeded = ScriptLimits::Exceeded::Instructions;
    if (limits->exceeded == ScriptLimits::Exceeded::Memory && !limits->memoryConfirmed) {
        // Garbage counts until it is collected: only what is still alive after a full collection ends
        // the call, and once it did, the verdict stands until the call has unwound.
        lua_gc(L, LUA_GCCOLLECT);
        if (limits->memoryUsed <= limits->memoryCap)
            limits->exceeded = ScriptLimits::Exceeded::None;
        else
            limits->memoryConfirmed = true;
    }
    if (limits->exceeded == ScriptLimits::Exceeded::None) {
        // A coroutine left looking at every instruction by an earlier ended call goes back to the interval.
        if (step != ScriptLimits::kHookInterval) InstallLimitHook(L);
        return;
    }
    // Every further instruction raises again, so a pcall in the script cannot carry on.
    if (step != 1) lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
    PushLimitMessage(L, 0);
    lua_error(L);
}

}  // namespace

void InstallLimitHook(lua_State* L) { lua_sethook(L, CountHook, LUA_MASKCOUNT, ScriptLimits::kHookInterval); }

void ChargeInstructions(lua_State* L, int64_t steps, int level) {
    ScriptLimits* limits = LimitsOf(L);
    if (limits == nullptr) return;
    limits->instructions += steps;
    if (limits->exceeded == ScriptLimits::Exceeded::None && limits->instructions > limits->instructionBudget)
        limits->exceeded = ScriptLimits::Exceeded::Instructions;
    if (limits->exceeded != ScriptLimits::Exceeded::Instructions) return;
    PushLimitMessage(L, level);
    lua_error(L);
}

namespace {
// The global name of the function of `ar` (a function the host called has no name of its call): pushes it
// and answers true, or pushes nothing.
bool PushGlobalName(lua_State* L, lua_Debug* ar) {
    const int base = lua_gettop(L);
    lua_getinfo(L, "f", ar);
    lua_pushglobaltable(L);
    lua_pushnil(L);
    while (lua_next(L, base + 2) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING && lua_rawequal(L, -1, base + 1)) {
            lua_pushvalue(L, -2);
            lua_replace(L, base + 1);
            lua_settop(L, base + 1);
            return true;
        }
        lua_pop(L, 1);
    }
    lua_settop(L, base);
    return false;
}
}  // namespace

void PushLimitMessage(lua_State* L, int level) {
    ScriptLimits* limits = LimitsOf(L);
    const bool memory = limits != nullptr && limits->exceeded == ScriptLimits::Exceeded::Memory;
    lua_Debug ar{};
    const bool known = lua_getstack(L, level, &ar) != 0 && lua_getinfo(L, "Sln", &ar) != 0;
    const int base = lua_gettop(L);
    if (known && ar.currentline > 0) lua_pushfstring(L, "%s:%d: ", ar.short_src, ar.currentline);
    if (memory) {
        lua_pushfstring(L, "script ran past its memory cap of %I MB",
                        static_cast<lua_Integer>(limits->memoryCap / (1024u * 1024u)));
    } else {
        lua_pushfstring(L, "script ran past its instruction budget of %I instructions",
                        static_cast<lua_Integer>(limits != nullptr ? limits->instructionBudget : 0));
    }
    if (known) {
        if (ar.name != nullptr) {
            lua_pushfstring(L, " in function '%s' (%s)", ar.name, ar.short_src);
        } else if (*ar.what != 'm' && lua_checkstack(L, 4)) {
            lua_pushliteral(L, " in function '");
            if (PushGlobalName(L, &ar)) {
                lua_pushfstring(L, "' (%s)", ar.short_src);
            } else {
                lua_pop(L, 1);
                lua_pushfstring(L, " in function <%s:%d>", ar.short_src, ar.linedefined);
            }
        } else {
            lua_pushfstring(L, " in the main chunk of %s", ar.short_src);
        }
    }
    lua_concat(L, lua_gettop(L) - base);
}

}  // namespace detail

}  // namespace QVLua
