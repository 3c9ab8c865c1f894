#pragma once

#include <any>
#include <functional>
#include <optional>
#include <typeindex>

#include "lua/LuaTraits.h"

namespace QVLua {

class LuaEnv;

// Game values held as std::any (message values, script-call arguments) as script arguments: nothing as
// nil, the plain kinds (int32, int64, bool, float, double, string), script values and tables, and the
// types added with AddAnyType or AddAnyConversion; none for any other type.
std::optional<LuaArg> ArgFromAny(const std::any& value);
void AddAnyConversion(std::type_index type, std::function<LuaArg(const std::any&)> convert);
template <class T>
void AddAnyType() {
    AddAnyConversion(typeid(T), [](const std::any& a) { return LuaArg(std::any_cast<const T&>(a)); });
}

// Registers with a new state the game types of the lower libraries that the scripts use: GameContext,
// CodingUtil, the message bus's channels, the engine's value types, the records that cross (item
// bundles, server errors, attribute sets, suits, extra skills) and the enumerations. Types of later
// libraries are registered by those libraries (LuaClient::AddTypeRegistration).
void RegisterGameTypes(LuaEnv& env);

}  // namespace QVLua
