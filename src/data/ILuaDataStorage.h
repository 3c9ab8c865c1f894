#pragma once

#include <string>

#include "foundation/ContextObject.h"

// The scripts' own registry: the script table "DataStorage", registered in the service locator under this
// interface at start-up. The compiled game only registers it; the scripts call it.
class ILuaDataStorage {
public:
    virtual ~ILuaDataStorage() = default;
    virtual ContextObject GetPart(const std::string& key) = 0;
};
