#pragma once

// A script table kept in memory: the stage's stand-in for the script host's tables while no host is
// registered, and the base of the tests' tables. Fields are ints, floats, texts, nested tables or
// functions that receive the table, as a script's would.

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "stage/IScriptTable.h"

class MemoryScriptTable : public IScriptTable {
public:
    using Func = std::function<ScriptValue(IScriptTable& self)>;
    using Field = std::variant<int64_t, double, std::string, std::shared_ptr<MemoryScriptTable>, Func>;

    MemoryScriptTable() = default;
    MemoryScriptTable(std::initializer_list<std::pair<const std::string, Field>> init) : fields(init) {}

    bool ContainsKey(std::string_view key) const override { return Find(key) != nullptr; }
    int64_t GetInt(std::string_view key) const override;
    double GetFloat(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;
    ScriptTablePtr GetTable(std::string_view key) const override;
    // In key order.
    std::vector<std::string> Keys() const override;
    void SetInt(std::string_view key, int64_t value) override { fields[std::string(key)] = value; }
    ScriptValue CallFunc(std::string_view name) override;

    std::map<std::string, Field, std::less<>> fields;

private:
    const Field* Find(std::string_view key) const;
};

class MemoryScriptHost : public IScriptHost {
public:
    ScriptTablePtr NewTable() override { return std::make_shared<MemoryScriptTable>(); }
};
