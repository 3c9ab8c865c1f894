#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lua/LuaValue.h"
#include "stage/IScriptTable.h"

namespace QVLua {

// A table of the running Lua state as the stage reads it. Reads follow IScriptTable: a missing field or
// one of another kind reads empty, and a script error inside a table function is logged and gives
// nothing, so a script cannot stop a battle.
class LuaScriptTable : public IScriptTable {
public:
    explicit LuaScriptTable(LuaTable table) : table_(std::move(table)) {}
    const LuaTable& table() const { return table_; }

    bool ContainsKey(std::string_view key) const override;
    int64_t GetInt(std::string_view key) const override;
    double GetFloat(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;
    ScriptTablePtr GetTable(std::string_view key) const override;
    std::vector<std::string> Keys() const override;
    void SetInt(std::string_view key, int64_t value) override;
    ScriptValue CallFunc(std::string_view name) override;

private:
    LuaValue Field(std::string_view key) const;
    LuaTable table_;
};

// The stage's script host over the running Lua state: new tables are the state's own, so a script
// window handed one reads and writes it as any other table.
class LuaScriptHost : public IScriptHost {
public:
    ScriptTablePtr NewTable() override;

    // IScriptHost in the service locator, and the conversions that let the stage's tables cross to the
    // scripts as the tables they are; Unregister takes it away again.
    static void Register();
    static void Unregister();
    static void RegisterConversions();
};

}  // namespace QVLua
