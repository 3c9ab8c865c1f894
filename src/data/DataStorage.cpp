/*
 * Holds the one shared table behind the templates of DataStorage: Add, Find and the rest all reach
 * it through Parts, and the run registry empties it through Clear.
 */
#include "data/DataStorage.h"

#include "engine/core/RunScope.h"

engine::OrderedMap<std::string, DataStorage::Entry>& DataStorage::Parts() {
    // Built on the first call, so a static initializer elsewhere can use the table before this
    // file's own statics are ready.
    static engine::OrderedMap<std::string, Entry> parts(16);
    return parts;
}

namespace {
// The second callback reports leftovers: it is true while a key is still registered.
const engine::RunScope::Entry partsEntry("DataStorage", &DataStorage::Clear,
                                         [] { return !DataStorage::Keys().empty(); });
}  // namespace

void DataStorage::Add(const std::string& key, Entry entry) {
    if (Parts().contains(key))
        throw engine::ArgumentException("A part with the key \"" + key + "\" has already been added.");
    Parts().Add(key, std::move(entry));
}

const DataStorage::Entry& DataStorage::Find(const std::string& key) {
    auto it = Parts().find(key);
    if (it == Parts().end())
        throw engine::KeyNotFoundException("The given key '" + key + "' was not present in the dictionary.");
    return it->second;
}

bool DataStorage::HasPart(const std::string& key) { return Parts().contains(key); }

void DataStorage::Clear() { Parts().clear(); }

std::vector<std::string> DataStorage::Keys() {
    std::vector<std::string> out;
    for (auto& [key, entry] : Parts()) out.push_back(key);
    return out;
}
