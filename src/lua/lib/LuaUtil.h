#pragma once

#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "lua/LuaTraits.h"

namespace QVLua {

// Small conversions for scripts.
class LuaUtil {
public:
    // The value of an enumeration value (enumerations cross as integers) or of an int; anything else,
    // or a missing value, is an error.
    static int32_t EnumToInt(const LuaValue& enumNum);
    // Whether typeStr is the full name (namespaces and name, dotted) of the value's game type.
    static bool IsTypeOf(const LuaValue& obj, const std::string& typeStr);
    static bool CheckGameObjectExist(const LuaValue& obj);
    // Channels clamped to 0..1, times 255, to the nearest whole number (halves to even).
    static engine::Color32 ToColor32(const engine::Color& col);
    static engine::Color ToColor(const engine::Color32& col);
    // Injects the editor-assigned objects of root's LuaItemAssignHelper into tb; false without one.
    static bool TryInjectFromUI(engine::Transform* root, const LuaTable& tb);
};

}  // namespace QVLua
