/*
 * Gives the stage typed reads, integer writes and function calls on one Lua table, and turns such
 * a table back into a script argument. The typed getters and ContainsKey go through Field, which
 * turns a failed read into nil, so each getter only has to check the kind it wants. The state
 * pointer is tested before the table is touched, and a table without one reads as empty.
 */
#include "lua/LuaScriptHost.h"

#include <exception>

#include "engine/core/Debug.h"
#include "foundation/GameContext.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "lua/LuaGameTypes.h"

namespace QVLua {

namespace {
// A number key ("1") reads the array slot, as the keys are enumerated.
bool AsIndex(std::string_view key, int64_t& index) {
    // Eighteen digits at most keep v below 10^18, which fits an int64_t, so the loop cannot
    // overflow. A sign or any other character makes the key a plain string, and index is then left
    // unwritten.
    if (key.empty() || key.size() > 18) return false;
    int64_t v = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    index = v;
    return true;
}
}  // namespace

LuaValue LuaScriptTable::Field(std::string_view key) const {
    if (table_.State() == nullptr) return {};
    try {
        int64_t index = 0;
        if (AsIndex(key, index)) {
            // The slot is tried first and the string key second: "12" reads t[12], and t["12"]
            // only when that is nil.
            LuaValue v = table_.Get(index);
            if (!v.IsNil()) return v;
        }
        return table_.Get(key);
    } catch (const std::exception& e) {
        engine::Debug::LogError("[lua]:reading field '" + std::string(key) + "' failed: " + e.what());
        return {};
    }
}

// A field holding false counts as present; a read that failed counts as absent.
bool LuaScriptTable::ContainsKey(std::string_view key) const { return !Field(key).IsNil(); }

int64_t LuaScriptTable::GetInt(std::string_view key) const {
    const LuaValue v = Field(key);
    if (v.type() == LuaValue::Type::Integer) return v.integer();
    // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (v.type() == LuaValue::Type::Number) return static_cast<int64_t>(v.number());
    return 0;
}

double LuaScriptTable::GetFloat(std::string_view key) const {
    const LuaValue v = Field(key);
    if (v.type() == LuaValue::Type::Integer || v.type() == LuaValue::Type::Number) return v.number();
    return 0.0;
}

std::string LuaScriptTable::GetString(std::string_view key) const {
    const LuaValue v = Field(key);
    // Numbers are not turned into text: a field holding 5 gives an empty string.
    return v.type() == LuaValue::Type::String ? v.string() : std::string();
}

ScriptTablePtr LuaScriptTable::GetTable(std::string_view key) const {
    const LuaValue v = Field(key);
    if (v.type() != LuaValue::Type::Table) return nullptr;
    return std::make_shared<LuaScriptTable>(v.table());
}

std::vector<std::string> LuaScriptTable::Keys() const {
    if (table_.State() == nullptr) return {};
    return table_.Keys();
}

void LuaScriptTable::SetInt(std::string_view key, int64_t value) {
    if (table_.State() == nullptr) return;
    table_.Set(key, LuaArg(value));
}

ScriptValue LuaScriptTable::CallFunc(std::string_view name) {
    // A missing function is an ordinary case and returns empty without a log line; only an error
    // during the call is logged.
    if (Field(name).type() != LuaValue::Type::Function) return {};
    try {
        const std::vector<LuaValue> r = LuaClient::CallMethod(table_, name, {});
        if (r.empty()) return {};
        // Only the first result counts, and a string or a table there gives an empty value.
        switch (r.front().type()) {
            case LuaValue::Type::Boolean:
                return r.front().boolean();
            case LuaValue::Type::Integer:
                return r.front().integer();
            case LuaValue::Type::Number:
                return r.front().number();
            default:
                return {};
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError("[lua]:table function '" + std::string(name) + "' failed: " + e.what());
        return {};
    }
}

ScriptTablePtr LuaScriptHost::NewTable() {
    if (!LuaClient::IsRunning()) return nullptr;
    return std::make_shared<LuaScriptTable>(LuaClient::Env().NewTable());
}

void LuaScriptHost::Register() { GameContext::Register<IScriptHost>(std::make_shared<LuaScriptHost>()); }

void LuaScriptHost::Unregister() { GameContext::Unregister<IScriptHost>(); }

void LuaScriptHost::RegisterConversions() {
    // A stage table handed to a script window is the script's own table again; another host's table
    // has no script form.
    AddAnyConversion(typeid(ScriptTablePtr), [](const std::any& a) -> LuaArg {
        const auto& table = std::any_cast<const ScriptTablePtr&>(a);
        // A null pointer also fails this cast and crosses as the empty argument.
        if (auto* lua = dynamic_cast<const LuaScriptTable*>(table.get())) return LuaArg(lua->table());
        return LuaArg();
    });
}

}  // namespace QVLua
