/*
 * Lets script tables be cast to IEquipSuitConfig by registering a proxy factory.
 */
#include "lua/LuaEquipSuitConfig.h"

namespace QVLua {

void LuaEquipSuitConfig::RegisterCast() {
    LuaInterfaces::Register<IEquipSuitConfig>(
        [](const LuaTable& t) { return std::make_shared<LuaEquipSuitConfig>(t); });
}

}  // namespace QVLua
