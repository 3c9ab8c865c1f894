/*
 * Connects Lua to the coin flight and to the collect window's record. Installing only queues a
 * registration function with the Lua client; when that function is run with an environment, it
 * binds the record type, makes it known as window properties and adds FlyCoin to the object
 * methods. A later FlyCoin call from a script then picks the C++ overload from the number of
 * arguments.
 */
#include "ui/screens/common/ScreenCommonScriptTypes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "lua/LuaBinding.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "lua/LuaTraits.h"
#include "ui/framework/frame/ScriptWindowProperties.h"
#include "ui/screens/common/CoinFlyingAnim.h"
#include "ui/screens/common/CollectAnimVC.h"

namespace {

using QVLua::LuaTraits;

template <class T>
T Arg(lua_State* L, int idx) {
    return LuaTraits<T>::Check(L, idx);
}

// FlyCoin's three forms, told apart as the scripts call them: a template object first, else by count
// (quantity, from, to, [scaleFrom, scaleTo,] duration, blastDuration, interval).
int FlyCoin(lua_State* L) {
    CoinFlyingAnim* anim = Arg<CoinFlyingAnim*>(L, 1);
    if (anim == nullptr) throw QVLua::LuaCastError("FlyCoin called on a missing CoinFlyingAnim");
    // The object itself is stack index 1 and is not counted: a call with 9 arguments has a stack
    // top of 10, and its values sit at indexes 2 to 10.
    const int args = lua_gettop(L) - 1;
    if (args == 9) {
        anim->FlyCoin(Arg<engine::GameObject*>(L, 2), Arg<int32_t>(L, 3), Arg<engine::Vector3>(L, 4),
                      Arg<engine::Vector3>(L, 5), Arg<float>(L, 6), Arg<float>(L, 7), Arg<float>(L, 8),
                      Arg<float>(L, 9), Arg<float>(L, 10));
    } else if (args == 8) {
        anim->FlyCoin(Arg<int32_t>(L, 2), Arg<engine::Vector3>(L, 3), Arg<engine::Vector3>(L, 4), Arg<float>(L, 5),
                      Arg<float>(L, 6), Arg<float>(L, 7), Arg<float>(L, 8), Arg<float>(L, 9));
    } else if (args == 6) {
        anim->FlyCoin(Arg<int32_t>(L, 2), Arg<engine::Vector3>(L, 3), Arg<engine::Vector3>(L, 4), Arg<float>(L, 5),
                      Arg<float>(L, 6), Arg<float>(L, 7));
    } else {
        throw QVLua::LuaCastError("FlyCoin takes 6, 8 or 9 arguments, not " + std::to_string(args));
    }
    // Zero tells Lua that the call leaves no results.
    return 0;
}

void RegisterScreenCommonScriptTypes(QVLua::LuaEnv& env) {
    lua_State* L = env.L();
    // The scripts open the collect window: frame:OpenWindow(ViewConst.VIEW_COLLECT_ANIM, record).
    QVLua::LuaBinding::Record<CollectAnimProperties>(L, "CollectAnimProperties");
    Ombrel::UIFramework::ScriptWindowProperties::Add<CollectAnimProperties>();
    // The method is entered by name alone, with no component type, which is why FlyCoin checks its
    // first argument itself.
    QVLua::detail::ObjectMethods()["FlyCoin"] = &FlyCoin;
}

}  // namespace

void InstallScreenCommonScriptTypes() {
    // The flag lasts for the whole process, so a second call adds no second registration.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QVLua::LuaClient::AddTypeRegistration(&RegisterScreenCommonScriptTypes);
}
