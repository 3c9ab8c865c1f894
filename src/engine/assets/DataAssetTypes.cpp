/*
 * Holds the process-wide table from type name to the factory that builds such an asset.
 */
#include "engine/assets/DataAssetTypes.h"

#include <map>

namespace engine {
namespace {
// Built on first use, so registering during static initialisation works.
std::map<std::string, DataAssetTypes::Factory, std::less<>>& registry() {
    static std::map<std::string, DataAssetTypes::Factory, std::less<>> r;
    return r;
}
}  // namespace

void DataAssetTypes::Put(std::string name, Factory factory) {
    // A repeated name replaces the earlier factory.
    registry()[std::move(name)] = std::move(factory);
}

const DataAssetTypes::Factory* DataAssetTypes::Find(std::string_view name) {
    auto it = registry().find(name);
    // Map nodes stay put, so later registrations leave this pointer valid.
    return it == registry().end() ? nullptr : &it->second;
}

std::vector<std::string> DataAssetTypes::Names() {
    std::vector<std::string> out;
    for (const auto& [name, _] : registry()) out.push_back(name);
    return out;
}

}  // namespace engine
