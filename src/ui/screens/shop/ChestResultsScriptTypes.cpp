#include "ui/screens/shop/ChestResultsScriptTypes.h"

#include <string>

#include "lua/LuaBinding.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "lua/LuaObjectTypes.h"
#include "lua/LuaTraits.h"
#include "ui/framework/frame/ScriptWindowProperties.h"
#include "ui/screens/shop/ChestResults.h"

namespace {

using QVLua::LuaTraits;

// window:Redisplay(openChestType, result): the chest window takes an item face, the equipment window a
// part. Every engine object shares the method name, so the call goes by the window's own type.
int Redisplay(lua_State* L) {
    auto* window = LuaTraits<engine::Component*>::Check(L, 1);
    if (window == nullptr) throw QVLua::LuaCastError("Redisplay called on a missing window");
    const auto chest = static_cast<Veltrane::Data::OpenChestId>(LuaTraits<int32_t>::Check(L, 2));
    if (auto* items = dynamic_cast<GetItemsChestView*>(window)) {
        items->Redisplay(chest, LuaTraits<QVConfig::ItemViewInfo>::Check(L, 3));
    } else if (auto* equip = dynamic_cast<GetEquipVC*>(window)) {
        equip->Redisplay(chest, LuaTraits<QVConfig::EquipData::CompEntity>::Check(L, 3));
    } else {
        throw QVLua::LuaCastError("Redisplay called on a " + std::string(window->GetTypeName()) +
                                  ", which is no chest result window");
    }
    return 0;
}

void RegisterChestResultsScriptTypes(QVLua::LuaEnv& env) {
    using Ombrel::UIFramework::ScriptWindowProperties;
    using QVLua::LuaBinding;
    lua_State* L = env.L();
    // frame:OpenWindow("GetItemsChestView", GetItemsProperties({openChestId = 16, itemViewInfo = info})).
    LuaBinding::Record<GetItemsProperties>(L, "GetItemsProperties");
    LuaBinding::Record<GetEquipProperties>(L, "GetEquipProperties");
    LuaBinding::Record<GetItemTenProperties>(L, "GetItemTenProperties");
    LuaBinding::Record<GetEquipTenProperties>(L, "GetEquipTenProperties");
    ScriptWindowProperties::Add<GetItemsProperties>();
    ScriptWindowProperties::Add<GetEquipProperties>();
    ScriptWindowProperties::Add<GetItemTenProperties>();
    ScriptWindowProperties::Add<GetEquipTenProperties>();
    // The parts the equipment windows show, made by the scripts from the open's answer.
    LuaBinding::Record<QVConfig::EquipData::CompEntity>(L, "EquipData.CompEntity");
    // The two windows the scripts update, by their own names.
    QVLua::LuaObjectTypes::ObjectType<GetEquipVC>(L, "GetEquipVC");
    QVLua::LuaObjectTypes::ObjectType<GetItemsChestView>(L, "GetItemsChestView");
    QVLua::detail::ObjectMethods()["Redisplay"] = &Redisplay;
}

}  // namespace

void InstallChestResultsScriptTypes() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QVLua::LuaClient::AddTypeRegistration(&RegisterChestResultsScriptTypes);
}
