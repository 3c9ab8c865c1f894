#pragma once

namespace QVLua {
class LuaEnv;
}

namespace Kestrum::UI {

// Registers the list's component types for templates and its script-facing operations with the Lua host.
// Safe to call more than once.
// The script-facing operations on one state (what the Lua host runs on every new state).
void RegisterListScriptTypes(QVLua::LuaEnv& env);

void InstallListTypes();

}  // namespace Kestrum::UI
