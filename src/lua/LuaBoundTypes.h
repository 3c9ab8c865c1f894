#pragma once

// The registrations of the lua library's groups of bound game types, one file each (LuaObjectTypes.h).

namespace QVLua {

class LuaEnv;

// GameConst and its enumerations, the change and badge flags, the chest and store ids.
void RegisterConstTypes(LuaEnv& env);
// The configuration holders, their rows, ItemUtil and ItemDef.
void RegisterConfigTypes(LuaEnv& env);
// The player's models.
void RegisterPlayerModelTypes(LuaEnv& env);
// The model proxy: its fields, operations and events.
void RegisterModelProxyTypes(LuaEnv& env);
// The game-server client, the message ids, compression, resources and the heartbeat.
void RegisterServiceTypes(LuaEnv& env);
// The shop's script side: the product service's operations, the daily gift template, answer conversions.
void RegisterShopScriptTypes(LuaEnv& env);
// The box-transport scene: TugController, TugBoxView3D and Button3D.
void RegisterTugTypes(LuaEnv& env);

}  // namespace QVLua
