#pragma once

#include <string>
#include <vector>

namespace engine {

// A catalog entry as the remote half of the catalog sees it.
struct ResourceLocation {
    std::string primaryKey;  // the address
    std::string internalId;  // the file it loads from
    std::string providerId;  // the asset type
    std::vector<std::string> labels;
};

}  // namespace engine
