#pragma once

namespace QVLua {

class LuaEnv;

// Registers with a new state the game types of the lower libraries that the scripts use: GameContext,
// CodingUtil, the message bus's channels, the engine's value types, the records that cross (item
// bundles, server errors, attribute sets, suits, extra skills) and the enumerations. Types of later
// libraries are registered by those libraries (LuaClient::AddTypeRegistration).
void RegisterGameTypes(LuaEnv& env);

}  // namespace QVLua
