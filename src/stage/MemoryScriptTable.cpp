/*
 * Reads typed values from a map of variants: a missing key or a field of another type yields the
 * zero value of the requested type, and no read adds a key.
 */
#include "stage/MemoryScriptTable.h"

// The map's transparent comparison lets a view be looked up without building a string.
const MemoryScriptTable::Field* MemoryScriptTable::Find(std::string_view key) const {
    const auto it = fields.find(key);
    return it != fields.end() ? &it->second : nullptr;
}

int64_t MemoryScriptTable::GetInt(std::string_view key) const {
    const Field* f = Find(key);
    if (f == nullptr) return 0;
    if (const auto* i = std::get_if<int64_t>(f)) return *i;
    // The fraction is cut toward zero: 2.9 reads as 2 and -2.9 as -2.
    if (const auto* d = std::get_if<double>(f)) return static_cast<int64_t>(*d);
    return 0;
}

double MemoryScriptTable::GetFloat(std::string_view key) const {
    const Field* f = Find(key);
    if (f == nullptr) return 0.0;
    if (const auto* d = std::get_if<double>(f)) return *d;
    if (const auto* i = std::get_if<int64_t>(f)) return static_cast<double>(*i);
    return 0.0;
}

std::string MemoryScriptTable::GetString(std::string_view key) const {
    const Field* f = Find(key);
    const auto* s = f != nullptr ? std::get_if<std::string>(f) : nullptr;
    return s != nullptr ? *s : std::string();
}

ScriptTablePtr MemoryScriptTable::GetTable(std::string_view key) const {
    const Field* f = Find(key);
    const auto* t = f != nullptr ? std::get_if<std::shared_ptr<MemoryScriptTable>>(f) : nullptr;
    // The nested table is shared, not copied, so a write through the result changes this table
    // too.
    return t != nullptr ? *t : nullptr;
}

std::vector<std::string> MemoryScriptTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(fields.size());
    for (const auto& [k, v] : fields) keys.push_back(k);
    return keys;
}

ScriptValue MemoryScriptTable::CallFunc(std::string_view name) {
    const Field* f = Find(name);
    const auto* fn = f != nullptr ? std::get_if<Func>(f) : nullptr;
    // An empty function counts as a missing one.
    return fn != nullptr && *fn ? (*fn)(*this) : ScriptValue{};
}
