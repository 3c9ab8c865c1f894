#pragma once

// The script host's tables in tests: the stage's in-memory table that also records the functions called on
// it, and a host that keeps every table it made so a test can read what the game filled.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stage/MemoryScriptTable.h"

namespace testsupport {

class MapScriptTable : public MemoryScriptTable {
public:
    using MemoryScriptTable::MemoryScriptTable;
    ScriptValue CallFunc(std::string_view name) override {
        calls.emplace_back(name);
        return MemoryScriptTable::CallFunc(name);
    }
    std::vector<std::string> calls;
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
