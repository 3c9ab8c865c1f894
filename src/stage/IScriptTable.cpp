/*
 * Builds a script table holding one integer, or gives null without a host or table.
 */
#include "stage/IScriptTable.h"

ScriptTablePtr NewScriptTableWithInt(IScriptHost* host, std::string_view key, int64_t value) {
    if (host == nullptr) return nullptr;
    ScriptTablePtr table = host->NewTable();
    if (table != nullptr) table->SetInt(key, value);
    return table;
}
