#pragma once

namespace QVLua {
class LuaEnv;
}

// Registers the widgets' component types for templates and their script-facing operations with the Lua
// host. Safe to call more than once.
void InstallWidgetTypes();
// The script-facing operations on one state.
void RegisterWidgetScriptTypes(QVLua::LuaEnv& env);
