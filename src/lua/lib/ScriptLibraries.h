#pragma once

namespace QVLua {

// Registers every exposed type with the host, so each new state gets them before its scripts run: the
// game types of the lower libraries (LuaGameTypes) and the scripts' libraries here (QVLua.LuaDebugger,
// QVLua.LuaUtil, QVLua.GameUtil), plus the component types of the view parts. Once per run; a second
// call does nothing.
void InstallScriptLibraries();

}  // namespace QVLua
