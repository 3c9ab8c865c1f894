#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/Settings.h"

struct lua_State;

namespace QVLua {

// What one call from game code into the scripts may spend: VM instructions (pattern matching is charged
// to the same count) and memory of the state. A call past either is ended with a script error that names
// the script and the function; `pcall` inside the script cannot keep it alive, because the limit stays
// exceeded until the call has unwound to the host, and every further instruction raises again.
struct ScriptLimits {
    static constexpr SettingDef InstructionBudgetSetting{"lua_instruction_budget", "200000000"};
    static constexpr SettingDef MemoryCapSetting{"lua_memory_cap_mb", "256"};
    // Instructions between two looks of the hook.
    static constexpr int kHookInterval = 1000;

    enum class Exceeded { None, Instructions, Memory };

    int64_t instructionBudget = 0;
    size_t memoryCap = 0;

    // Instructions spent since the outermost call began (finalizers between calls count on).
    int64_t instructions = 0;
    size_t memoryUsed = 0;
    // Host calls into the state now running; the limits bind only inside one.
    int callDepth = 0;
    Exceeded exceeded = Exceeded::None;
    // The cap was found exceeded after a full collection (set by the hook).
    bool memoryConfirmed = false;

    // The budgets of the settings (read when a state is made).
    static int64_t BudgetFromSettings();
    static size_t CapFromSettings();

    // Growth refused outright, also to the state's own bookkeeping: a margin above the cap leaves room
    // for the error to be raised and the call to unwind cleanly.
    size_t HardCap() const { return memoryCap + memoryCap / 4; }

    // The allocator of a state made with `this` as its user data.
    static void* Allocate(void* ud, void* ptr, size_t osize, size_t nsize);
};

namespace detail {
// The limits of the state's environment; null for a state made elsewhere.
ScriptLimits* LimitsOf(lua_State* L);
// Installs the count hook on a state (its coroutines inherit it).
void InstallLimitHook(lua_State* L);
// Charges work done inside one C function (a pattern match) to the instruction count; raises the limit
// error, naming the script function at `level`, once the budget is spent.
void ChargeInstructions(lua_State* L, int64_t steps, int level);
// The message of the error a spent limit raises at the given stack level.
void PushLimitMessage(lua_State* L, int level);
}  // namespace detail

}  // namespace QVLua
