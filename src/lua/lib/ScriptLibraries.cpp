/*
 * Makes native helpers and view components available to scripts. InstallScriptLibraries runs its
 * body once per process: it registers component types and casts, and hands LuaClient the functions
 * that fill a script state. RegisterLibraries is one of those functions, so its bindings are made
 * when a state is set up, not at installation. A library added here needs a registration function
 * with the same LuaEnv parameter and an entry in that list.
 */
#include "lua/lib/ScriptLibraries.h"

#include "engine/core/ComponentTypes.h"
#include "lua/LuaBinding.h"
#include "lua/LuaClient.h"
#include "lua/LuaEquipSuitConfig.h"
#include "lua/LuaGameTypes.h"
#include "lua/LuaObjectTypes.h"
#include "lua/LuaScriptModels.h"
#include "lua/lib/CommonUtilControls.h"
#include "lua/lib/CommonUtilLocalData.h"
#include "lua/lib/CommonUtilStrings.h"
#include "lua/lib/CommonUtilTransformTweens.h"
#include "lua/lib/CommonUtilValueTweens.h"
#include "lua/lib/CommonUtilWidgets.h"
#include "lua/lib/LuaDebugger.h"
#include "lua/lib/LuaEffects.h"
#include "lua/lib/LuaItemAssignHelper.h"
#include "lua/lib/LuaLayout.h"
#include "lua/lib/LuaLookup.h"
#include "lua/lib/LuaSceneDevice.h"
#include "lua/lib/LuaSceneGraph.h"
#include "lua/lib/LuaUIUtil.h"
#include "lua/lib/LuaUtil.h"
#include "lua/lib/LuaViewParts.h"
#include "lua/lib/TweenLuaHelper.h"

namespace QVLua {

namespace {

// Function binds into the state L under a dotted table name. ObjectField takes no state, only a
// field name and a member pointer, so those calls repeat unchanged for each state that is filled.
void RegisterLibraries(LuaEnv& env) {
    lua_State* L = env.L();
    constexpr const char* dbg = "QVLua.LuaDebugger";
    LuaBinding::Function(L, dbg, "LogLua", &LuaDebugger::LogLua);
    LuaBinding::Function(L, dbg, "LogLuaColorful", &LuaDebugger::LogLuaColorful);
    LuaBinding::Function(L, dbg, "LogLuaError", &LuaDebugger::LogLuaError);
    LuaBinding::Function(L, dbg, "Log", &LuaDebugger::Log);
    LuaBinding::Function(L, dbg, "LogWarning", &LuaDebugger::LogWarning);
    LuaBinding::Function(L, dbg, "LogError", &LuaDebugger::LogError);
    LuaBinding::Function(L, dbg, "TestLog", &LuaDebugger::TestLog);
    // The switch is one static value behind a getter and a setter, so a script that sets it
    // changes it for native code and other states too.
    LuaBinding::Function(L, dbg, "GetLogSwitch", [] { return LuaDebugger::logSwitch; });
    LuaBinding::Function(L, dbg, "SetLogSwitch", [](bool on) { LuaDebugger::logSwitch = on; });

    constexpr const char* util = "QVLua.LuaUtil";
    LuaBinding::Function(L, util, "EnumToInt", &LuaUtil::EnumToInt);
    LuaBinding::Function(L, util, "IsTypeOf", &LuaUtil::IsTypeOf);
    LuaBinding::Function(L, util, "CheckGameObjectExist", &LuaUtil::CheckGameObjectExist);
    LuaBinding::Function(L, util, "ToColor32", &LuaUtil::ToColor32);
    LuaBinding::Function(L, util, "ToColor", &LuaUtil::ToColor);
    LuaBinding::Function(L, util, "TryInjectFromUI", &LuaUtil::TryInjectFromUI);

    LuaBinding::ObjectField("LuaOnEnable", &LuaMonoBridge::LuaOnEnable);
    LuaBinding::ObjectField("LuaOnDisable", &LuaMonoBridge::LuaOnDisable);
    LuaBinding::ObjectField("LuaOnDestroy", &LuaMonoBridge::LuaOnDestroy);
    LuaBinding::ObjectField("LuaAwake", &LuaMonoBridge::LuaAwake);
    LuaBinding::ObjectField("LuaStart", &LuaMonoBridge::LuaStart);
    // ShopBoxView does not derive from LuaViewPartBase and declares its own luaTable, so it needs
    // a binding apart from the view parts below.
    LuaBinding::ObjectField("luaTable", &ShopBoxView::luaTable);
    LuaBinding::ObjectField("shopItemId", &ShopBoxView::shopItemId);
    LuaBinding::ObjectField("luaTable", &CSBaseItemCell::luaTable);
    LuaBinding::ObjectField("luaTable", &DailyPackageView::luaTable);
    LuaBinding::ObjectField("storeItemId", &DailyPackageView::storeItemId);

    LuaBinding::Function(L, "QVLua.GameUtil", "LoadDecryptBytes",
                         [](std::string path) -> std::optional<std::string> {
                             auto bytes = GameUtil::LoadDecryptBytes(path);
                             if (!bytes) return std::nullopt;
                             // Built from the iterator range, so the length comes from the byte
                             // count and an embedded zero byte does not cut the result short.
                             return std::string(bytes->begin(), bytes->end());
                         });
    LuaBinding::Function(L, "QVLua.GameUtil", "CreatePrefab",
                         [](std::string path) { return GameUtil::CreatePrefab(path); });
}

}  // namespace

void InstallScriptLibraries() {
    static bool installed = false;
    if (installed) return;
    // Set before the registrations, so a call made from within one of them would return at once
    // instead of registering everything twice.
    installed = true;
    engine::ComponentTypes::Register<LuaItemAssignHelper>();
    engine::ComponentTypes::Register<CSBaseItemCell>();
    engine::ComponentTypes::Register<DailyPackageView>();
    engine::ComponentTypes::Register<ShopBoxView>();
    engine::ComponentTypes::Register<LuaMonoBridge>();
    engine::ComponentTypes::Register<HotFix>();
    LuaEquipSuitConfig::RegisterCast();
    LuaScriptModels::RegisterCasts();
    LuaClient::AddTypeRegistration(&RegisterGameTypes);
    LuaClient::AddTypeRegistration(&RegisterLibraries);
    LuaClient::AddTypeRegistration(&RegisterLuaLookup);
    LuaClient::AddTypeRegistration(&RegisterLuaSceneGraph);
    LuaClient::AddTypeRegistration(&RegisterLuaLayout);
    LuaClient::AddTypeRegistration(&RegisterLuaEffects);
    LuaClient::AddTypeRegistration(&RegisterLuaSceneDevice);
    LuaClient::AddTypeRegistration(&CommonUtil::RegisterTransformTweens);
    LuaClient::AddTypeRegistration(&CommonUtil::RegisterValueTweens);
    // May stand before or after the CommonUtil entries: the table it registers looks names up in
    // CommonUtil when a script uses them, not now.
    LuaClient::AddTypeRegistration(&Common::TweenLuaHelper::Register);
    LuaClient::AddTypeRegistration(&CommonUtil::RegisterLocalData);
    LuaClient::AddTypeRegistration(&CommonUtil::RegisterStrings);
    InstallCommonUtilControls();
    InstallCommonUtilWidgets();
    LuaClient::AddTypeRegistration(&RegisterLuaUIUtil);
    InstallBoundGameTypes();
}

}  // namespace QVLua
