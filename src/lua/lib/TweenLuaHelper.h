#pragma once

// The scripts' second tween library (script table "Common.TweenLuaHelper"): the same functions, under the
// same names, as the lookup and tween functions of "CommonUtil" it repeats, except that its
// DoCanvasGroupFade defaults its ease to Linear and takes a start delay.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace QVLua {
class LuaEnv;
}

namespace Common {

class TweenLuaHelper {
public:
    // Sets the group alpha to fromAlpha and fades it to toAlpha after `delay` whole seconds (the group
    // shows fromAlpha meanwhile); with duration 0 it sets toAlpha at once and ignores the delay.
    static void DoCanvasGroupFade(engine::Object* root, const std::string& path, float fromAlpha,
                                  float toAlpha, float duration, const std::string& ease = "Linear",
                                  int32_t delay = 0);

    // The names the table hands on to "CommonUtil", looked up there at each use, so the two libraries
    // are one implementation whatever order the libraries are registered in.
    static const char* const kSharedNames[];

    // Registers the table.
    static void Register(QVLua::LuaEnv& env);
};

}  // namespace Common
