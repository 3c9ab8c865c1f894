#pragma once

// The script tug model ("TugModel") as the box-transport scene sees it. The Lua host registers the script
// table under this interface in the service locator at start-up; the scene looks it up when its framework
// is set up.

#include <functional>
#include <string>

#include "stage/IScriptTable.h"

class ITugModel {
public:
    virtual ~ITugModel() = default;
    // Fetches the gather information of a player and calls back with the success.
    virtual void GetTugInfo(const std::string& gatherOwnerId, std::function<void(bool)> callback) = 0;
    // The player's mission tables, keyed arbitrarily.
    virtual ScriptTablePtr GetMyMissions() = 0;
    // The mission tables of the other player whose gather centre is shown.
    virtual ScriptTablePtr GetCurrOtherMissions() = 0;
};
