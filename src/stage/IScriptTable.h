#pragma once

// What the stage side needs of the script host's tables: a table the game fills and hands to a script
// window, the mission tables a scene reads field by field, and a table's own function called with the
// table as its argument. The Lua host implements both interfaces over its tables and registers the host
// in the service locator under IScriptHost; the stage finds it absent until then.
//
// Reads never fail: a missing field, or one of another kind, reads 0, 0.0, the empty text or no table, so
// a script that leaves a field out cannot stop a battle.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

class IScriptTable;
using ScriptTablePtr = std::shared_ptr<IScriptTable>;

// The first result of a table function: nothing, or a boolean, a number or an integer.
using ScriptValue = std::variant<std::monostate, bool, double, int64_t>;

class IScriptTable {
public:
    virtual ~IScriptTable() = default;

    virtual bool ContainsKey(std::string_view key) const = 0;
    virtual int64_t GetInt(std::string_view key) const = 0;
    virtual double GetFloat(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key) const = 0;
    virtual ScriptTablePtr GetTable(std::string_view key) const = 0;
    // The keys in the order the host enumerates them; number keys as text ("1").
    virtual std::vector<std::string> Keys() const = 0;

    virtual void SetInt(std::string_view key, int64_t value) = 0;

    // Calls the table's function `name` with the table itself as the only argument and gives its first
    // result; nothing when the function returns nothing. A missing function gives nothing as well.
    virtual ScriptValue CallFunc(std::string_view name) = 0;
};

class IScriptHost {
public:
    virtual ~IScriptHost() = default;
    // A new empty table in the host's script environment.
    virtual ScriptTablePtr NewTable() = 0;
};

// The first result of the table's function `name` as T (bool, double or a 64-bit integer); 0 or false when
// it gives nothing. Numbers convert between the integer and the floating kinds; a boolean answer reads 1
// or 0 as a number, and a number reads true when it is not 0.
template <class T>
T CallTableFunc(IScriptTable& table, std::string_view name) {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, int64_t>,
                  "a table function answers a bool, a double or a 64-bit integer");
    const ScriptValue result = table.CallFunc(name);
    return std::visit(
        [](const auto& v) -> T {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return T{};
            } else if constexpr (std::is_same_v<T, bool>) {
                return v != V{};
            } else {
                return static_cast<T>(v);
            }
        },
        result);
}

// A new table from the host with one int field set; none without a host.
ScriptTablePtr NewScriptTableWithInt(IScriptHost* host, std::string_view key, int64_t value);
