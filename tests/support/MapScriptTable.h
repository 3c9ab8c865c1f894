#pragma once

// A map-backed script table and host: the stand-in for the script host's tables in tests. Fields are set
// from the test; table functions are C++ callables that receive the table, as a script's would. The host
// keeps every table it made so a test can read what the game filled.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "stage/IScriptTable.h"

namespace testsupport {

class MapScriptTable : public IScriptTable {
public:
    using Func = std::function<ScriptValue(IScriptTable& self)>;
    using Field = std::variant<int64_t, double, std::string, std::shared_ptr<MapScriptTable>, Func>;

    MapScriptTable() = default;
    MapScriptTable(std::initializer_list<std::pair<const std::string, Field>> init) : fields(init) {}

    bool ContainsKey(std::string_view key) const override { return fields.count(std::string(key)) > 0; }
    int64_t GetInt(std::string_view key) const override {
        const Field* f = Find(key);
        if (f == nullptr) return 0;
        if (const auto* i = std::get_if<int64_t>(f)) return *i;
        if (const auto* d = std::get_if<double>(f)) return static_cast<int64_t>(*d);
        return 0;
    }
    double GetFloat(std::string_view key) const override {
        const Field* f = Find(key);
        if (f == nullptr) return 0.0;
        if (const auto* d = std::get_if<double>(f)) return *d;
        if (const auto* i = std::get_if<int64_t>(f)) return static_cast<double>(*i);
        return 0.0;
    }
    std::string GetString(std::string_view key) const override {
        const Field* f = Find(key);
        const auto* s = f != nullptr ? std::get_if<std::string>(f) : nullptr;
        return s != nullptr ? *s : std::string();
    }
    ScriptTablePtr GetTable(std::string_view key) const override {
        const Field* f = Find(key);
        const auto* t = f != nullptr ? std::get_if<std::shared_ptr<MapScriptTable>>(f) : nullptr;
        return t != nullptr ? *t : nullptr;
    }
    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        for (const auto& [k, v] : fields) keys.push_back(k);
        return keys;
    }
    void SetInt(std::string_view key, int64_t value) override { fields[std::string(key)] = value; }
    ScriptValue CallFunc(std::string_view name) override {
        calls.emplace_back(name);
        const Field* f = Find(name);
        const auto* fn = f != nullptr ? std::get_if<Func>(f) : nullptr;
        return fn != nullptr && *fn ? (*fn)(*this) : ScriptValue{};
    }

    std::map<std::string, Field, std::less<>> fields;
    std::vector<std::string> calls;

private:
    const Field* Find(std::string_view key) const {
        const auto it = fields.find(key);
        return it != fields.end() ? &it->second : nullptr;
    }
};

class MapScriptHost : public IScriptHost {
public:
    ScriptTablePtr NewTable() override {
        made.push_back(std::make_shared<MapScriptTable>());
        return made.back();
    }
    std::vector<std::shared_ptr<MapScriptTable>> made;
};

}  // namespace testsupport
