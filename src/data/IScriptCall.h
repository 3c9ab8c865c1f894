#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

// How the player data calls into the scripts: a function found by its dotted path ("PrstDataUtil.
// SyncActorData"), or a method of a table registered in the service locator, called with the table first
// ("RefreshData" of "DispatchModel"). Nothing is returned: the scripts' answers reach the game through
// its own interfaces.
class IScriptCall {
public:
    static constexpr std::string_view kSyncActorData = "PrstDataUtil.SyncActorData";
    static constexpr std::string_view kSyncTowerData = "PrstDataUtil.SyncTowerData";
    static constexpr std::string_view kRefreshData = "RefreshData";

    virtual ~IScriptCall() = default;
    virtual void CallFunction(const std::string& dottedPath, const std::vector<std::any>& args) = 0;
    virtual void CallMethod(const std::string& tableKey, const std::string& method,
                            const std::vector<std::any>& args) = 0;
};
