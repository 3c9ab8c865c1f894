/*
 * Gives Lua scripts a view of AppData through a registration function handed to LuaClient, so
 * scripts and C++ work from one clock.
 */
#include "app/startup/AppDataScriptTypes.h"

#include <string>

#include "app/startup/AppData.h"
#include "lua/LuaBinding.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "lua/LuaObjectTypes.h"

namespace {

void RegisterAppDataScriptTypes(QVLua::LuaEnv& env) {
    using QVLua::LuaBinding;
    using QVLua::LuaObjectTypes;
    lua_State* L = env.L();
    // These fields are bound by address, so they must stay statics that live at least as long as
    // the Lua state.
    LuaObjectTypes::Static(L, "AppData", "nowUtcSec", &AppData::nowUtcSec);
    LuaObjectTypes::Static(L, "AppData", "nowLocalSec", &AppData::nowLocalSec);
    LuaObjectTypes::Static(L, "AppData", "utcOffsetSec", &AppData::utcOffsetSec);
    LuaObjectTypes::Static(L, "AppData", "deltaTime", &AppData::deltaTime);
    LuaObjectTypes::Static(L, "AppData", "isTimeReliable", &AppData::isTimeReliable);
    LuaBinding::Function(L, "AppData", "GetUtcTimestamp", [] { return AppData::GetUtcTimestamp(); });
    // Not a plain read: while the time is unverified, a call raises ShowSyncTimeView and sends
    // another request. IsTimeReliable below only reads the flag.
    LuaBinding::Function(L, "AppData", "CheckTimeValid", [] { return AppData::CheckTimeValid(); });
    LuaBinding::Function(L, "AppData", "IsTimeReliable", [] { return AppData::IsTimeReliable(); });
    LuaBinding::Function(L, "AppData", "DateZeroToNowDays", [] { return AppData::DateZeroToNowDays(); });
    LuaBinding::Function(L, "AppData", "GetOS", [] { return AppData::GetOS(); });
    LuaBinding::Function(L, "AppData", "Token", [] { return AppData::Token(); });
}

}  // namespace

void InstallAppDataScriptTypes() {
    static bool installed = false;
    // Keeps a repeated call from adding the same registration twice.
    if (installed) return;
    installed = true;
    QVLua::LuaClient::AddTypeRegistration(&RegisterAppDataScriptTypes);
}
