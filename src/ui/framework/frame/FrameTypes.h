#pragma once

namespace QVLua {
class LuaEnv;
}

namespace Ombrel::UIFramework {

// Registers the frame's component and asset types for templates (with the list's, the localised label's
// and the script libraries' that screen templates use), and its script-facing types with the Lua host. Safe
// to call more than once. The script-facing operations on one state (what the Lua host runs on every new
// state).
void RegisterFrameScriptTypes(QVLua::LuaEnv& env);

void InstallFrameTypes();

}  // namespace Ombrel::UIFramework
