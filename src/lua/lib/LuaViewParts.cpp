/*
 * Ties engine components to script objects. Init builds the object once through the script's
 * ".new" function and keeps its table in luaTable; the refresh methods then call into that table.
 * Init has to come first, because a refresh without a table logs a warning and calls nothing.
 */
#include "lua/lib/LuaViewParts.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace QVLua {

void LuaViewPartBase::Init(const LuaArgs& args) {
    if (inited) return;
    LuaArgs all;
    all.emplace_back(static_cast<engine::Object*>(gameObject()));
    // The root object is already in front, so the script constructor gets it as its first argument
    // and the caller's arguments after it.
    for (const LuaArg& a : LuaClient::Spread(args)) all.push_back(a);
    std::vector<LuaValue> results = LuaClient::CallLua(luaScriptName + ".new", all);
    if (!results.empty()) luaTable = results.front().table();
    // Set whatever the constructor returned, so a second Init does not retry it.
    inited = true;
}

void LuaViewPartBase::Refresh(const LuaArgs& args) { RefreshWith("Refresh", args); }

void LuaViewPartBase::RefreshWith(std::string_view funcName, const LuaArgs& args) {
    if (!luaTable) {
        engine::Debug::LogWarning("[lua]:" + gameObject()->name() + " has no script object to " +
                                  std::string(funcName) + ".");
        return;
    }
    LuaClient::CallMethod(luaTable, funcName, LuaClient::Spread(args));
}

void ShopBoxView::Init(OpenChestAction openChestAction, OpenChestPreviewAction openChestPreviewAction) {
    if (inited) return;
    std::vector<LuaValue> results = LuaClient::CallLua(
        "ShopBoxView.new", {static_cast<engine::Object*>(gameObject()), shopItemId,
                            std::move(openChestAction), std::move(openChestPreviewAction)});
    if (!results.empty()) luaTable = results.front().table();
    inited = true;
}

void ShopBoxView::Refresh(int32_t nowSec) {
    if (!luaTable) {
        engine::Debug::LogWarning("[lua]:" + gameObject()->name() + " has no script object to Refresh.");
        return;
    }
    LuaClient::CallMethod(luaTable, "Refresh", {nowSec});
}

}  // namespace QVLua
